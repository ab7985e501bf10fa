/*
 * Drives the w_sbss_rk sheet against a seeded database and checks both the raw bp_dev_store and
 * bp_dev_opration_log rows and what the w_sbss_kctj and w_sbss_ywczcx windows show afterwards.
 * Each test starts its own session, opens windows through menu entries, fills the sheet's single
 * line with prepare, clicks cb_1 and compares the message boxes. Stored price is the
 * quantity-weighted average, and a negative quantity takes stock out. Refusals and database
 * failures must leave both tables unchanged. cleanup ends the session after every test, so each
 * test seeds and starts afresh.
 */
#include "inventory_fixture.h"
#include "stock_filter_bar.h"
#include "test_registry.h"
#include "w_sbss_kctj.h"
#include "w_sbss_rk.h"
#include "w_sbss_wljbxx.h"
#include "w_sbss_ywczcx.h"
#include "w_sj_ckwh.h"

#include <QPushButton>

// Stock-in through its sheet, seen in the stock list and the log query; each refusal writes
// nothing.
class TestStockIn : public QObject {
    Q_OBJECT

    InventorySession s;

    // Seed rows shared by most tests: warehouses 01 and 02 and materials 1 and 2. No stock rows
    // are seeded, so warehouse 02 holds nothing unless a test adds to it.
    static QStringList seed()
    {
        return {QStringLiteral("INSERT INTO bp_store_info VALUES ('01', '一号库'), ('02', '二号库')"),
                QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥'), (2, '螺纹钢')")};
    }
    // Reached through the menu entry rather than constructed directly, so each test sees the sheet
    // as the menu opens it.
    w_sbss_rk *stock_in() { return s.open_from_menu<w_sbss_rk>("m_4", "w_sbss_rk"); }

    // The user clicks the material, picks the warehouse and types quantity and price (each
    // left alone when empty).
    static void prepare(w_sbss_rk *w, const QString &material, const QString &warehouse,
                        const QString &quantity, const QString &price)
    {
        // Rows are 1-based here, so a result above 0 means the material is listed. A failed check
        // returns from prepare only, and the test then goes on with the failure already recorded.
        const int r = InventorySession::row_of(w->dw_1, QStringLiteral("dev_name"), material);
        QVERIFY2(r > 0, qPrintable(material));
        InventorySession::click_cell(w->dw_1, r, QStringLiteral("dev_name"));
        // Clicking a material is expected to produce exactly one editable line, which is why every
        // later step edits row 1.
        QCOMPARE(w->dw_2->row_count(), 1);
        // An empty argument skips the field, so refusal rows can leave the warehouse, quantity or
        // price untouched.
        if (!warehouse.isEmpty())
            InventorySession::pick_in_cell(w->dw_2, 1, QStringLiteral("store_id"), warehouse);
        if (!quantity.isEmpty())
            InventorySession::type_into(w->dw_2, 1, QStringLiteral("dev_count"), quantity);
        if (!price.isEmpty())
            InventorySession::type_into(w->dw_2, 1, QStringLiteral("dev_dj"), price);
    }
    // Stock rows ordered by material then warehouse, so comparisons do not depend on insertion
    // order. store_place is wrapped in brackets so its value stays visible in the expected
    // strings.
    QStringList stock()
    {
        return s.rows(QStringLiteral("SELECT seq_id, store_id, dev_count, dev_dj, dev_state, '[' || store_place || ']' "
                                     "FROM bp_dev_store ORDER BY seq_id, store_id"));
    }
    // Every log column a receipt fills, including operator, date and unit price. It has no ORDER
    // BY, so the expected lists follow the order in which the rows come back.
    QStringList log()
    {
        return s.rows(QStringLiteral("SELECT seq_id, store_id, '[' || store_place || ']', dev_state, dev_count, "
                                     "opration_type, opration_time, opration_name, dev_dj FROM bp_dev_opration_log"));
    }

private slots:
    // QTest runs this after every test function and every data row, so no session carries over
    // between them.
    void cleanup() { s.end(); }

    // Material and warehouse made in their sheets; two receipts average in the stock list;
    // another material's first receipt keeps its 2.50 in the list and the log; the log
    // rows carry today and the operator; a second 入库 on the same line writes nothing.
    void road()
    {
        // Started without seed rows, so the materials and the warehouse must be created through
        // their own windows first.
        QVERIFY(s.start());
        auto *m = s.open_from_menu<w_sbss_wljbxx>("m_2", "w_sbss_wljbxx");
        QVERIFY(m);
        // Each name is typed into the sheet's last row after the command, so the second name does
        // not overwrite the first.
        for (const QString &name : {QStringLiteral("水泥"), QStringLiteral("螺纹钢")}) {
            InventorySession::command("m_com1");
            InventorySession::type_into(m->dw_1, m->dw_1->row_count(), QStringLiteral("dev_name"), name);
        }
        InventorySession::command("m_com3");
        auto *wh = s.open_from_menu<w_sj_ckwh>("m_3", "w_sj_ckwh");
        QVERIFY(wh);
        InventorySession::click(wh->cb_1);
        InventorySession::type_into(wh->dw_1, 1, QStringLiteral("store_id"), QStringLiteral("01"));
        InventorySession::type_into(wh->dw_1, 1, QStringLiteral("store_name"), QStringLiteral("一号库"));
        InventorySession::click(wh->cb_4);
        // The warehouse window must confirm its save before the stock-in sheet can offer 一号库 as a
        // choice.
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});

