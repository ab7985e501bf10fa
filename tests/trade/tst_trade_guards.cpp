/*
 * Tests that the purchase and sale document sheets refuse unfit input before anything is stored,
 * and that a refusal or a database failure partway through leaves no document, stock, log or
 * ledger rows behind. Each test starts a trade session, optionally seeding a stock row through
 * stock(), and opens a sheet. It fills the header and lines through the fixture, resets the
 * message box answers, clicks a button, and then checks the boxes shown and the tables. cleanup
 * ends the session after every test and every data row. nothing_written is the shared proof that a
 * refusal stored nothing.
 */
#include "test_registry.h"
#include "trade_fixture.h"

#include <QMdiSubWindow>

// What the document sheets refuse, and that a refusal or a failure leaves nothing behind.
class TestTradeGuards : public QObject {
    Q_OBJECT

    TradeSession s;

    // 钢筋 holds 5 @ 3 in 一号库; 水泥 is nowhere.
    static QStringList stock() { return {QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES (2, '01', 5, 3)")}; }

    // Adds up the row counts of the line tables, the operation log and the ledger, so the single
    // result "0" means all four are empty.
    void nothing_written()
    {
        QCOMPARE(s.rows(QStringLiteral("SELECT (SELECT count(*) FROM bp_cgrk) + (SELECT count(*) FROM bp_xsck) "
                                       "+ (SELECT count(*) FROM bp_dev_opration_log) + (SELECT count(*) FROM qylsz)")),
                 QStringList{"0"});
        // The seeded stock row (2, '01', 5, 3) must survive exactly, in the form s.rows renders
        // it, so a refused sale that took stock out and did not put it back fails here.
        QCOMPARE(s.rows(QStringLiteral("SELECT seq_id, store_id, dev_count, dev_dj FROM bp_dev_store")),
                 QStringList{"2/01/5/3.00"});
    }

    // The sheet's parent widget is its MDI frame; qobject_cast yields null if the parent is not a
    // QMdiSubWindow.
    static QMdiSubWindow *frame_of(QWidget *w) { return qobject_cast<QMdiSubWindow *>(w->parentWidget()); }

private slots:
    // Runs after each test and after each data row, so every row starts from a fresh session.
    void cleanup() { s.end(); }

    // Each row gives the sheet kind, document number, supplier text, an optional line, the button
    // to click and the one box expected, written as title|text.
    void refused_before_anything_is_written_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("line");   // material, warehouse, quantity, price; empty: no line
        QTest::addColumn<QString>("button");     // cb_20 增加, cb_10 入库 / 销售, cb_28 生成流水
        QTest::addColumn<QString>("box");
        // A valid number: the current date's eight digits followed by 01.
        const QString n = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("01");
        const QString cement = QStringLiteral("水泥"), steel = QStringLiteral("钢筋"), store = QStringLiteral("一号库");
        QTest::newRow("no lines") << false << n << "宏达" << QStringList{} << "cb_10" << "提示|没有需要入库的明细";
        QTest::newRow("no material") << false << n << "宏达" << QStringList{"", store, "10", "5"} << "cb_10"
                                     << "提示|第1行：请选择物料";
        QTest::newRow("no warehouse") << false << n << "宏达" << QStringList{cement, "", "10", "5"} << "cb_10"
                                      << "提示|第1行：请选择仓库";
        QTest::newRow("quantity 0") << false << n << "宏达" << QStringList{cement, store, "0", "5"} << "cb_10"
                                    << "提示|第1行：入库数量至少为1";
        QTest::newRow("quantity empty") << false << n << "宏达" << QStringList{cement, store, "", "5"} << "cb_10"
                                        << "提示|第1行：入库数量至少为1";
        QTest::newRow("quantity below 0") << false << n << "宏达" << QStringList{cement, store, "-3", "5"} << "cb_10"
                                          << "提示|第1行：入库数量至少为1";
        // Posting with cb_28 checks lines by the same rule as stock-in, so an unfit line is
        // refused there too.
        QTest::newRow("posting an unfit line") << false << n << "宏达" << QStringList{cement, "", "10", "5"} << "cb_28"
                                               << "提示|第1行：请选择仓库";
        QTest::newRow("add without number") << false << "" << "宏达" << QStringList{} << "cb_20" << "提示|请填写采购单号";
        // A supplier of a single space is refused just like an empty one.
        QTest::newRow("add without supplier") << false << n << " " << QStringList{} << "cb_20" << "提示|请填写供应商";
        // Sale rows leave the name empty and still get only the line message, so cb_10 on a sale
        // does not ask for a name first.
        QTest::newRow("sale, no lines") << true << n << "" << QStringList{} << "cb_10" << "提示|没有需要销售的明细";
        QTest::newRow("sale, add without number") << true << "" << "" << QStringList{} << "cb_20" << "提示|请填写销售单号";
        QTest::newRow("sale, quantity 0") << true << n << "" << QStringList{steel, store, "0", "9"} << "cb_10"
                                          << "提示|第1行：销售数量至少为1";
        // stock() seeds only 钢筋, so 水泥 has no stock row in 一号库.
        QTest::newRow("sale, no stock row") << true << n << "" << QStringList{cement, store, "1", "9"} << "cb_10"
                                            << "提示|第1行：该仓库没有此物料的库存";
    }
    void refused_before_anything_is_written()
    {
        QFETCH(bool, sale);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QStringList, line);
        QFETCH(QString, button);
        QFETCH(QString, box);
        QVERIFY(s.start_trade(stock()));
        TradeDocumentSheet *w = sale ? s.sale() : s.purchase();
        QVERIFY(w);
        w->sle_3->setText(number);
        w->ddlb_2->setEditText(name);
        if (!line.isEmpty())
            s.add_line(w, line.at(0), line.at(1), line.at(2), line.at(3));
        // The line count is taken before the click so the check can show that a refusal adds and
        // removes no lines.
        const int lines = w->dw_1->row_count();
        s.answer({});
        s.click(w->findChild<QAbstractButton *>(button));
        // The refusal must raise exactly one box, with the expected title and text.
        QCOMPARE(s.box_texts(), QStringList{box});
        QCOMPARE(w->dw_1->row_count(), lines);
        // A refused document is not marked as moved, so the sheet stays editable.
        QCOMPARE(w->moved(), false);
        nothing_written();
    }

