/*
 * Drives the payables sheet for rkyf and the receivables sheet for xsys through clicks, keys and
 * typed cells, then checks both what the lists show and what the database holds. Most cases run
 * twice, once per table pair, with the data supplied by both(). seed() fills the payable table and
 * its payment table, and cleanup ends the session after every data row, so each row starts from
 * fresh data. Each message box is answered ahead of time with answer() and read back with
 * box_texts(), so every expected prompt and every silent save is asserted.
 */
#include "test_registry.h"
#include "trade_fixture.h"

#include <QMdiSubWindow>

// The payables sheet 应付 and its twin 应收: payables on the left, the payments of the current
// one on the right, the paid amount kept equal to their sum.
class TestLedgerSheets : public QObject {
    Q_OBJECT

    TradeSession s;

    // X3 and X1 open (newest first), X2 paid off with one payment of 500.
    QStringList seed(const QString &table)
    {
        // Picks the payment table that goes with the payable table: rkyf pairs with rkss, and any
        // other name pairs with xsss.
        const QString rows = table == QLatin1String("rkyf") ? QStringLiteral("rkss") : QStringLiteral("xsss");
        // The first three inserts give no column list, so their values follow the table's own
        // column order: number, name, amount due, amount paid, date. Amount paid is NULL for the
        // open X1 and X3.
        return {QStringLiteral("INSERT INTO %1 VALUES ('X1', '甲', 1000, NULL, '2026-12-01')").arg(table),
                QStringLiteral("INSERT INTO %1 VALUES ('X2', '乙', 500, 500, '2026-12-05')").arg(table),
                QStringLiteral("INSERT INTO %1 VALUES ('X3', '丙', 200, NULL, '2026-12-03')").arg(table),
                QStringLiteral("INSERT INTO %1 (ykdh, ssje, sj) VALUES ('X2', 500, '2026-12-05')").arg(rows)};
    }

    // Reads dw_1's ssje column as shown text, so the tests compare against "300" rather than the
    // stored "300.00".
    static QStringList amounts(const LedgerSheet *w) { return TradeSession::column(w->dw_1, QStringLiteral("ssje")); }

    // Adds one data row per table pair. Every test that uses both() must fetch both the table and
    // rows columns.
    static void both()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("rows");
        QTest::newRow("应付") << "rkyf" << "rkss";
        QTest::newRow("应收") << "xsys" << "xsss";
    }

    // The amount is typed into whichever dw_1 row is current after the click, not into a fixed row
    // index.
    void add_payment(LedgerSheet *w, const QString &amount)
    {
        s.click(w->cb_20);
        TradeSession::type_into(w->dw_1, w->dw_1->get_row(), QStringLiteral("ssje"), amount);
    }

