/*
 * Tests stock movements through their windows: w_sbss_rk (m_4), w_sbss_ck (m_5), w_gcgl (m_ywbl),
 * w_sbss_wlfk (m_wlfk) and w_sbss_wldb (m_wldb). base seeds two warehouses, two materials and two
 * project and contract pairs, and stock_row builds one more bp_dev_store insert. stock, log,
 * issued and queue read back the four tables a movement writes, in a fixed order, and all joins
 * them into one snapshot so a slot can prove nothing was written. The helpers pick the project and
 * contract, pick a target warehouse, find a stock line and type quantities; each slot then clicks
 * cb_10 and compares the message boxes and the tables.
 */
#include "inventory_fixture.h"
#include "stock_filter_bar.h"
#include "target_warehouse_list.h"
#include "test_registry.h"
#include "w_gcgl.h"
#include "w_sbss_ck.h"
#include "w_sbss_rk.h"
#include "w_sbss_wldb.h"
#include "w_sbss_wlfk.h"

#include <QTabWidget>

// Stock-out to a contract, the return from a project and the transfer, through their sheets:
// the rows they write, the prices they carry, and the refusals that write nothing.
class TestMovements : public QObject {
    Q_OBJECT

    InventorySession s;

    // Warehouses W1 (01) and W2 (02); materials 水泥 (1) and 螺纹钢 (2); project P (number
    // "P-01") with contract C ("C-01"), and project "甲项目编号:乙" (number "X-9") with
    // contract "合同乙" ("C-9").
    static QStringList base()
    {
        // The second project's name holds the label "项目编号:" that the picker entries use; this
        // checks that numbers are taken from the data, not parsed out of the entry text.
        return {QStringLiteral("INSERT INTO bp_store_info VALUES ('01', 'W1'), ('02', 'W2')"),
                QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥'), (2, '螺纹钢')"),
                QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('P-01', 'P'), ('X-9', '甲项目编号:乙')"),
                QStringLiteral("INSERT INTO xyxx (xybh, xymc, je, xmbh) VALUES ('C-01', 'C', 1000, 'P-01'), "
                               "('C-9', '合同乙', 10, 'X-9')")};
    }
    // The price is passed as text and inserted verbatim, so stock_row(1, "01", 10, "5") gives
    // VALUES (1, '01', 10, 5, '良好'), and a literal such as 1e999 reaches the database unchanged.
    static QString stock_row(int seq_id, const char *store, int count, const char *price)
    {
        return QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj, dev_state) "
                              "VALUES (%1, '%2', %3, %4, '良好')")
            .arg(seq_id)
            .arg(QLatin1String(store))
            .arg(count)
            .arg(QLatin1String(price));
    }
    QStringList stock()
    {
        // Ordered by material, then warehouse, so the expected lists have a stable order.
        return s.rows(QStringLiteral("SELECT seq_id, store_id, dev_count, dev_dj FROM bp_dev_store ORDER BY seq_id, store_id"));
    }
    QStringList log()
    {
        // rowid order is the order in which the rows were written.
        return s.rows(QStringLiteral("SELECT seq_id, store_id, store_place, dev_state, dev_count, opration_type, "
                                     "opration_time, opration_name, dev_dj FROM bp_dev_opration_log ORDER BY rowid"));
    }
    QStringList issued()
    {
        return s.rows(QStringLiteral("SELECT xmbh, xybh, seq_id, dev_count, dev_dj FROM xmwl ORDER BY id"));
    }
    QStringList queue()
    {
        return s.rows(QStringLiteral("SELECT id, seq_id, dev_count, dev_dj FROM xmwlfk ORDER BY id"));
    }
    // Everything a movement could have written.
    QStringList all() { return stock() + log() + issued() + queue(); }

    // The stock list row of material `seq_id` in warehouse `store`.
    static int stock_line(ListControl *list, int seq_id, const char *store)
    {
        // Returns the row of that pair, searched over all rows from 1 to row_count; a result of 0
        // or less means not found.
        return list->find(QStringLiteral("seq_id = %1 and store_id = '%2'").arg(seq_id).arg(QLatin1String(store)), 1,
                          list->row_count());
    }
    static void type_quantity(ListControl *list, int row, const QString &column, qint64 quantity)
    {
        // On failure QVERIFY records it and returns from this helper only, so nothing is typed,
        // while the calling slot goes on.
        QVERIFY(row > 0);
        InventorySession::type_into(list, row, column, QString::number(quantity));
    }
    // Picks project and contract by the entries' texts.
    static void pick_contract(w_sbss_ck *w, const QString &project, const QString &contract)
    {
        // An entry is matched by the name followed by six blanks, so "P" does not match a longer
        // name that starts with P; the first match is picked.
        for (int i = 0; i < w->ddlb_2->count(); ++i)
            if (w->ddlb_2->itemText(i).startsWith(project + QStringLiteral("      "))) {
                InventorySession::pick(w->ddlb_2, w->ddlb_2->itemText(i));
                break;
            }
        // Picking a project must show the contract picker.
        QVERIFY(!w->ddlb_3->isHidden());
        // There is no break here, so if several entries match, the last one is picked.
        for (int i = 0; i < w->ddlb_3->count(); ++i)
            if (w->ddlb_3->itemText(i).startsWith(contract + QStringLiteral("      ")))
                InventorySession::pick(w->ddlb_3, w->ddlb_3->itemText(i));
        // Index 0 does not count as a picked contract.
        QVERIFY(w->ddlb_3->currentIndex() > 0);
    }
    // A click on a warehouse of a target list.
    static void pick_target(TargetWarehouseList *list, const char *store)
    {
        const int r = InventorySession::row_of(list, QStringLiteral("store_id"), QLatin1String(store));
        QVERIFY(r > 0);
        // Clicking the store_name cell makes that warehouse the target.
        InventorySession::click_cell(list, r, QStringLiteral("store_name"));
    }