    // A sale whose second line cannot go takes nothing out for the first either.
    void a_refused_line_undoes_the_others()
    {
        QVERIFY(s.start_trade(stock()));
        TradeDocumentSheet *w = s.sale();
        QVERIFY(w);
        // Two of the five 钢筋 in stock are taken, which is valid on its own.
        s.add_line(w, QStringLiteral("钢筋"), QStringLiteral("一号库"), QStringLiteral("2"), QStringLiteral("9"));
        s.add_line(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("1"), QStringLiteral("9"));
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|第2行：该仓库没有此物料的库存")});
        // The first line's two units are not taken either; the stock stays at 5.
        nothing_written();
        // Both lines remain marked modified, so the next attempt writes both of them again.
        QCOMPARE(w->dw_1->modified_count(), 2);
        // Mended, the document goes out, below 0 where it must.
        TradeSession::pick_cell(w->dw_1, 2, QStringLiteral("seq_id"), QStringLiteral("钢筋"));
        // Two plus four units leave the five in stock at 5 − 6 = −1; the stock price stays 3.00
        // even though the sale price is 9.
        TradeSession::type_into(w->dw_1, 2, QStringLiteral("dev_count"), QStringLiteral("4"));
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|销售完成")});
        QCOMPARE(s.rows(QStringLiteral("SELECT dev_count, dev_dj FROM bp_dev_store")), QStringList{"-1/3.00"});
        // Both sale lines are stored and each one has an id.
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM bp_xsck WHERE id IS NOT NULL")), QStringList{"2"});
    }

