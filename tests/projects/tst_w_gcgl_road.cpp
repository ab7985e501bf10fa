#include "gcgl_fixture.h"
#include "test_registry.h"
#include "text_order_cases.h"

#include <QDate>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>

// A user's road through the project window: open it from the menu, add and save a project,
// add and save a contract, select it and turn its amount into a receivable.
class TestGcglRoad : public QObject {
    Q_OBJECT

    GcglSession s;

    static QString month(int offset = 0)
    {
        return QDate::currentDate().addMonths(offset).toString(QStringLiteral("yyyyMM"));
    }

private slots:
    void cleanup() { s.end(); }

    // Captions such as 收款记录 show whole: each label is as tall as its font's line.
    void labels_hold_their_text()
    {
        QVERIFY(s.start());
        QVERIFY(s.open_from_menu());
        const QList<QLabel *> labels = s.w->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^st_")));
        QVERIFY(labels.size() >= 5);
        for (const QLabel *l : labels)
            QVERIFY2(l->height() >= QFontMetrics(l->font()).height(), qPrintable(l->objectName()));
    }

    // Each page of the tab control holds its controls whole (the lists' totals included).
    void pages_hold_their_controls()
    {
        QVERIFY(s.start());
        QVERIFY(s.open_from_menu());
        QTabWidget *tab = s.w->tab_1;
        for (int i = 0; i < tab->count(); ++i) {
            tab->setCurrentIndex(i);
            QWidget *page = tab->widget(i);
            for (const QWidget *c : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                QVERIFY2(page->rect().contains(c->geometry()),
                         qPrintable(page->objectName() + QLatin1Char(' ') + c->objectName()));
        }
    }

    void menu_to_receivable()
    {
        QVERIFY(s.start());
        QVERIFY(s.open_from_menu());
        w_gcgl *w = s.w;
        QCOMPARE(w->windowTitle(), QStringLiteral("项目管理"));
        QCOMPARE(w->dw_2->row_count(), 0);
        QCOMPARE(w->st_2->text(), QString());
        QCOMPARE(w->st_3->text(), QString());
        QCOMPARE(w->st_4->text(), QStringLiteral("物料成本合计"));
        QCOMPARE(w->tab_1->currentIndex(), 0);
        QCOMPARE(g_dw.data(), static_cast<QWidget *>(w->dw_3));
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(w->dw_3));
        QVERIFY(s.boxes.calls.isEmpty());

        // A project: numbered, named, saved.
        s.click(w->cb_1);
        QCOMPARE(w->dw_2->row_count(), 1);
        QCOMPARE(w->dw_2->get_item_string(1, QStringLiteral("xmbh")), month());
        GcglSession::type_into(w->dw_2, 1, QStringLiteral("xmmc"), QStringLiteral("滨江花园"));
        s.answer({});
        s.click(w->cb_3);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(QStringLiteral("SELECT xmbh, xmmc FROM xmxx")),
                 QStringList{month() + QStringLiteral("/滨江花园")});