        w_sbss_rk *w = stock_in();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("物料入库"));
        // From here the box checks expect only messages from the receipts that follow, not the
        // earlier save confirmation.
        s.answer({});
        prepare(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("10"), QStringLiteral("5"));
        QCOMPARE(InventorySession::shown(w->dw_2, 1, QStringLiteral("seq_id")), QStringLiteral("水泥"));
        // The operator is filled into the line without being typed, and the log rows below expect
        // the same name.
        QCOMPARE(w->dw_2->get_item_string(1, QStringLiteral("opration_name")), QStringLiteral("张工"));
        InventorySession::click(w->cb_1);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|已入库")});
        // A successful receipt clears the line, which is why prepare must click the material again
        // for each receipt.
        QCOMPARE(w->dw_2->row_count(), 0);
        prepare(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("30"), QStringLiteral("6"));
        InventorySession::click(w->cb_1);
        prepare(w, QStringLiteral("螺纹钢"), QStringLiteral("一号库"), QStringLiteral("8"), QStringLiteral("2.50"));
        QCOMPARE(InventorySession::shown(w->dw_2, 1, QStringLiteral("dev_dj")), QStringLiteral("2.50"));
        InventorySession::click(w->cb_1);
        // One 已入库 per receipt, three in all.
        QCOMPARE(s.box_texts().size(), 3);
        // Pressed again: the line is gone, nothing is received twice.
        s.answer({});
        InventorySession::click(w->cb_1);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|请首先选择要入库的物料")});

        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // Two receipts of material 1 average by quantity: 10 × 5 + 30 × 6 = 230 over 40 units
        // gives 5.75. Material 2's single receipt keeps its typed 2.50.
        QCOMPARE(stock(), (QStringList{QStringLiteral("1/01/40/5.75/良好/[]"), QStringLiteral("2/01/8/2.50/良好/[]")}));
        // Each receipt writes its own log row with the price as typed, rather than the running
        // average, shown with two places.
        QCOMPARE(log(), (QStringList{QStringLiteral("1/01/[]/-/10/入库/%1/张工/5.00").arg(today),
                                     QStringLiteral("1/01/[]/-/30/入库/%1/张工/6.00").arg(today),
                                     QStringLiteral("2/01/[]/-/8/入库/%1/张工/2.50").arg(today)}));

        auto *list = s.open_from_menu<w_sbss_kctj>("m_8", "w_sbss_kctj");
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("库存统计"));
        QCOMPARE(list->dw_1->row_count(), 2);
        // Rows are found by material id, so the check does not assume an order in the list.
        const int cement = InventorySession::row_of(list->dw_1, QStringLiteral("seq_id"), QStringLiteral("1"));
        const int steel = InventorySession::row_of(list->dw_1, QStringLiteral("seq_id"), QStringLiteral("2"));
        QCOMPARE(InventorySession::shown(list->dw_1, cement, QStringLiteral("seq_id")), QStringLiteral("水泥"));
        QCOMPARE(InventorySession::shown(list->dw_1, cement, QStringLiteral("store_id")), QStringLiteral("一号库"));
        QCOMPARE(InventorySession::shown(list->dw_1, cement, QStringLiteral("dev_count")), QStringLiteral("40"));
        QCOMPARE(InventorySession::shown(list->dw_1, cement, QStringLiteral("bp_dev_store_dev_dj")), QStringLiteral("5.75"));
        QCOMPARE(InventorySession::shown(list->dw_1, steel, QStringLiteral("bp_dev_store_dev_dj")), QStringLiteral("2.50"));
        // A click highlights that line alone.
        InventorySession::click_cell(list->dw_1, cement, QStringLiteral("dev_count"));
        // The second click must move the highlight, not add to it.
        InventorySession::click_cell(list->dw_1, steel, QStringLiteral("dev_count"));
        QVERIFY(list->dw_1->is_selected(steel));
        QVERIFY(!list->dw_1->is_selected(cement));

        auto *q = s.open_from_menu<w_sbss_ywczcx>("m_7", "w_sbss_ywczcx");
        QVERIFY(q);
        // The query lists all three log rows, one per receipt.
        QCOMPARE(q->dw_1->row_count(), 3);
        const int r = InventorySession::row_of(q->dw_1, QStringLiteral("seq_id"), QStringLiteral("2"));
        QCOMPARE(InventorySession::shown(q->dw_1, r, QStringLiteral("seq_id")), QStringLiteral("螺纹钢"));
        QCOMPARE(InventorySession::shown(q->dw_1, r, QStringLiteral("bp_dev_opration_log_dev_dj")), QStringLiteral("2.50"));
        QCOMPARE(InventorySession::shown(q->dw_1, r, QStringLiteral("opration_type")), QStringLiteral("入库"));
        QCOMPARE(InventorySession::shown(q->dw_1, r, QStringLiteral("opration_name")), QStringLiteral("张工"));
        QCOMPARE(InventorySession::shown(q->dw_1, r, QStringLiteral("opration_time")), today);
    }

    // A negative quantity takes out; all of it leaves 0 at the old price.
    void negative_stock_in()
    {
        QStringList seedrows = seed();
        // An existing stock of 10 units at 5 in warehouse 01 is what the negative quantities draw
        // from.
        seedrows << QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES (1, '01', 10, 5)");
        QVERIFY(s.start(seedrows));
        w_sbss_rk *w = stock_in();
        QVERIFY(w);
        prepare(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("-4"), QStringLiteral("8"));
        InventorySession::click(w->cb_1);
        // The withdrawal is priced too: 10 × 5 − 4 × 8 = 18 over 6 units gives 3.00.
        QCOMPARE(stock(), QStringList{QStringLiteral("1/01/6/3.00/-/[]")});
        prepare(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("-6"), QStringLiteral("1"));
        InventorySession::click(w->cb_1);
        // Taking the last 6 leaves 0 units. With nothing to divide by, the price stays at 3.00
        // rather than being recomputed.
        QCOMPARE(stock(), QStringList{QStringLiteral("1/01/0/3.00/-/[]")});
        QCOMPARE(s.box_texts(), (QStringList{QStringLiteral("提示|已入库"), QStringLiteral("提示|已入库")}));
    }

    // Small receipts move the price, kept to 6 places: 100 @ 2.00 and 2 @ 2.50 are 205.00 for
    // 102, 2.009804 each, shown 2.01 in the stock list.
    void small_receipt_moves_the_price()
    {
        QVERIFY(s.start(seed()));
        w_sbss_rk *w = stock_in();
        QVERIFY(w);
        s.answer({});
        prepare(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("100"), QStringLiteral("2.00"));
        InventorySession::click(w->cb_1);
        prepare(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("2"), QStringLiteral("2.50"));
        InventorySession::click(w->cb_1);
        QCOMPARE(s.box_texts(), (QStringList{QStringLiteral("提示|已入库"), QStringLiteral("提示|已入库")}));
        // Stored with six places, 205 / 102 = 2.0098039… becomes 2.009804.
        QCOMPARE(stock(), QStringList{QStringLiteral("1/01/102/2.009804/良好/[]")});
        auto *list = s.open_from_menu<w_sbss_kctj>("m_8", "w_sbss_kctj");
        QVERIFY(list);
        // Only the display rounds to two places, and the stored six places are left as they are.
        QCOMPARE(InventorySession::shown(list->dw_1, 1, QStringLiteral("bp_dev_store_dev_dj")), QStringLiteral("2.01"));
    }

    // The stock list shows a stock price with 2 places, rounded half up from its decimal
    // value, also where the double holds a little less (2.675 is 2.67499999… as a double).
    void shown_price_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Each value rounds half up at the third decimal, and the minus sign rounds away from zero
        // as well.
        QTest::newRow("1.025") << "1.025" << "1.03";
        QTest::newRow("2.675") << "2.675" << "2.68";
        QTest::newRow("0.125") << "0.125" << "0.13";
        QTest::newRow("1.004999") << "1.004999" << "1.00";
        QTest::newRow("-2.675") << "-2.675" << "-2.68";
        // The carry from rounding adds a digit to the integer part.
        QTest::newRow("99999999.995") << "99999999.995" << "100000000.00";
    }
    void shown_price()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QStringList seedrows = seed();
        // The stored text is spliced into the SQL as a numeric literal, so the row holds the
        // double that SQLite parses from it.
        seedrows << QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES (1, '01', 10, %1)")
                        .arg(stored);
        QVERIFY(s.start(seedrows));
        auto *list = s.open_from_menu<w_sbss_kctj>("m_8", "w_sbss_kctj");
        QVERIFY(list);
        QCOMPARE(InventorySession::shown(list->dw_1, 1, QStringLiteral("bp_dev_store_dev_dj")), shown);
    }

    // Each refusal says why, writes neither log nor stock, and keeps the line as typed.
    void refusals_data()
    {
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        // Every row seeds 10 units of material 1 at 5 in warehouse 01, and the messages quote
        // those figures.
        QTest::newRow("no warehouse") << "" << "5" << "8" << "提示|请选择入库的库房";
        QTest::newRow("no quantity") << "一号库" << "" << "8" << "提示|请填写物料入库数量";
        QTest::newRow("quantity 0") << "一号库" << "0" << "8" << "提示|请填写物料入库数量";
        QTest::newRow("more taken out than held") << "一号库" << "-11" << "8" << "提示|“水泥”在该仓库的库存数量只有 10，不能减少 11。";
        // Warehouse 02 holds no stock of material 1, so even −1 is more than is held.
        QTest::newRow("taken out of another warehouse") << "二号库" << "-1" << "8" << "提示|“水泥”在该仓库的库存数量只有 0，不能减少 1。";
        QTest::newRow("warehouse deleted since listing") << "二号库 gone" << "5" << "8" << "提示|仓库“02”已不存在（可能已在别处删除），不能入库。";
        // 10 @ 1e308 onto 10 @ 5.00 would average to inf: the cell refuses it as it is typed.
        QTest::newRow("price 1e308") << "一号库" << "10" << "1e308" << "提示|单价超出范围：绝对值须小于 1,000,000,000,000。";
        // 100000000 is refused, showing that the bound is exclusive.
        QTest::newRow("price at the bound") << "一号库" << "10" << "100000000" << "提示|单价超出范围：绝对值须小于 100,000,000。";
        QTest::newRow("negative price") << "一号库" << "10" << "-0.01" << "提示|单价不能为负数";
        // Taking 9 at 99999999 from 10 at 5 leaves 50 − 899999991 = −899999941 for 1 unit. Its
        // absolute value exceeds the column's range even though the typed price itself is
        // accepted.
        QTest::newRow("average beyond the column") << "一号库" << "-9" << "99999999"
                                                   << "提示|“水泥”的库存单价超出范围：绝对值须小于 100,000,000。";
    }
    void refusals()
    {
        QFETCH(QString, warehouse);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QStringList seedrows = seed();
        seedrows << QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES (1, '01', 10, 5)");
        QVERIFY(s.start(seedrows));
        w_sbss_rk *w = stock_in();
        QVERIFY(w);
        const QStringList before = stock();
        // Another copy deletes a warehouse that holds nothing after the sheet listed it.
        const bool gone = warehouse.endsWith(QLatin1String(" gone"));
        if (gone)
            warehouse.chop(5);
        prepare(w, QStringLiteral("水泥"), warehouse, quantity, price);
        // The delete happens after the warehouse was picked in the cell, so the check must happen
        // when cb_1 is clicked.
        if (gone)
            QVERIFY(sqlca.exec(QStringLiteral("DELETE FROM bp_store_info WHERE store_id = '02'")));
        // A price its cell cannot hold is refused as it is typed, and again as 入库 takes it.
        const bool refused_as_typed = !s.box_texts().isEmpty();
        if (refused_as_typed)
            QCOMPARE(s.box_texts(), QStringList{message});
        s.answer({});
        InventorySession::click(w->cb_1);
        if (refused_as_typed)
            QCOMPARE(s.box_texts(), QStringList{message});
        else
            QCOMPARE(s.box_texts(), QStringList{message});
        // Stock is compared with its own snapshot taken before anything was typed, so nothing may
        // have changed.
        QCOMPARE(stock(), before);
        QCOMPARE(log(), QStringList());
        QCOMPARE(w->dw_2->row_count(), 1);
        // The line stays with the quantity exactly as typed, so the user can correct it and try
        // again.
        QCOMPARE(w->dw_2->get_item_string(1, QStringLiteral("dev_count")), quantity);
    }

    // The database refuses the receipt after the log row was written: neither stays, and
    // "已入库" is not said.
    void failure_keeps_nothing()
    {
        QVERIFY(s.start(seed()));
        // A TEMP trigger lives only on this connection. It aborts every insert into bp_dev_store
        // with its own message, which the error box must carry.
        QVERIFY(sqlca.exec(QStringLiteral("CREATE TEMP TRIGGER no_stock BEFORE INSERT ON bp_dev_store "
                                          "BEGIN SELECT RAISE(ABORT, '库存表只读'); END")));
        w_sbss_rk *w = stock_in();
        QVERIFY(w);
        prepare(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("5"), QStringLiteral("1"));
        s.answer({});
        InventorySession::click(w->cb_1);
        QCOMPARE(s.box_texts().size(), 1);
        QVERIFY2(s.box_texts().at(0).startsWith(QStringLiteral("错误|")) && s.box_texts().at(0).contains(QStringLiteral("库存表只读")),
                 qPrintable(s.box_texts().at(0)));
        QCOMPARE(log(), QStringList());
        // The log row written before the stock insert must be gone too, so the two writes succeed
        // or fail together.
        QCOMPARE(stock(), QStringList());
        // The line is kept after the failure, as with a refusal.
        QCOMPARE(w->dw_2->row_count(), 1);
    }

    void nothing_clicked()
    {
        QVERIFY(s.start(seed()));
        w_sbss_rk *w = stock_in();
        QVERIFY(w);
        // Clicked before any material is chosen, so there is no line to receive.
        InventorySession::click(w->cb_1);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|请首先选择要入库的物料")});
        QCOMPARE(log(), QStringList());
    }

    // 查询 narrows the materials by part of the name, a quote taken as typed.
    void material_query()
    {
        QStringList seedrows = seed();
        // The doubled quote stores a single apostrophe. Material 4 has a NULL name.
        seedrows << QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (3, 'O''Brien 钢管'), (4, NULL)");
        QVERIFY(s.start(seedrows));
        w_sbss_rk *w = stock_in();
        QVERIFY(w);
        QCOMPARE(w->dw_1->row_count(), 3);   // a material without a name is never listed
        w->sle_1->setText(QStringLiteral("钢"));
        InventorySession::click(w->cb_2);
        // The match is on part of the name, and the list keeps seq_id order.
        QCOMPARE(InventorySession::column(w->dw_1, QStringLiteral("dev_name")),
                 (QStringList{QStringLiteral("螺纹钢"), QStringLiteral("O'Brien 钢管")}));
        // The apostrophe in the filter must match literally and raise no error box.
        w->sle_1->setText(QStringLiteral("O'B"));
        InventorySession::click(w->cb_2);
        QCOMPARE(InventorySession::column(w->dw_1, QStringLiteral("dev_name")), QStringList{QStringLiteral("O'Brien 钢管")});
        QCOMPARE(s.box_texts(), QStringList());
    }

    // Quantities past 16 bits are carried whole.
    void large_quantity()
    {
        QVERIFY(s.start(seed()));
        w_sbss_rk *w = stock_in();
        QVERIFY(w);
        // 40000 is beyond the 16-bit signed range.
        prepare(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("40000"), QStringLiteral("1"));
        InventorySession::click(w->cb_1);
        prepare(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("40000"), QStringLiteral("2"));
        InventorySession::click(w->cb_1);
        // 40000 × 1 + 40000 × 2 = 120000 over 80000 units gives 1.50, and the count is kept whole.
        QCOMPARE(stock(), QStringList{QStringLiteral("1/01/80000/1.50/良好/[]")});
    }
};

TUVO_TEST(TestStockIn);
#include "tst_stock_in.moc"