    // The database refuses the log row: no line, stock or log row stays; the lines stay on
    // screen and go in at the next attempt.
    void a_failure_inside_the_stock_in_leaves_nothing()
    {
        QVERIFY(s.start_trade(stock()));
        TradeDocumentSheet *w = s.purchase();
        QVERIFY(w);
        w->ddlb_2->setEditText(QStringLiteral("宏达"));
        s.add_line(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("10"), QStringLiteral("5"));
        // A temporary trigger aborts every insert into the operation log with its own message, so
        // the stock-in fails after the line and stock writes have begun.
        QVERIFY(sqlca.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON bp_dev_opration_log "
                                          "BEGIN SELECT RAISE(ABORT, '日志拒绝'); END")));
        s.answer({});
        s.click(w->cb_10);
        // Exactly one error box is shown, and the database's message is carried into its text.
        QCOMPARE(s.boxes.calls.size(), 1);
        QCOMPARE(s.boxes.calls.first().title, QStringLiteral("错误"));
        QVERIFY2(s.boxes.calls.first().text.startsWith(QStringLiteral("入库失败：")), qPrintable(s.boxes.calls.first().text));
        QVERIFY(s.boxes.calls.first().text.contains(QStringLiteral("日志拒绝")));
        nothing_written();
        // The one line is still on screen and still modified, the button still reads 入库, and em_1
        // is not filled, so the sheet is as it was before the click.
        QCOMPARE(w->dw_1->row_count(), 1);
        QCOMPARE(w->dw_1->modified_count(), 1);
        QCOMPARE(w->cb_10->text(), QStringLiteral("入库"));
        QCOMPARE(w->em_1->text(), QString());

        // Once the trigger is gone, the same click stores the line as it stands.
        QVERIFY(sqlca.exec(QStringLiteral("DROP TRIGGER refuse")));
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|入库完成")});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM bp_cgrk")), QStringList{"1"});
        // No stock row existed for 水泥, so a new one is created with the line's quantity and price.
        QCOMPARE(s.rows(QStringLiteral("SELECT dev_count, dev_dj FROM bp_dev_store WHERE seq_id = 1")), QStringList{"10/5.00"});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM bp_dev_opration_log")), QStringList{"1"});
    }

    // After a stock-in the lines are the document that went in: nothing is added or removed
    // until the next document starts; unsaved lines are not closed away without a question.
    void moved_lines_stay_as_they_went()
    {
        // No stock is seeded here; the purchase creates its own stock.
        QVERIFY(s.start_trade());
        TradeDocumentSheet *w = s.purchase();
        QVERIFY(w);
        w->ddlb_2->setEditText(QStringLiteral("宏达"));
        s.add_line(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("10"), QStringLiteral("5"));
        s.answer({});
        s.click(w->cb_10);
        QVERIFY(w->moved());
        // After a stock-in the line list becomes read-only.
        QVERIFY(w->dw_1->is_read_only());
        // Both cb_20 and cb_21 are refused with the same hint, even though an answer of 1 is
        // queued, and the single line stays.
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(w->cb_20), static_cast<QAbstractButton *>(w->cb_21)}) {
            s.answer({1});
            s.click(b);
            QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|本单已入库完毕，请点击【继续入库】办理下一笔业务")});
            QCOMPARE(w->dw_1->row_count(), 1);
        }
        // Cancel keeps the document on view.
        s.answer({2});
        // cb_10 now reads 继续入库; answering 2 cancels, which keeps the stored document on view.
        s.click(w->cb_10);
        QCOMPARE(w->dw_1->row_count(), 1);
        QCOMPARE(w->cb_10->text(), QStringLiteral("继续入库"));
        s.answer({1});
        // Answering 1 starts the next document, and the list becomes editable again.
        s.click(w->cb_10);
        QVERIFY(!w->dw_1->is_read_only());

        s.add_line(w, QStringLiteral("钢筋"), QStringLiteral("一号库"), QStringLiteral("3"), QStringLiteral("4"));
        s.answer({2});
        // Closing with an unsaved line asks first; answering 2 keeps the window open.
        frame_of(w)->close();
        testkit::settle();
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|有尚未入库的明细行，关闭后将不会保存，确认关闭吗？")});
        QVERIFY(window_ref(QStringLiteral("w_wl_cgrk")));
        s.answer({1});
        // Answering 1 closes the window; the unsaved line is dropped, and only the first
        // document's row stays in bp_cgrk.
        frame_of(w)->close();
        testkit::settle();
        QVERIFY(!window_ref(QStringLiteral("w_wl_cgrk")));
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM bp_cgrk")), QStringList{"1"});
    }

    // 生成应付台帐 with nothing due writes nothing, and says so; a text that is no amount too.
    void a_payable_needs_an_amount()
    {
        QVERIFY(s.start_trade());
        TradeDocumentSheet *w = s.purchase();
        QVERIFY(w);
        w->ddlb_2->setEditText(QStringLiteral("宏达"));
        // em_2 holds 30, but the due amount comes from em_1, which is empty, so the amount due
        // counts as 0.
        w->em_2->setText(QStringLiteral("30"));
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|应付金额为0，没有生成应付台帐")});
        w->em_1->setText(QStringLiteral("abc"));
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|请输入正确的金额")});
        QCOMPARE(s.rows(QStringLiteral("SELECT (SELECT count(*) FROM rkyf) + (SELECT count(*) FROM rkss)")),
                 QStringList{"0"});

        // The first payment refused: the payable does not stay without it.
        QVERIFY(sqlca.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON rkss "
                                          "BEGIN SELECT RAISE(ABORT, '拒绝'); END")));
        w->em_1->setText(QStringLiteral("100"));
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.boxes.calls.size(), 1);
        QCOMPARE(s.boxes.calls.first().title, QStringLiteral("错误"));
        QVERIFY(s.boxes.calls.first().text.startsWith(QStringLiteral("生成应付台帐失败：")));
        // The payable row in rkyf is not kept either, so the payable and its first payment are
        // stored together or not at all.
        QCOMPARE(s.rows(QStringLiteral("SELECT (SELECT count(*) FROM rkyf) + (SELECT count(*) FROM rkss)")),
                 QStringList{"0"});
    }
};

TUVO_TEST(TestTradeGuards);
#include "tst_trade_guards.moc"
