#include "query_fixture.h"
#include "test_registry.h"

#include <QHeaderView>
#include <QTableView>

namespace {

const QStringList fixture{
    QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('202603010001', '甲项目')"),
    QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('202603010002', '乙项目')"),
    QStringLiteral("INSERT INTO ystz (id, xmbh, sm, ysrq, ysje, bz) VALUES (1, '202603010001', '一期', '2026-03-01', 100, '现金')"),
    QStringLiteral("INSERT INTO ystz (id, xmbh, sm, ysrq, ysje, bz) VALUES (2, '202603010002', '二期', '2026-03-02 16:30:00', 200, '银行存款')"),
    QStringLiteral("INSERT INTO ystz (id, xmbh, sm, ysrq, ysje, bz) VALUES (3, '202603010001', '三期', '2026-03-03', 300, NULL)"),
    QStringLiteral("INSERT INTO gcss (fromid, sssm, je, rq) VALUES (1, '定金', 20, '2026-03-05')"),
    QStringLiteral("INSERT INTO gcss (fromid, sssm, je, rq) VALUES (1, '进度款', 150, '2026-03-06')"),
    QStringLiteral("INSERT INTO gcss (fromid, sssm, je, rq) VALUES (1, '尾款', 130, '2026-03-07')"),
    QStringLiteral("INSERT INTO gcss (fromid, sssm, je, rq) VALUES (2, '全款', 500, '2026-03-08')"),
};

// A query window of the test's own: receivables above, the receipts of the one clicked below.
struct Window {
    QWidget window;
    QueryList *dw_1;
    QueryList *dw_2;

    Window()
    {
        dw_1 = new QueryList(&window);
        dw_2 = new QueryList(&window);
        dw_1->setGeometry(0, 0, 1000, 300);
        dw_2->setGeometry(0, 310, 1000, 250);
        window.resize(1000, 560);
        ListDef def;
        QString error;
        if (!ListDef::load_file(QStringLiteral(TUVO_SOURCE_DIR "/tests/query/defs/d_test_ystz.json"), &def, &error))
            qWarning() << error;
        dw_1->set_definition(def);
        dw_1->set_trans_object(&sqlca);
        dw_1->save_select();
        dw_2->set_dataobject(QStringLiteral("d_gcss"));
        dw_2->set_trans_object(&sqlca);
        dw_2->save_select();
        dw_1->set_detail(dw_2, QStringLiteral("id"));
        dw_1->retrieve();
        window.show();
        QApplication::setActiveWindow(&window);
        testkit::settle();
    }
};

} // namespace

// 万能查询 as the user works it: right click, choose fields by their labels, pick or type
// values, 查询.
class TestWncx : public QObject {
    Q_OBJECT

    QuerySession s;

private slots:
    void init() { QVERIFY(s.start(fixture)); }
    void cleanup() { s.end(); }