private slots:
    void cleanup() { s.end(); }

    // Stock-in, issue to P/C, hand back on the project's materials page, return into W2.
    void chain()
    {
        QVERIFY(s.start(base()));
        // Taken before any movement; log rows are expected to carry this day as their operation
        // time.
        const QString today = QDate::currentDate().toString(Qt::ISODate);

        auto *rk = s.open_from_menu<w_sbss_rk>("m_4", "w_sbss_rk");
        QVERIFY(rk);
        // Stock-in: 水泥 picked in dw_1, then 10 at price 5 into W1 in dw_2, saved with cb_1.
        InventorySession::click_cell(rk->dw_1, InventorySession::row_of(rk->dw_1, QStringLiteral("dev_name"), QStringLiteral("水泥")),
                                     QStringLiteral("dev_name"));
        InventorySession::pick_in_cell(rk->dw_2, 1, QStringLiteral("store_id"), QStringLiteral("W1"));
        InventorySession::type_into(rk->dw_2, 1, QStringLiteral("dev_count"), QStringLiteral("10"));
        InventorySession::type_into(rk->dw_2, 1, QStringLiteral("dev_dj"), QStringLiteral("5"));
        InventorySession::click(rk->cb_1);

        auto *ck = s.open_from_menu<w_sbss_ck>("m_5", "w_sbss_ck");
        QVERIFY(ck);
        pick_contract(ck, QStringLiteral("P"), QStringLiteral("C"));
        // Issues 4 of the 10 in warehouse 01 to contract C of project P.
        type_quantity(ck->dw_1, stock_line(ck->dw_1, 1, "01"), QStringLiteral("bp_dev_store_dev_num"), 4);
        s.answer({});
        InventorySession::click(ck->cb_10);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|出库完成")});
        // The stock list shows 10 − 4 = 6 immediately after the issue.
        QCOMPARE(InventorySession::shown(ck->dw_1, stock_line(ck->dw_1, 1, "01"), QStringLiteral("dev_count")), QStringLiteral("6"));

        // The project window's materials page shows the issue and hands 1 back.
        auto *g = s.open_from_menu<w_gcgl>("m_ywbl", "w_gcgl");
        QVERIFY(g);
        // Selects project P-01, its first contract, and then the materials page, which lists the
        // issue of 4 at price 5.
        InventorySession::click_cell(g->dw_2, InventorySession::row_of(g->dw_2, QStringLiteral("xmbh"), QStringLiteral("P-01")),
                                     QStringLiteral("xmmc"));
        InventorySession::click_cell(g->dw_7, 1, QStringLiteral("xymc"));
        g->tab_1->setCurrentWidget(g->tabpage_3);
        testkit::settle();
        QCOMPARE(g->dw_5->row_count(), 1);
        QCOMPARE(InventorySession::shown(g->dw_5, 1, QStringLiteral("dev_count")), QStringLiteral("4"));
        QCOMPARE(InventorySession::shown(g->dw_5, 1, QStringLiteral("dev_dj")), QStringLiteral("5.00"));
        // Hands 1 back through xmwl_dev_num and cb_13, which queues it for the return window.
        InventorySession::type_into(g->dw_5, 1, QStringLiteral("xmwl_dev_num"), QStringLiteral("1"));
        InventorySession::click(g->cb_13);

        auto *fk = s.open_from_menu<w_sbss_wlfk>("m_wlfk", "w_sbss_wlfk");
        QVERIFY(fk);
        // The queue holds one row, which shows project P by name.
        QCOMPARE(fk->dw_1->row_count(), 1);
        QCOMPARE(InventorySession::shown(fk->dw_1, 1, QStringLiteral("xmxx_xmmc")), QStringLiteral("P"));
        type_quantity(fk->dw_1, 1, QStringLiteral("dev_num"), 1);
        pick_target(fk->dw_6, "02");
        s.answer({});
        InventorySession::click(fk->cb_10);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|返库完成")});
        // The typed return quantity is cleared after the return.
        QVERIFY(fk->dw_1->store()->is_null(1, QStringLiteral("dev_num")));

        // 6 stay in 01 and the returned 1 lands in 02 at the issue price 5; the contract keeps 4 −
        // 1 = 3, and the queue row stays with count 0.
        QCOMPARE(stock(), (QStringList{QStringLiteral("1/01/6/5.00"), QStringLiteral("1/02/1/5.00")}));
        QCOMPARE(issued(), QStringList{QStringLiteral("P-01/C-01/1/3/5.00")});
        QCOMPARE(s.rows(QStringLiteral("SELECT dev_count FROM xmwlfk")), QStringList{QStringLiteral("0")});
        // The stock-in's missing state reads "-"; the return row is logged with store_id "0" and
        // place "a".
        QCOMPARE(log(), (QStringList{QStringLiteral("1/01//-/10/入库/%1/张工/5.00").arg(today),
                                     QStringLiteral("1/01//良好/4/出库/%1/张工/5.00").arg(today),
                                     QStringLiteral("1/0/a/良好/1/返库/%1/张工/5.00").arg(today)}));
    }

    void transfer()
    {
        QStringList seed = base();
        // 10 at 5 in 01 and 10 at 7 in 02.
        seed << stock_row(1, "01", 10, "5") << stock_row(1, "02", 10, "7");
        QVERIFY(s.start(seed));
        auto *w = s.open_from_menu<w_sbss_wldb>("m_wldb", "w_sbss_wldb");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("物料出库"));
        pick_target(w->dw_6, "02");
        type_quantity(w->dw_1, stock_line(w->dw_1, 1, "01"), QStringLiteral("bp_dev_store_dev_num"), 4);
        s.answer({});
        InventorySession::click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|调拨完成")});
        // The target's price becomes the weighted mean: (10 × 7 + 4 × 5) / 14 = 90 / 14 = 6.428571
        // to six places.
        QCOMPARE(stock(), (QStringList{QStringLiteral("1/01/6/5.00"), QStringLiteral("1/02/14/6.428571")}));
        // The rest: the source row at 0 goes.
        type_quantity(w->dw_1, stock_line(w->dw_1, 1, "01"), QStringLiteral("bp_dev_store_dev_num"), 6);
        InventorySession::click(w->cb_10);
        QCOMPARE(stock(), QStringList{QStringLiteral("1/02/20/6.00")});
        QCOMPARE(w->dw_1->row_count(), 1);
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // Both transfers are logged with the source warehouse 01 and the source price 5.
        QCOMPARE(log(), (QStringList{QStringLiteral("1/01//良好/4/调拨/%1/张工/5.00").arg(today),
                                     QStringLiteral("1/01//良好/6/调拨/%1/张工/5.00").arg(today)}));
    }

    // The whole count issued: the row goes; more than held: the row stays, below 0, listed.
    void stock_out_counts()
    {
        QStringList seed = base();
        // Material 1 in 01 is issued in full and goes; 7 of the 3 held for 2@01 leaves −4; the 0
        // typed for 2@02 changes nothing and writes no issue line.
        seed << stock_row(1, "01", 5, "2") << stock_row(2, "01", 3, "8.5") << stock_row(2, "02", 1, "1");
        QVERIFY(s.start(seed));
        auto *w = s.open_from_menu<w_sbss_ck>("m_5", "w_sbss_ck");
        QVERIFY(w);
        pick_contract(w, QStringLiteral("P"), QStringLiteral("C"));
        type_quantity(w->dw_1, stock_line(w->dw_1, 1, "01"), QStringLiteral("bp_dev_store_dev_num"), 5);
        type_quantity(w->dw_1, stock_line(w->dw_1, 2, "01"), QStringLiteral("bp_dev_store_dev_num"), 7);
        type_quantity(w->dw_1, stock_line(w->dw_1, 2, "02"), QStringLiteral("bp_dev_store_dev_num"), 0);
        InventorySession::click(w->cb_10);
        QCOMPARE(stock(), (QStringList{QStringLiteral("2/01/-4/8.50"), QStringLiteral("2/02/1/1.00")}));
        QCOMPARE(issued(), (QStringList{QStringLiteral("P-01/C-01/1/5/2.00"), QStringLiteral("P-01/C-01/2/7/8.50")}));
        // The row at −4 stays in the list, so two rows remain.
        QCOMPARE(w->dw_1->row_count(), 2);
        QCOMPARE(InventorySession::shown(w->dw_1, stock_line(w->dw_1, 2, "01"), QStringLiteral("dev_count")), QStringLiteral("-4"));
    }

    // The numbers come with the entries, whatever the names hold.
    void stock_out_to_a_project_whose_name_holds_the_label()
    {
        QStringList seed = base();
        seed << stock_row(1, "01", 5, "2");
        QVERIFY(s.start(seed));
        auto *w = s.open_from_menu<w_sbss_ck>("m_5", "w_sbss_ck");
        QVERIFY(w);
        QCOMPARE(w->ddlb_2->itemText(0), QStringLiteral("请选择需要物料的项目"));
        QVERIFY(w->ddlb_3->isHidden());
        // Project entries read "name      项目编号: number" and contract entries "name
        // 协议编号:number".
        QVERIFY(w->ddlb_2->findText(QStringLiteral("甲项目编号:乙      项目编号: X-9")) > 0);
        pick_contract(w, QStringLiteral("甲项目编号:乙"), QStringLiteral("合同乙"));
        QCOMPARE(w->ddlb_3->currentText(), QStringLiteral("合同乙      协议编号:C-9"));
        type_quantity(w->dw_1, 1, QStringLiteral("bp_dev_store_dev_num"), 2);
        InventorySession::click(w->cb_10);
        // The numbers X-9 and C-9 are the ones written, not text cut from the entry.
        QCOMPARE(issued(), QStringList{QStringLiteral("X-9/C-9/1/2/2.00")});
    }

    // The price is the stored one at the moment of the issue.
    void stock_out_takes_the_stored_price()
    {
        QStringList seed = base();
        seed << stock_row(1, "01", 5, "2");
        QVERIFY(s.start(seed));
        auto *w = s.open_from_menu<w_sbss_ck>("m_5", "w_sbss_ck");
        QVERIFY(w);
        // The price changes after the list was read; the issue and its log row both take 3.25.
        QVERIFY(sqlca.exec(QStringLiteral("UPDATE bp_dev_store SET dev_dj = 3.25")));
        pick_contract(w, QStringLiteral("P"), QStringLiteral("C"));
        type_quantity(w->dw_1, 1, QStringLiteral("bp_dev_store_dev_num"), 1);
        InventorySession::click(w->cb_10);
        QCOMPARE(issued(), QStringList{QStringLiteral("P-01/C-01/1/1/3.25")});
        QCOMPARE(s.rows(QStringLiteral("SELECT dev_dj FROM bp_dev_opration_log")), QStringList{QStringLiteral("3.25")});
    }

    // The database refuses the last statement of the second line: nothing of either line stays.
    void stock_out_failure_keeps_nothing()
    {
        QStringList seed = base();
        seed << stock_row(1, "01", 5, "2") << stock_row(2, "01", 3, "8.5");
        QVERIFY(s.start(seed));
        // The temporary trigger aborts the xmwl insert for material 2, the second line, so the
        // first line's writes must be undone as well.
        QVERIFY(sqlca.exec(QStringLiteral("CREATE TEMP TRIGGER no_steel BEFORE INSERT ON xmwl WHEN NEW.seq_id = 2 "
                                          "BEGIN SELECT RAISE(ABORT, '不能记录螺纹钢'); END")));
        auto *w = s.open_from_menu<w_sbss_ck>("m_5", "w_sbss_ck");
        QVERIFY(w);
        pick_contract(w, QStringLiteral("P"), QStringLiteral("C"));
        // The snapshot is taken after the pick, before any quantity is typed.
        const QStringList before = all();
        type_quantity(w->dw_1, stock_line(w->dw_1, 1, "01"), QStringLiteral("bp_dev_store_dev_num"), 5);
        type_quantity(w->dw_1, stock_line(w->dw_1, 2, "01"), QStringLiteral("bp_dev_store_dev_num"), 1);
        s.answer({});
        InventorySession::click(w->cb_10);
        QCOMPARE(s.box_texts().size(), 1);
        QVERIFY2(s.box_texts().at(0).startsWith(QStringLiteral("错误|")) && s.box_texts().at(0).contains(QStringLiteral("不能记录螺纹钢")),
                 qPrintable(s.box_texts().at(0)));
        QCOMPARE(all(), before);
        // The typed quantity survives the failure.
        QCOMPARE(w->dw_1->get_item_string(stock_line(w->dw_1, 1, "01"), QStringLiteral("bp_dev_store_dev_num")),
                 QStringLiteral("5"));
    }

    // Nothing typed: no project asked for; the rows at 0 go all the same.
    void stock_out_without_quantities()
    {
        QStringList seed = base();
        // No project is picked and no quantity typed, yet the row for material 1, at count 0, is
        // still deleted by the click.
        seed << stock_row(1, "01", 0, "2") << stock_row(2, "01", 3, "2");
        QVERIFY(s.start(seed));
        auto *w = s.open_from_menu<w_sbss_ck>("m_5", "w_sbss_ck");
        QVERIFY(w);
        InventorySession::click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|出库完成")});
        QCOMPARE(stock(), QStringList{QStringLiteral("2/01/3/2.00")});
    }

    // An issue takes the stock price as stored into the log and, rounded half up to its 2
    // places, into the contract's materials; the stock list shows it as the contract gets it.
    // A price no column can hold (left by an older program) is refused, nothing written.
    void issue_price_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("contract");
        // The contract price is rounded half up on the decimal digits: 2.675 becomes 2.68, 1.025
        // becomes 1.03 and 0.125 becomes 0.13, while 1.004999 stays 1.00.
        QTest::newRow("6 places") << "2.009804" << "2.01";
        QTest::newRow("2.675") << "2.675" << "2.68";
        QTest::newRow("1.025") << "1.025" << "1.03";
        QTest::newRow("0.125") << "0.125" << "0.13";
        QTest::newRow("1.004999") << "1.004999" << "1.00";
        // An empty contract price marks the refusal case: the stored price lies outside the range
        // that the message below states.
        QTest::newRow("inf") << "1e999" << "";
    }
    void issue_price()
    {
        QFETCH(QString, stored);
        QFETCH(QString, contract);
        QStringList seed = base();
        seed << stock_row(1, "01", 10, qPrintable(stored));
        QVERIFY(s.start(seed));
        auto *w = s.open_from_menu<w_sbss_ck>("m_5", "w_sbss_ck");
        QVERIFY(w);
        const int r = stock_line(w->dw_1, 1, "01");
        // The list's price is checked only in cases where a contract price is expected.
        if (!contract.isEmpty())
            QCOMPARE(InventorySession::shown(w->dw_1, r, QStringLiteral("bp_dev_store_dev_dj")), contract);
        pick_contract(w, QStringLiteral("P"), QStringLiteral("C"));
        type_quantity(w->dw_1, r, QStringLiteral("bp_dev_store_dev_num"), 3);
        s.answer({});
        // The snapshot is taken after all the picking and typing, so only the click could change
        // it.
        const QStringList before = all();
        InventorySession::click(w->cb_10);
        if (contract.isEmpty()) {
            QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|“水泥”的库存单价超出范围：绝对值须小于 1,000,000,000,000。")});
            QCOMPARE(all(), before);
            return;
        }
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|出库完成")});
        QCOMPARE(issued(), QStringList{QStringLiteral("P-01/C-01/1/3/") + contract});
        // The stock keeps its stored price text unrounded, with 10 − 3 = 7 left.
        QCOMPARE(stock(), QStringList{QStringLiteral("1/01/7/") + stored});
        QCOMPARE(log(), QStringList{QStringLiteral("1/01//良好/3/出库/%1/张工/%2")
                                        .arg(QDate::currentDate().toString(Qt::ISODate), stored)});
    }

    // Each refusal says why, writes nothing and keeps the typed quantities.
    void refusals_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("stock-out: no project") << "ck" << "" << "提示|请首先选择项目";
        QTest::newRow("stock-out: no contract") << "ck" << "project" << "提示|请首先选择协议";
        QTest::newRow("stock-out: row deleted since listing") << "ck" << "contract,delete" << "错误|";
        QTest::newRow("stock-out: contract deleted since picked") << "ck" << "contract,gone"
                                                                  << "提示|项目“P-01”的协议“C-01”已不存在";
        QTest::newRow("stock-out: project deleted since picked") << "ck" << "contract,orphaned"
                                                                 << "提示|项目“P-01”的协议“C-01”已不存在";
        QTest::newRow("transfer: no target") << "db" << "" << "提示|请首先选择物料要返回的仓库";
        QTest::newRow("transfer: target is the source") << "db" << "target01" << "提示|“水泥”已在所选的仓库中";
        QTest::newRow("transfer: above stock") << "db" << "target02,many" << "提示|“螺纹钢”的调拨数量 11 大于库存数量 10";
        QTest::newRow("transfer: row deleted since listing") << "db" << "target02,delete" << "错误|";
        QTest::newRow("transfer: target warehouse deleted since listing") << "db" << "target02,warehouse"
                                                                          << "提示|仓库“02”已不存在";
        QTest::newRow("return: no target") << "fk" << "" << "提示|请首先选择物料要返回的仓库";
        QTest::newRow("return: above queue") << "fk" << "target02,many" << "提示|“水泥”的返库数量 11 大于待返库数量 10";
        QTest::newRow("return: queue row deleted since listing") << "fk" << "target02,delete" << "错误|";
        QTest::newRow("return: target warehouse deleted since listing") << "fk" << "target02,warehouse"
                                                                        << "提示|仓库“02”已不存在";
    }
    void refusals()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QStringList seed = base();
        seed << stock_row(1, "01", 10, "5") << stock_row(2, "01", 10, "5")
             << QStringLiteral("INSERT INTO xmwlfk (id, xmbh, xybh, seq_id, optime, dev_count, dev_dj) VALUES "
                               "(1, 'P-01', 'C-01', 2, '2026-12-01', 10, 5), (2, 'P-01', 'C-01', 1, '2026-12-01', 10, 5)");
        QVERIFY(s.start(seed));
        const QStringList before = all();
        // 11 is over the 10 held in stock or queued; 2 is within it.
        const qint64 many = setup.contains(QLatin1String("many")) ? 11 : 2;
        ListControl *list = nullptr;
        QString column;
        QAbstractButton *go = nullptr;
        // setup is a comma-joined set of flags, each tested with contains.
        if (sheet == QLatin1String("ck")) {
            auto *w = s.open_from_menu<w_sbss_ck>("m_5", "w_sbss_ck");
            QVERIFY(w);
            if (setup.contains(QLatin1String("project")))
                InventorySession::pick(w->ddlb_2, w->ddlb_2->itemText(w->ddlb_2->findText(QStringLiteral("P      项目编号: P-01"))));
            if (setup.contains(QLatin1String("contract")))
                pick_contract(w, QStringLiteral("P"), QStringLiteral("C"));
            list = w->dw_1;
            column = QStringLiteral("bp_dev_store_dev_num");
            go = w->cb_10;
        } else if (sheet == QLatin1String("db")) {
            auto *w = s.open_from_menu<w_sbss_wldb>("m_wldb", "w_sbss_wldb");
            QVERIFY(w);
            if (setup.contains(QLatin1String("target01")))
                pick_target(w->dw_6, "01");
            if (setup.contains(QLatin1String("target02")))
                pick_target(w->dw_6, "02");
            list = w->dw_1;
            column = QStringLiteral("bp_dev_store_dev_num");
            go = w->cb_10;
        } else {
            auto *w = s.open_from_menu<w_sbss_wlfk>("m_wlfk", "w_sbss_wlfk");
            QVERIFY(w);
            if (setup.contains(QLatin1String("target02")))
                pick_target(w->dw_6, "02");
            list = w->dw_1;
            column = QStringLiteral("dev_num");
            go = w->cb_10;
        }
        // A line that would go through, then one that fails: all or nothing.
        const bool queue = sheet == QLatin1String("fk");
        // The line that can succeed comes first in the list and the failing line second, so any
        // write made for the first line must be undone.
        const int ok_row = queue ? InventorySession::row_of(list, QStringLiteral("id"), QStringLiteral("1"))
                                 : stock_line(list, 1, "01");
        const int bad_row = queue ? InventorySession::row_of(list, QStringLiteral("id"), QStringLiteral("2"))
                                  : stock_line(list, 2, "01");
        QVERIFY(ok_row > 0 && bad_row > ok_row);
        type_quantity(list, ok_row, column, 1);
        type_quantity(list, bad_row, column, many);
        // Deletes the failing line's row after the list was read.
        if (setup.contains(QLatin1String("delete")))
            QVERIFY(sqlca.exec(queue ? QStringLiteral("DELETE FROM xmwlfk WHERE id = 2")
                                     : QStringLiteral("DELETE FROM bp_dev_store WHERE seq_id = 2")));
        // Another copy deletes the contract (or its project) the pickers still offer.
        if (setup.contains(QLatin1String("orphaned")))
            QVERIFY(sqlca.exec(QStringLiteral("DELETE FROM xmxx WHERE xmbh = 'P-01'")));
        else if (setup.contains(QLatin1String("gone")))
            QVERIFY(sqlca.exec(QStringLiteral("DELETE FROM xyxx WHERE xybh = 'C-01'")));
        // Another copy deletes the target warehouse, still listed here, which holds nothing.
        if (setup.contains(QLatin1String("warehouse")))
            QVERIFY(sqlca.exec(QStringLiteral("DELETE FROM bp_store_info WHERE store_id = '02'")));
        // After the slot's own deletes, the expected state is the snapshot taken after them, not
        // the one from before.
        const QStringList expected =
            setup.contains(QLatin1String("delete")) || setup.contains(QLatin1String("warehouse")) ? all() : before;
        s.answer({});
        InventorySession::click(go);
        QCOMPARE(s.box_texts().size(), 1);
        QVERIFY2(s.box_texts().at(0).startsWith(message), qPrintable(s.box_texts().at(0)));
        QCOMPARE(all(), expected);
        // Both typed quantities are kept after the refusal.
        QCOMPARE(list->get_item_string(bad_row, column), QString::number(many));
        QCOMPARE(list->get_item_string(ok_row, column), QStringLiteral("1"));
    }

    // The target follows the current row, by keys as by the mouse.
    void target_follows_the_keys()
    {
        QStringList seed = base();
        seed << QStringLiteral("INSERT INTO bp_store_info VALUES ('03', 'W3')") << stock_row(1, "01", 10, "5");
        QVERIFY(s.start(seed));
        auto *w = s.open_from_menu<w_sbss_wldb>("m_wldb", "w_sbss_wldb");
        QVERIFY(w);
        // There is no target until one is picked, and the target list cannot be edited.
        QCOMPARE(w->dw_6->target(), QString());
        QVERIFY(w->dw_6->is_read_only());
        pick_target(w->dw_6, "02");
        QCOMPARE(w->dw_6->target(), QStringLiteral("02"));
        QAbstractItemView *v = InventorySession::view(w->dw_6);
        // Down moves the current row from 02 (row 2) to 03 (row 3); the selection and the target
        // follow it.
        QTest::keyClick(v, Qt::Key_Down);
        testkit::settle();
        QCOMPARE(w->dw_6->target(), QStringLiteral("03"));
        QVERIFY(w->dw_6->is_selected(3));
        QVERIFY(!w->dw_6->is_selected(2));
        type_quantity(w->dw_1, 1, QStringLiteral("bp_dev_store_dev_num"), 3);
        InventorySession::click(w->cb_10);
        // 3 move from 01 to 03 at price 5.
        QCOMPARE(stock(), (QStringList{QStringLiteral("1/01/7/5.00"), QStringLiteral("1/03/3/5.00")}));
    }

    // Queue rows whose project was deleted are still listed and received.
    void return_of_a_deleted_project()
    {
        QStringList seed = base();
        // Project GONE is not in xmxx, yet its queue row is listed and can be returned.
        seed << QStringLiteral("INSERT INTO xmwlfk (xmbh, xybh, seq_id, optime, dev_count, dev_dj) VALUES "
                               "('GONE', 'C', 2, '2026-12-01', 3, 4.5)");
        QVERIFY(s.start(seed));
        auto *w = s.open_from_menu<w_sbss_wlfk>("m_wlfk", "w_sbss_wlfk");
        QVERIFY(w);
        QCOMPARE(w->dw_1->row_count(), 1);
        pick_target(w->dw_6, "01");
        type_quantity(w->dw_1, 1, QStringLiteral("dev_num"), 3);
        InventorySession::click(w->cb_10);
        QCOMPARE(stock(), QStringList{QStringLiteral("2/01/3/4.50")});
        // The returned 3 land in 01 at price 4.5, and the queue row stays with count 0.
        QCOMPARE(queue(), QStringList{QStringLiteral("1/2/0/4.50")});
    }
};

TUVO_TEST(TestMovements);
#include "tst_movements.moc"