private slots:
    // Runs after every data row, so the next row's start_trade begins from a fresh session.
    void cleanup() { s.end(); }

    void paid_amount_is_the_sum_data() { both(); }
    void paid_amount_is_the_sum()
    {
        QFETCH(QString, table);
        QFETCH(QString, rows);
        QVERIFY(s.start_trade(seed(table)));
        LedgerSheet *w = s.ledger(table);
        QVERIFY(w);
        // Rows are 1-based: X3 is row 1, X1 row 2 and X2 row 3. The get_row and get_item(2, …)
        // checks below rely on this order.
        QCOMPARE(TradeSession::column(w->dw_2, QStringLiteral("ykdh")), (QStringList{"X3", "X1", "X2"}));
        QCOMPARE(w->shown_number(), QStringLiteral("X3"));
        // X3 has no seeded payment, so the right-hand list starts empty.
        QCOMPARE(w->dw_1->row_count(), 0);

        // By keyboard to X1: its payments are the ones on view and the ones booked.
        QTest::keyClick(TradeSession::view(w->dw_2), Qt::Key_Down);
        testkit::settle();
        // One Down key moves the current row from 1 to 2, which is X1.
        QCOMPARE(w->dw_2->get_row(), 2);
        QCOMPARE(w->shown_number(), QStringLiteral("X1"));
        // Queues no answers, so the save must raise no box at all, as the empty box_texts check
        // confirms.
        s.answer({});
        add_payment(w, QStringLiteral("300"));
        add_payment(w, QStringLiteral("200"));
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{});
        // Each stored row is compared as its columns joined by slashes, with amounts at two
        // decimals. Both payments carry today's date in sj.
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, ssje, sj FROM %1 WHERE ykdh = 'X1' ORDER BY ssje").arg(rows)),
                 (QStringList{QStringLiteral("X1/200.00/%1").arg(TradeSession::today()),
                              QStringLiteral("X1/300.00/%1").arg(TradeSession::today())}));
        // X1's paid amount becomes 300 + 200 = 500. X3 was never saved, so it still shows "-" for
        // NULL.
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, ssje FROM %1 ORDER BY ykdh").arg(table)),
                 (QStringList{"X1/500.00", "X2/500.00", "X3/-"}));
        QCOMPARE(w->dw_2->get_item(2, QStringLiteral("ssje")).toDouble(), 500.0);
        // ye is the amount due less the amount paid: 1000 − 500 = 500. The later checks give 1000
        // − 300 = 700, and 1000 − 0 = 1000.
        QCOMPARE(w->dw_2->get_item(2, QStringLiteral("ye")).toDouble(), 500.0);
        // Refreshing the left list after the save leaves it with no pending edits.
        QCOMPARE(w->dw_2->modified_count(), 0);

        // The 200 deleted right after its save.
        const int at = TradeSession::row_of(w->dw_1, QStringLiteral("ssje"), QStringLiteral("200"));
        // row_of gives a 1-based row, so a result above 0 means the 200 payment was found.
        QVERIFY(at > 0);
        TradeSession::click_cell(w->dw_1, at, QStringLiteral("sj"));
        // Answer 1 accepts the delete confirmation checked two lines down. The delete is only
        // written by the cb_10 click that follows.
        s.answer({1});
        s.click(w->cb_21);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|您确认要删除指定行的数据吗？")});
        s.click(w->cb_10);
        QCOMPARE(amounts(w), QStringList{"300"});
        QCOMPARE(s.rows(QStringLiteral("SELECT ssje FROM %1 WHERE ykdh = 'X1'").arg(table)), QStringList{"300.00"});
        QCOMPARE(w->dw_2->get_item(2, QStringLiteral("ye")).toDouble(), 700.0);

        // None left: paid 0, the whole amount due.
        TradeSession::click_cell(w->dw_1, 1, QStringLiteral("sj"));
        s.answer({1});
        s.click(w->cb_21);
        s.click(w->cb_10);
        QCOMPARE(w->dw_1->row_count(), 0);
        // With every payment gone, the paid amount is stored as 0.00, not NULL as on the untouched
        // X3.
        QCOMPARE(s.rows(QStringLiteral("SELECT ssje FROM %1 WHERE ykdh = 'X1'").arg(table)), QStringList{"0.00"});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1 WHERE ykdh = 'X1'").arg(rows)), QStringList{"0"});
        QCOMPARE(w->dw_2->get_item(2, QStringLiteral("ssje")).toDouble(), 0.0);
        QCOMPARE(w->dw_2->get_item(2, QStringLiteral("ye")).toDouble(), 1000.0);

        // A click shows another payable's payments.
        TradeSession::click_cell(w->dw_2, 3, QStringLiteral("gysmc"));
        QCOMPARE(w->shown_number(), QStringLiteral("X2"));
        QCOMPARE(amounts(w), QStringList{"500"});
    }

    void guards_data() { both(); }
    void guards()
    {
        QFETCH(QString, table);
        QFETCH(QString, rows);
        QVERIFY(s.start_trade(seed(table)));
        LedgerSheet *w = s.ledger(table);
        QVERIFY(w);
        // Selects the expected message words for each table pair.
        const bool payables = table == QLatin1String("rkyf");
        const QString title = payables ? QStringLiteral("应付") : QStringLiteral("应收");
        const QString kind = payables ? QStringLiteral("付款") : QStringLiteral("收款");

        // A new payable takes no payment before it is saved, nor is it saved without a number.
        s.answer({});
        // Appends a new payable as row 4 and makes it the current row.
        s.click(w->cb_1);
        QCOMPARE(w->dw_2->get_row(), 4);
        s.click(w->cb_20);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|请首先选择应收记录")});
        QCOMPARE(w->dw_1->row_count(), 0);
        // An amount is typed but the number is left empty, so the save is refused and the count
        // stays at the seeded 3.
        TradeSession::type_into(w->dw_2, 4, QStringLiteral("ysje"), QStringLiteral("80"));
        s.answer({});
        s.click(w->cb_3);
        QCOMPARE(s.box_texts(),
                 QStringList{QStringLiteral("提示|请输入") + (payables ? QStringLiteral("入库单号") : QStringLiteral("销售单号"))});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(table)), QStringList{"3"});
        // A number already used is said in words, naming it; nothing is written.
        const QString number_name = payables ? QStringLiteral("入库单号") : QStringLiteral("销售单号");
        const QString used = QStringLiteral("提示|%1“%2”已被使用，请输入其他%1").arg(number_name);
        // X1 already exists in the table.
        TradeSession::type_into(w->dw_2, 4, QStringLiteral("ykdh"), QStringLiteral("X1"));
        s.answer({});
        s.click(w->cb_3);
        QCOMPARE(s.box_texts(), QStringList{used.arg(QStringLiteral("X1"))});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(table)), QStringList{"3"});
        // So is a number typed twice among the new rows.
        s.click(w->cb_1);
        TradeSession::type_into(w->dw_2, 4, QStringLiteral("ykdh"), QStringLiteral("X5"));
        TradeSession::type_into(w->dw_2, 5, QStringLiteral("ykdh"), QStringLiteral("X5"));
        s.answer({});
        s.click(w->cb_3);
        QCOMPARE(s.box_texts(), QStringList{used.arg(QStringLiteral("X5"))});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(table)), QStringList{"3"});
        // Removes the duplicate row directly, with no prompt, so the save below goes through as
        // X4.
        w->dw_2->delete_row(5);
        TradeSession::type_into(w->dw_2, 4, QStringLiteral("ykdh"), QStringLiteral("X4"));
        s.answer({});
        s.click(w->cb_3);
        QCOMPARE(s.box_texts(), QStringList{});
        QCOMPARE(w->shown_number(), QStringLiteral("X4"));
        add_payment(w, QStringLiteral("30"));
        s.click(w->cb_10);
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, ysje, ssje FROM %1 WHERE ykdh = 'X4'").arg(table)),
                 QStringList{"X4/80.00/30.00"});

        // A number with payments under it stays; so does its payable.
        TradeSession::click_cell(w->dw_2, 3, QStringLiteral("gysmc"));
        s.answer({});
        // Row 3 is X2, which has a payment, so its number column's taborder reads 0. Row 2, X1,
        // has none and reads 10.
        QCOMPARE(w->dw_2->describe(QStringLiteral("ykdh.taborder")), QStringLiteral("0"));
        TradeSession::click_cell(w->dw_2, 2, QStringLiteral("gysmc"));
        QCOMPARE(w->dw_2->describe(QStringLiteral("ykdh.taborder")), QStringLiteral("10"));
        TradeSession::click_cell(w->dw_2, 3, QStringLiteral("gysmc"));
        QCOMPARE(w->dw_2->describe(QStringLiteral("ykdh.taborder")), QStringLiteral("0"));
        s.answer({});
        s.click(w->cb_2);
        // The delete is refused for X2 because it has payments, and all 4 rows stay.
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|此%1已有%2记录，不能删除").arg(title, kind)});
        QCOMPARE(w->dw_2->row_count(), 4);
        // One without goes after the question, from the table at the save.
        TradeSession::click_cell(w->dw_2, 1, QStringLiteral("gysmc"));
        // Row 1 is X3, which has no payments. It leaves the list at once but stays in the table
        // until cb_3 saves.
        s.answer({1});
        s.click(w->cb_2);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|您确认要删除指定行的数据吗？")});
        QCOMPARE(TradeSession::column(w->dw_2, QStringLiteral("ykdh")), (QStringList{"X1", "X2", "X4"}));
        s.click(w->cb_3);
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh FROM %1 ORDER BY ykdh").arg(table)),
                 (QStringList{"X1", "X2", "X4"}));

        // Unsaved payments are not dropped without a question.
        TradeSession::click_cell(w->dw_2, 1, QStringLiteral("gysmc"));
        QCOMPARE(w->shown_number(), QStringLiteral("X1"));
        add_payment(w, QStringLiteral("10"));
        // Answer 3 cancels the save prompt. The Down key is undone and X1's unsaved 10 stays in
        // the list.
        s.answer({3});
        QTest::keyClick(TradeSession::view(w->dw_2), Qt::Key_Down);
        testkit::settle();
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("注意|数据已经被修改，是否存盘？")});
        QCOMPARE(w->dw_2->get_row(), 1);
        QCOMPARE(w->shown_number(), QStringLiteral("X1"));
        QCOMPARE(amounts(w), QStringList{"10"});
        // Answer 2 discards the change: the move to X2 goes ahead and nothing is written for X1.
        s.answer({2});
        QTest::keyClick(TradeSession::view(w->dw_2), Qt::Key_Down);
        testkit::settle();
        QCOMPARE(w->shown_number(), QStringLiteral("X2"));
        QCOMPARE(amounts(w), QStringList{"500"});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1 WHERE ykdh = 'X1'").arg(rows)), QStringList{"0"});
        // Yes saves them with the amount of their own payable.
        TradeSession::click_cell(w->dw_2, 1, QStringLiteral("gysmc"));
        add_payment(w, QStringLiteral("10"));
        // Answer 1 saves X1's payment of 10 under X1 before the move to row 3, which is X4 after
        // the earlier delete.
        s.answer({1});
        TradeSession::click_cell(w->dw_2, 3, QStringLiteral("gysmc"));
        QCOMPARE(w->shown_number(), QStringLiteral("X4"));
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, ssje FROM %1 ORDER BY ykdh").arg(table)),
                 (QStringList{"X1/10.00", "X2/500.00", "X4/30.00"}));

        // By mouse, Cancel keeps the payable and its unsaved payment.
        add_payment(w, QStringLiteral("5"));
        s.answer({3});
        TradeSession::click_cell(w->dw_2, 1, QStringLiteral("gysmc"));
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("注意|数据已经被修改，是否存盘？")});
        QCOMPARE(w->dw_2->get_row(), 3);
        QCOMPARE(w->shown_number(), QStringLiteral("X4"));
        // The single unsaved 5 payment is still pending after Cancel.
        QCOMPARE(w->dw_1->modified_count(), 1);

        // Closing with unsaved payments asks too; Cancel keeps the sheet.
        s.answer({3});
        // The sheet sits inside an MDI subwindow, and closing that subwindow triggers the same
        // save prompt.
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub);
        sub->close();
        testkit::settle();
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("注意|数据已经被修改，是否存盘？")});
        // After Cancel, the window is still found under its name.
        QVERIFY(window_ref(payables ? QStringLiteral("w_wl_cgyf") : QStringLiteral("w_wl_xsys")));
    }

    // Numbers handed from one payable to another in one save: the rows are written one after
    // another, so a number taken before its row gives it up is refused in words, naming the
    // numbers, and nothing is written; taken after, or from a deleted row, it is free.
    // X3, X4 and X1 stand in this order; "add:N" adds a payable N of 5, "del:R" deletes row R.
    void numbers_handed_on_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("stored");
        // Stored rows are sorted by number, so the seeded order here is X1, X3, X4.
        const QStringList as_seeded{"X1/甲/100.00", "X3/丙/300.00", "X4/丁/400.00"};
        const QString swap = QStringLiteral("提示|%1“%2”与“%3”不能在一次保存中互换，请先将其中一个改为未使用的%1并保存，再改另一个");
        // Row 1 (X3) takes X1 and is written before row 3 (X1) gives X1 up, so the save is
        // refused.
        QTest::newRow("应付, X3 and X1 swapped") << "rkyf" << QStringList{"1:X1", "3:X3"}
                                              << swap.arg(QStringLiteral("入库单号"), "X3", "X1") << as_seeded;
        QTest::newRow("应收, X3 and X4 swapped") << "xsys" << QStringList{"1:X4", "2:X3"}
                                              << swap.arg(QStringLiteral("销售单号"), "X3", "X4") << as_seeded;
        // Rotation: row 1 goes X3→X4, row 2 X4→X1 and row 3 X1→X3. Every number is taken before
        // its row frees it.
        QTest::newRow("应付, three rotated")
            << "rkyf" << QStringList{"1:X4", "2:X1", "3:X3"}
            << QStringLiteral("提示|入库单号“X3”、“X4”、“X1”不能在一次保存中轮换，请先将其中一个改为未使用的入库单号并保存，再改其余的")
            << as_seeded;
        // Row 1 takes X4 before row 2 renames X4 to X9, so X4 is still in use when row 1 is
        // written.
        QTest::newRow("应收, taken before it is free")
            << "xsys" << QStringList{"1:X4", "2:X9"}
            << QStringLiteral("提示|销售单号“X4”要在本次保存中改为“X9”之后才空出，本行不能同时使用它：请先保存那一行的改动，再改本行")
            << as_seeded;
        // Row 1 frees X3 before row 2 takes it, so the save goes through and X3 now holds 丁's 400.
        QTest::newRow("应付, taken after it is free") << "rkyf" << QStringList{"1:X9", "2:X3"} << ""
                                                    << QStringList{"X1/甲/100.00", "X3/丁/400.00", "X9/丙/300.00"};
        // The added payable is appended last, so it is written after row 1 has freed X3. Its name
        // is NULL, shown as "-".
        QTest::newRow("应收, a new payable takes a freed number")
            << "xsys" << QStringList{"add:X3", "1:X9"} << ""
            << QStringList{"X1/甲/100.00", "X3/-/5.00", "X4/丁/400.00", "X9/丙/300.00"};
        // Deleting row 3, X1, frees X1 for row 1.
        QTest::newRow("应付, taken from a deleted payable") << "rkyf" << QStringList{"del:3", "1:X1"} << ""
                                                         << QStringList{"X1/丙/300.00", "X4/丁/400.00"};
        QTest::newRow("应收, renamed to a free number") << "xsys" << QStringList{"2:X7"} << ""
                                                     << QStringList{"X1/甲/100.00", "X3/丙/300.00", "X7/丁/400.00"};
    }
    void numbers_handed_on()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, edits);
        QFETCH(QString, box);
        QFETCH(QStringList, stored);
        QVERIFY(s.start_trade({QStringLiteral("INSERT INTO %1 VALUES ('X1', '甲', 100, NULL, '2026-12-01')").arg(table),
                               QStringLiteral("INSERT INTO %1 VALUES ('X4', '丁', 400, NULL, '2026-12-02')").arg(table),
                               QStringLiteral("INSERT INTO %1 VALUES ('X3', '丙', 300, NULL, '2026-12-03')").arg(table)}));
        LedgerSheet *w = s.ledger(table);
        QVERIFY(w);
        // The rows were inserted as X1, X4, X3 but are listed as X3, X4, X1. The row indexes in
        // the edits refer to this listed order.
        QCOMPARE(TradeSession::column(w->dw_2, QStringLiteral("ykdh")), (QStringList{"X3", "X4", "X1"}));
        const QString ykdh = QStringLiteral("ykdh");
        for (const QString &e : edits) {
            // "add:X3" splits into what = "add" and value = "X3", while "1:X1" gives what = "1", a
            // 1-based row index.
            const QString what = e.section(QLatin1Char(':'), 0, 0), value = e.section(QLatin1Char(':'), 1);
            if (what == QLatin1String("add")) {
                s.click(w->cb_1);
                // row_count is used as the index of the appended row, which is always the last
                // one.
                TradeSession::type_into(w->dw_2, w->dw_2->row_count(), ykdh, value);
                TradeSession::type_into(w->dw_2, w->dw_2->row_count(), QStringLiteral("ysje"), QStringLiteral("5"));
            } else if (what == QLatin1String("del")) {
                TradeSession::click_cell(w->dw_2, value.toInt(), QStringLiteral("gysmc"));
                s.answer({1});
                s.click(w->cb_2);
            } else {
                TradeSession::type_into(w->dw_2, what.toInt(), ykdh, value);
            }
        }
        // Keeps the typed numbers so the check after the save can show they are left untouched.
        const QStringList typed = TradeSession::column(w->dw_2, ykdh);
        s.answer({});
        s.click(w->cb_3);
        QCOMPARE(s.box_texts(), box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc, ysje FROM %1 ORDER BY ykdh").arg(table)), stored);
        // A refused save leaves the typed numbers to be mended; a written one leaves none.
        QCOMPARE(TradeSession::column(w->dw_2, ykdh), typed);
        // A refused save leaves its edits pending, while a written one clears them.
        QCOMPARE(w->dw_2->modified_count() > 0, !box.isEmpty());
    }

    // The amount cannot be written: the payment is not kept either, and stays on screen.
    void a_failed_amount_keeps_no_payment_data() { both(); }
    void a_failed_amount_keeps_no_payment()
    {
        QFETCH(QString, table);
        QFETCH(QString, rows);
        QVERIFY(s.start_trade(seed(table)));
        LedgerSheet *w = s.ledger(table);
        QVERIFY(w);
        // A temporary trigger aborts every UPDATE on the payable table, so the paid amount cannot
        // be written.
        QVERIFY(sqlca.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON %1 "
                                          "BEGIN SELECT RAISE(ABORT, '拒绝'); END").arg(table)));
        // Row 1, X3, is current, so the 40 payment belongs to X3.
        add_payment(w, QStringLiteral("40"));
        s.answer({});
        s.click(w->cb_10);
        // Exactly one box appears. Only the start of its text is fixed.
        QCOMPARE(s.boxes.calls.size(), 1);
        QVERIFY(s.boxes.calls.first().text.startsWith(QStringLiteral("存储失败! ,请检查输入的关键数据是否正确")));
        // Only the seeded X2 payment remains, so the new payment was not kept in the payment
        // table.
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(rows)), QStringList{"1"});
        QCOMPARE(s.rows(QStringLiteral("SELECT ssje FROM %1 WHERE ykdh = 'X3'").arg(table)), QStringList{"-"});
        // The payment stays pending on screen, and the left list still shows no paid amount for
        // X3.
        QCOMPARE(w->dw_1->modified_count(), 1);
        QVERIFY(w->dw_2->get_item(1, QStringLiteral("ssje")).isNull());

        QVERIFY(sqlca.exec(QStringLiteral("DROP TRIGGER refuse")));
        // With the trigger gone, the same pending payment saves with no retyping, and the pending
        // count drops to 0.
        s.click(w->cb_10);
        QCOMPARE(s.rows(QStringLiteral("SELECT ssje FROM %1 WHERE ykdh = 'X3'").arg(table)), QStringList{"40.00"});
        QCOMPARE(w->dw_1->modified_count(), 0);
    }
};

TUVO_TEST(TestLedgerSheets);
#include "tst_ledger_sheets.moc"