    // Fields are offered under their tag, else their header text (a leading blank kept), else
    // their database name; a code longer than ten characters is picked whole and narrows.
    void field_by_label_and_picked_value()
    {
        Window w;
        QCOMPARE(w.dw_1->row_count(), 3);
        QStringList labels;
        const bool seen = QuerySession::with_wncx(w.dw_1, 1, [&](w_public_wncx *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("万能查询"));
            for (int r = 1; r <= d->uo_1->dw_fildlist->row_count(); ++r)
                labels << d->uo_1->dw_fildlist->get_item_string(r, QStringLiteral("name"));
            QuerySession::set_condition(d, 1, QStringLiteral("项目编号"), QStringLiteral("="),
                                        QStringLiteral("甲项目"), true);
            QCOMPARE(d->uo_1->dw_term->get_item_string(1, QStringLiteral("value")),
                     QStringLiteral("202603010001"));
            QuerySession::click(d->cb_3);
        });
        QVERIFY(seen);
        QCOMPARE(labels, (QStringList{"ystz.id", "项目编号", "应收说明", "应收日期", "金额（元）", " 备注"}));
        QVERIFY(!window_ref(QStringLiteral("w_public_wncx")));
        QCOMPARE(QuerySession::column(w.dw_1, QStringLiteral("id")), (QStringList{"1", "3"}));
        QVERIFY(s.box_texts().isEmpty());
    }

    // Each line of the field drop-down shows the field's database name and then its label,
    // both whole; a click on a line's database name chooses that field. The conditions'
    // header stands on silver.
    void field_drop_down_has_two_columns()
    {
        Window w;
        const bool seen = QuerySession::with_wncx(w.dw_1, 1, [&](w_public_wncx *d) {
            ListControl *term = d->uo_1->dw_term;
            QuerySession::click_cell(term, 1, QStringLiteral("fildname"));
            auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget());
            QVERIFY(box);
            box->showPopup();
            testkit::settle();
            auto *view = qobject_cast<QTableView *>(box->view());
            QVERIFY(view && view->isVisible());
            const QHeaderView *columns = view->horizontalHeader();
            const int first = columns->logicalIndex(0), second = columns->logicalIndex(1);
            QStringList lines;
            for (int r = 0; r < view->model()->rowCount(); ++r)
                lines << view->model()->index(r, first).data().toString() + QLatin1Char('|')
                             + view->model()->index(r, second).data().toString();
            QCOMPARE(lines, (QStringList{"ystz.id|ystz.id", "ystz.xmbh|项目编号", "ystz.sm|应收说明",
                                         "ystz.ysrq|应收日期", "ystz.ysje|金额（元）", "ystz.bz| 备注"}));
            QVERIFY(view->columnViewportPosition(second) >= view->columnViewportPosition(first)
                                                               + view->columnWidth(first));
            QVERIFY(view->columnViewportPosition(second) + view->columnWidth(second)
                    <= view->viewport()->width());

            const QRect cell = view->visualRect(view->model()->index(3, first));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            testkit::settle();
            QVERIFY(!view->isVisible());
            term->accept_text();
            QCOMPARE(term->get_item_string(1, QStringLiteral("fildname")), QStringLiteral("ystz.ysrq"));
            QCOMPARE(term->get_item_string(1, QStringLiteral("type")), QStringLiteral("date"));

            auto *header = term->findChild<ListHeader *>();
            QVERIFY(header);
            const QImage band = header->viewport()->grab().toImage();
            QCOMPARE(QColor(band.pixel(2, 2)), QColor(192, 192, 192));
            QCOMPARE(QColor(band.pixel(band.width() - 3, 2)), QColor(192, 192, 192));
        });
        QVERIFY(seen);
    }

    // A code table offers its entries; 增加 adds a row and both rows count.
    void code_table_and_second_row()
    {
        Window w;
        QVERIFY(QuerySession::with_wncx(w.dw_1, 0, [&](w_public_wncx *d) {
            QuerySession::set_condition(d, 1, QStringLiteral(" 备注"), QStringLiteral("<>"),
                                        QStringLiteral("银行存款"), true);
            QuerySession::click(d->cb_1);
            QCOMPARE(d->uo_1->dw_term->row_count(), 2);
            QuerySession::set_condition(d, 2, QStringLiteral("金额（元）"), QStringLiteral(">="),
                                        QStringLiteral("50"));
            QuerySession::click(d->cb_3);
        }));
        QCOMPARE(QuerySession::column(w.dw_1, QStringLiteral("id")), QStringList{"1"});
    }

    // SQL typed into a number is refused with both messages; the dialog stays and the list
    // keeps its rows and its SELECT; once corrected, 查询 narrows.
    void number_with_sql_refused()
    {
        Window w;
        const QString before = w.dw_1->get_sqlselect();
        QVERIFY(QuerySession::with_wncx(w.dw_1, 2, [&](w_public_wncx *d) {
            QuerySession::set_condition(d, 1, QStringLiteral("金额（元）"), QStringLiteral(">"),
                                        QStringLiteral("100 or 1=1"));
            s.answer({});
            QuerySession::click(d->cb_3);
            QCOMPARE(s.box_texts(), (QStringList{"错误提示|输入的数值类型不对！", "提示|检索条件设定错误!"}));
            QVERIFY(d->isVisible());
            QCOMPARE(w.dw_1->row_count(), 3);
            QCOMPARE(w.dw_1->get_sqlselect(), before);
            QuerySession::set_condition(d, 1, QString(), QString(), QStringLiteral("100"));
            s.answer({});
            QuerySession::click(d->cb_3);
            QVERIFY(s.box_texts().isEmpty());
        }));
        QCOMPARE(QuerySession::column(w.dw_1, QStringLiteral("id")), (QStringList{"2", "3"}));
    }

    // Before and after a text go by the order the lists show (digits, Latin letters, Chinese by
    // pinyin), not by code point, where 一 (yi) would come before 北 (bei) and 阿 (a) after it;
    // equal stays exact.
    void text_relations_follow_the_list_order_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("ids");
        // 10期 11, A期 12, apple 13, b期 14, 阿期 15, 北期 16; 一期 1, 二期 2, 三期 3.
        QTest::newRow("< 北") << "<" << "北" << QStringList{"11", "12", "13", "14", "15"};
        QTest::newRow(">= 北") << ">=" << "北" << QStringList{"1", "2", "3", "16"};
        QTest::newRow("<= A期") << "<=" << "A期" << QStringList{"11", "12", "13"};
        QTest::newRow("> 三期") << ">" << "三期" << QStringList{"1"};
        QTest::newRow("> 1") << ">" << "1" << QStringList{"1", "2", "3", "11", "12", "13", "14", "15", "16"};
        QTest::newRow("= apple") << "=" << "apple" << QStringList{"13"};
        QTest::newRow("= Apple") << "=" << "Apple" << QStringList{};
    }
    void text_relations_follow_the_list_order()
    {
        QFETCH(QString, op);
        QFETCH(QString, value);
        QFETCH(QStringList, ids);
        int id = 10;
        for (const char16_t *sm : {u"10期", u"A期", u"apple", u"b期", u"阿期", u"北期"})
            QVERIFY(sqlca.exec(QStringLiteral("INSERT INTO ystz (id, xmbh, sm, ysje) VALUES (?, '202603010001', ?, 1)"),
                               {++id, QString::fromUtf16(sm)}));
        Window w;
        QVERIFY(QuerySession::with_wncx(w.dw_1, 1, [&](w_public_wncx *d) {
            QuerySession::set_condition(d, 1, QStringLiteral("应收说明"), op, value);
            QuerySession::click(d->cb_3);
        }));
        QVERIFY(s.box_texts().isEmpty());
        QCOMPARE(QuerySession::column(w.dw_1, QStringLiteral("id")), ids);
    }

    // A date condition takes its own day, also from a row that holds a date-time.
    void date_includes_its_day_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("= date-time row") << "=" << "2026-03-02" << QStringList{"2"};
        QTest::newRow("<= its own day") << "<=" << "2026年03月02日" << QStringList{"1", "2"};
        QTest::newRow(">= its own day") << ">=" << "2026/3/2" << QStringList{"2", "3"};
    }
    void date_includes_its_day()
    {
        QFETCH(QString, op);
        QFETCH(QString, date);
        QFETCH(QStringList, ids);
        Window w;
        QVERIFY(QuerySession::with_wncx(w.dw_1, 1, [&](w_public_wncx *d) {
            QuerySession::set_condition(d, 1, QStringLiteral("应收日期"), op, date);
            QuerySession::click(d->cb_3);
        }));
        QCOMPARE(QuerySession::column(w.dw_1, QStringLiteral("id")), ids);
    }

    // The receipts list is narrowed on its own columns, from its own SELECT, and keeps the
    // receivable it was retrieved for.
    void detail_list_narrows_itself()
    {
        Window w;
        QuerySession::click_cell(w.dw_1, 1, QStringLiteral("sm"));
        QCOMPARE(w.dw_2->row_count(), 3);
        QVERIFY(QuerySession::with_wncx(w.dw_2, 1, [&](w_public_wncx *d) {
            QuerySession::set_condition(d, 1, QStringLiteral("金额"), QStringLiteral(">"),
                                        QStringLiteral("100"));
            QuerySession::click(d->cb_3);
        }));
        QCOMPARE(QuerySession::column(w.dw_2, QStringLiteral("sssm")), (QStringList{"尾款", "进度款"}));
        QCOMPARE(w.dw_1->row_count(), 3);
        QVERIFY(s.box_texts().isEmpty());
    }

    // Enter in the value of the last row adds the next row and goes to its field; 删除 takes
    // the current row away; conditions never pile up from one use to the next.
    void enter_adds_row_and_uses_do_not_pile_up()
    {
        Window w;
        QVERIFY(QuerySession::with_wncx(w.dw_1, 1, [&](w_public_wncx *d) {
            QuerySession::set_condition(d, 1, QStringLiteral("应收说明"), QStringLiteral("="),
                                        QStringLiteral("一期"));
            auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget());
            QVERIFY(box);
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            testkit::settle();
            QCOMPARE(d->uo_1->dw_term->row_count(), 2);
            QCOMPARE(d->uo_1->dw_term->get_row(), 2);
            QCOMPARE(d->uo_1->dw_term->get_column_name(), QStringLiteral("fildname"));
            QuerySession::click(d->cb_2);
            QCOMPARE(d->uo_1->dw_term->row_count(), 1);
            QuerySession::click(d->cb_3);
        }));
        QCOMPARE(QuerySession::column(w.dw_1, QStringLiteral("id")), QStringList{"1"});
        QVERIFY(QuerySession::with_wncx(w.dw_1, 1, [&](w_public_wncx *d) {
            QuerySession::set_condition(d, 1, QStringLiteral("应收说明"), QStringLiteral("="),
                                        QStringLiteral("二期"));
            QuerySession::click(d->cb_3);
        }));
        QCOMPARE(QuerySession::column(w.dw_1, QStringLiteral("id")), QStringList{"2"});
    }
    // A SELECT the database accepts but cannot run to the end: the list keeps its rows and
    // gets its previous SELECT back, the user is told, and the dialog stays open.
    void failed_retrieve_puts_the_select_back()
    {
        Window w;
        // The largest negative whole number has no absolute value: the row with 300 makes the
        // retrieve fail while it runs.
        const QString base = QStringLiteral(
            "SELECT ystz.id, ystz.xmbh, ystz.sm, ystz.ysrq, CASE WHEN ystz.ysje > 250 THEN "
            "abs(-9223372036854775807 - 1) ELSE ystz.ysje END, ystz.bz FROM ystz");
        w.dw_1->set_sqlselect(base + QStringLiteral(" WHERE ystz.ysje < 250"));
        QCOMPARE(w.dw_1->retrieve(), 2);
        const QString narrowed = w.dw_1->get_sqlselect();
        w.dw_1->i_s_select = base;
        QVERIFY(QuerySession::with_wncx(w.dw_1, 1, [&](w_public_wncx *d) {
            QuerySession::set_condition(d, 1, QStringLiteral("应收说明"), QStringLiteral("<>"),
                                        QStringLiteral("无"));
            s.answer({});
            QuerySession::click(d->cb_3);
            QVERIFY(d->isVisible());
            QVERIFY(!s.box_texts().isEmpty());
            QCOMPARE(s.box_texts().last(),
                     QStringLiteral("错误提示|按所设条件检索失败，列表保留原来的查询条件和数据。"));
        }));
        QCOMPARE(w.dw_1->get_sqlselect(), narrowed);
        QCOMPARE(QuerySession::column(w.dw_1, QStringLiteral("id")), (QStringList{"1", "2"}));
    }
};

TUVO_TEST(TestWncx);
#include "tst_wncx.moc"
