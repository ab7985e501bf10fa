#include "pages_fixture.h"
#include "test_registry.h"

#include <QLabel>
#include <QTabBar>

// What a user meets walking through the project window: where typing goes after an add,
// the pictures of the pages, the questions and refusals of the contract buttons, a
// receivable from a contract without an amount, and postings under a receivable (payable)
// that is not the first of its contract.
class TestGcglWalk : public QObject {
    Q_OBJECT

    PagesSession s;

private slots:
    void cleanup() { s.end(); }

    void an_added_row_takes_the_typing_data()
    {
        QTest::addColumn<bool>("project");
        QTest::newRow("增加项目") << true;
        QTest::newRow("增加协议") << false;
    }
    void an_added_row_takes_the_typing()
    {
        QFETCH(bool, project);
        QVERIFY(s.start_with_contract());
        s.select_contract();
        w_gcgl *w = s.w;
        u_datawindow *list = project ? w->dw_2 : w->dw_7;
        const QString key = project ? QStringLiteral("xmbh") : QStringLiteral("xybh");
        s.click(project ? w->cb_1 : w->cb_20);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QVERIFY(list->isAncestorOf(editor));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("N-7"));
        QCOMPARE(list->accept_text(), 1);
        QCOMPARE(list->get_row(), 1);
        QCOMPARE(list->get_item_string(1, key), QStringLiteral("N-7"));
    }

    // Each page shows a picture of its own beside its caption.
    void tab_pages_show_pictures()
    {
        QVERIFY(s.start_with_contract());
        QTabWidget *tab = s.w->tab_1;
        QCOMPARE(tab->count(), 7);
        QList<QImage> seen;
        for (int i = 0; i < tab->count(); ++i) {
            const QIcon icon = tab->tabIcon(i);
            QVERIFY2(!icon.isNull(), qPrintable(tab->tabText(i)));
            const QImage img = icon.pixmap(QSize(16, 16)).toImage();
            int inked = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    inked += qAlpha(img.pixel(x, y)) > 0;
            QVERIFY2(inked > 40, qPrintable(tab->tabText(i)));
            QVERIFY2(!seen.contains(img), qPrintable(tab->tabText(i)));
            seen << img;
        }
        // The tabs end before the project name that shares their row.
        const QRect last = tab->tabBar()->tabRect(tab->count() - 1);
        QVERIFY(tab->tabBar()->mapTo(s.w, last.topRight()).x() < s.w->st_2->x());
        // The caption still fits beside its picture.
        const QRect first = tab->tabBar()->tabRect(0);
        QVERIFY(first.width() > tab->iconSize().width()
                                    + QFontMetrics(tab->tabBar()->font()).horizontalAdvance(tab->tabText(0)));
    }

    // 删除协议 asks first; No keeps the contract, Yes and the list's own Yes remove it.
    void delete_contract_asks()
    {
        QVERIFY(s.start_with_contract());
        s.select_contract();
        w_gcgl *w = s.w;
        s.answer({2});
        s.click(w->cb_21);
        QCOMPARE(s.box_texts(),
                 QStringList{QStringLiteral("提示|删除项目，会同时删除属于此协议的应收、应付、流水等信息。\r\n"
                                            "您确认要进行此项操作吗？")});
        const MessageBoxCall q = s.boxes.calls.first();
        QCOMPARE(q.icon, MsgIcon::Question);
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        QCOMPARE(q.default_button, 2);
        QCOMPARE(w->dw_7->row_count(), 1);

        s.answer({1, 1});
        s.click(w->cb_21);
        QCOMPARE(s.box_texts().value(1), QStringLiteral("提示|您确认要删除指定行的数据吗？"));
        QCOMPARE(w->dw_7->row_count(), 0);
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM xyxx WHERE xmbh = '20261201'")),
                 QStringList{QStringLiteral("1")});
        s.answer({});
        s.click(w->cb_22);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM xyxx WHERE xmbh = '20261201'")),
                 QStringList{QStringLiteral("0")});
    }

    // Without a project 增加协议 says so and adds nothing.
    void add_contract_needs_a_project()
    {
        QVERIFY(s.start());
        QVERIFY(s.open());
        w_gcgl *w = s.w;
        QCOMPARE(w->dw_2->row_count(), 0);
        s.answer({});
        s.click(w->cb_20);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|请首先选择需要添加协议的项目")});
        QCOMPARE(s.boxes.calls.first().icon, MsgIcon::None);
        QCOMPARE(w->dw_7->row_count(), 0);
    }

    // A contract without an amount gives a receivable without an amount, saved.
    void receivable_of_a_contract_without_amount()
    {
        QVERIFY(s.start_with_contract({QStringLiteral("UPDATE xyxx SET je = NULL WHERE xmbh = '20261201'")}));
        s.select_contract();
        w_gcgl *w = s.w;
        s.answer({});
        s.click(w->cb_23);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(QStringLiteral("SELECT xmbh, xybh, ysje FROM ystz")),
                 QStringList{QStringLiteral("20261201/XY-01/-")});
        QCOMPARE(w->dw_1->row_count(), 1);
        QVERIFY(w->dw_1->store()->is_null(1, QStringLiteral("ysje")));
        QCOMPARE(w->dw_1->modified_count(), 0);
    }

    // Two receivables (payables) under one contract: the receipt (payment) of the one the
    // user picked is posted, with its own amount, and the other stays unposted.
    void posting_under_the_second_parent_data()
    {
        QTest::addColumn<bool>("receipts");
        QTest::newRow("receipt") << true;
        QTest::newRow("payment") << false;
    }
    void posting_under_the_second_parent()
    {
        QFETCH(bool, receipts);
        const QString parent = receipts ? QStringLiteral("ystz") : QStringLiteral("yftz");
        const QString child = receipts ? QStringLiteral("gcss") : QStringLiteral("gcsf");
        const QString sum = receipts ? QStringLiteral("ysje") : QStringLiteral("yfje");
        const QString p = QStringLiteral("INSERT INTO %1 (id, xmbh, xybh, sm, %2) VALUES (%3, '20261201', 'XY-01', '%4', 1000)");
        const QString c = QStringLiteral("INSERT INTO %1 (id, fromid, sssm, je, rq) VALUES (%2, %3, '%4', %5, '2026-12-0%6')");
        QVERIFY(s.start_with_contract({p.arg(parent, sum, QStringLiteral("11"), QStringLiteral("首期")),
                                       p.arg(parent, sum, QStringLiteral("13"), QStringLiteral("二期")),
                                       c.arg(child, QStringLiteral("21"), QStringLiteral("11"), QStringLiteral("首期到账"),
                                             QStringLiteral("600"), QStringLiteral("3")),
                                       c.arg(child, QStringLiteral("23"), QStringLiteral("13"), QStringLiteral("二期到账"),
                                             QStringLiteral("250"), QStringLiteral("4"))}));
        s.select_contract();
        w_gcgl *w = s.w;
        u_datawindow *parents = receipts ? w->dw_1 : w->dw_4;
        u_datawindow *children = receipts ? w->dw_10 : w->dw_11;
        s.show_page(receipts ? w->tabpage_4 : w->tabpage_2);
        QCOMPARE(parents->row_count(), 2);
        // Newest first: the first period stands second.
        const int first_period = PagesSession::row_of(parents, QStringLiteral("id"), 11);
        QCOMPARE(first_period, 2);
        GcglSession::click_cell(parents, first_period, QStringLiteral("sm"));
        QCOMPARE(children->row_count(), 1);
        QCOMPARE(children->get_item_string(1, QStringLiteral("sssm")), QStringLiteral("首期到账"));
        GcglSession::click_cell(children, 1, QStringLiteral("sssm"));
        s.answer({});
        s.click(receipts ? w->cb_27 : w->cb_28);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|已生成流水")});
        QCOMPARE(s.rows(QStringLiteral("SELECT xmbh, xybh, rq, sr, zc FROM lsz")),
                 QStringList{receipts ? QStringLiteral("20261201/XY-01/2026-12-03/600/0")
                                      : QStringLiteral("20261201/XY-01/2026-12-03/0/600")});
        QCOMPARE(s.rows(QStringLiteral("SELECT id, sfscls FROM %1 ORDER BY id").arg(child)),
                 (QStringList{QStringLiteral("21/是"), QStringLiteral("23/-")}));
        QCOMPARE(children->get_item_string(1, QStringLiteral("sfscls")), QStringLiteral("是"));
    }
};

TUVO_TEST(TestGcglWalk);
#include "tst_w_gcgl_walk.moc"