        // A contract of the selected project.
        GcglSession::click_cell(w->dw_2, 1, QStringLiteral("xmmc"));
        QCOMPARE(w->st_2->text(), QStringLiteral("项目名称：滨江花园"));
        s.click(w->cb_20);
        QCOMPARE(w->dw_7->row_count(), 1);
        QCOMPARE(w->dw_7->get_item_string(1, QStringLiteral("xmbh")), month());
        QCOMPARE(w->dw_7->get_item_string(1, QStringLiteral("jed")), QStringLiteral("预算"));
        GcglSession::type_into(w->dw_7, 1, QStringLiteral("xybh"), QStringLiteral("XY-01"));
        GcglSession::type_into(w->dw_7, 1, QStringLiteral("xymc"), QStringLiteral("土建施工协议"));
        GcglSession::type_into(w->dw_7, 1, QStringLiteral("je"), QStringLiteral("1250000.5"));
        s.answer({});
        s.click(w->cb_22);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(QStringLiteral("SELECT xmbh, xybh, xymc, je, jed FROM xyxx")),
                 QStringList{month() + QStringLiteral("/XY-01/土建施工协议/1250000.5/预算")});

        // Selecting it loads its pages.
        GcglSession::click_cell(w->dw_7, 1, QStringLiteral("xymc"));
        QCOMPARE(w->st_3->text(), QStringLiteral("协议名称：土建施工协议"));
        QCOMPARE(w->st_4->text(), QStringLiteral("物料成本是 0 元。其它成本如下："));

        // 生成应收: one committed receivable of the contract's amount, its id known at once.
        s.answer({});
        s.click(w->cb_23);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(w->dw_1->row_count(), 1);
        QVERIFY(w->dw_1->is_selected(1));
        const QString id = w->dw_1->get_item_string(1, QStringLiteral("id"));
        QVERIFY(!id.isEmpty());
        QCOMPARE(s.rows(QStringLiteral("SELECT id, xmbh, xybh, ysje, ssje FROM ystz")),
                 QStringList{id + QLatin1Char('/') + month() + QStringLiteral("/XY-01/1250000.5/-")});
        QCOMPARE(w->dw_1->modified_count(), 0);
        QCOMPARE(sqlca.unit_depth(), 0);
    }

    // The next project number: one more than the highest of this month, wherever it stands.
    void project_number_data()
    {
        QTest::addColumn<QStringList>("seed");       // project number and name
        QTest::addColumn<QString>("sort_by");       // a header clicked before adding
        QTest::addColumn<int>("adds");
        QTest::addColumn<QString>("expected");      // number of the row added last
        QTest::newRow("empty list") << QStringList() << QString() << 1 << month();
        QTest::newRow("same month") << QStringList{month() + "05", "甲"} << QString() << 1
                                    << month() + "06";
        QTest::newRow("previous month") << QStringList{month(-1) + "07", "甲"} << QString() << 1
                                        << month() + "01";
        QTest::newRow("after a header re-sort")
            << QStringList{month() + "01", "a", month() + "03", "b", month() + "02", "c"}
            << QStringLiteral("xmmc_t") << 1 << month() + "04";
        QTest::newRow("two added without saving") << QStringList{month() + "01", "甲"} << QString()
                                                  << 2 << month() + "03";
    }
    void project_number()
    {
        QFETCH(QStringList, seed);
        QFETCH(QString, sort_by);
        QFETCH(int, adds);
        QFETCH(QString, expected);
        QStringList sql;
        for (int i = 0; i + 1 < seed.size(); i += 2)
            sql << QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('%1', '%2')").arg(seed[i], seed[i + 1]);
        QVERIFY(s.start(sql));
        QVERIFY(s.open_from_menu());
        if (!sort_by.isEmpty()) {
            GcglSession::click_header(s.w->dw_2, sort_by);
            QCOMPARE(s.w->dw_2->get_item_string(1, QStringLiteral("xmmc")), QStringLiteral("a"));
        }
        for (int i = 0; i < adds; ++i)
            s.click(s.w->cb_1);
        QCOMPARE(s.w->dw_2->get_item_string(1, QStringLiteral("xmbh")), expected);
        QCOMPARE(s.w->dw_2->get_row(), 1);
        QVERIFY(s.w->dw_2->is_selected(1));
        QVERIFY(!s.w->dw_2->is_selected(2));
    }

    // A click on the name's header sorts the projects as every list sorts names: NULL and the
    // empty name first, digits, Latin letters, then Chinese by pinyin; a second click the
    // other way round.
    void header_click_sorts_names()
    {
        const QVariantList names = textorder::as_entered();
        QStringList seed;
        for (int i = 0; i < names.size(); ++i)
            seed << (names[i].isNull()
                         ? QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('P%1', NULL)").arg(i)
                         : QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('P%1', '%2')")
                               .arg(i)
                               .arg(names[i].toString()));
        QVERIFY(s.start(seed));
        QVERIFY(s.open_from_menu());
        u_datawindow *list = s.w->dw_2;
        QCOMPARE(list->row_count(), int(names.size()));
        auto shown = [list] {
            QStringList out;
            for (int r = 1; r <= list->row_count(); ++r)
                out << textorder::shown(list->get_item(r, QStringLiteral("xmmc")));
            return out;
        };
        const QStringList ascending = textorder::shown(textorder::ascending());
        GcglSession::click_header(list, QStringLiteral("xmmc_t"));
        QCOMPARE(shown(), ascending);
        GcglSession::click_header(list, QStringLiteral("xmmc_t"));
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(shown(), descending);
    }
};

TUVO_TEST(TestGcglRoad);
#include "tst_w_gcgl_road.moc"
