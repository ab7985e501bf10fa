/*
 * Tests StockFilterBar opened on a ListControl that shows dw_bjkc_ck, over a small set of seeded
 * warehouses, materials and stock rows. open_bar seeds the database, builds a sheet that holds the
 * list and the bar, and opens the bar on the list. Each slot then picks a warehouse or types a
 * name, presses cb_6 through press_query, and compares listed(), the shown rows as sorted
 * "seq_id@store_id" keys. cleanup deletes the sheet and ends the session after every slot, so each
 * slot starts from a fresh database and a fresh sheet.
 */
#include "inventory_fixture.h"
#include "stock_filter_bar.h"
#include "test_registry.h"

// The stock filter bar over `dw_bjkc_ck` on a sheet of its own: what each field selects.
class TestFilterBar : public QObject {
    Q_OBJECT

    InventorySession s;
    // Parent of dw_1 and bar, so deleting it in cleanup destroys both of them as well.
    QWidget *sheet = nullptr;
    ListControl *dw_1 = nullptr;
    StockFilterBar *bar = nullptr;

    // Warehouses 01 一号库, 02 一号库东 (contains the first's name), 03 钢材库; a stock row of
    // warehouse 09 (deleted) and one of material 9 (deleted) are never listed.
    bool open_bar(const QStringList &extra = {})
    {
        // Material 3 is written with a doubled quote so the stored name holds one quote, and
        // material 4 has a blank at each end; the last insert gives material 2 a second stock row,
        // in warehouse 01 and with a place, while the others leave store_place out.
        QStringList seed{
            QStringLiteral("INSERT INTO bp_store_info VALUES ('03', '钢材库'), ('01', '一号库'), ('02', '一号库东')"),
            QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥'), (2, '螺纹钢'), "
                           "(3, 'O''Brien 钢管'), (4, ' 沙子 ')"),
            QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES "
                           "(1, '01', 10, 5), (2, '02', 20, 4.5), (3, '03', 30, 8), (4, '01', 5, 1), "
                           "(1, '09', 1, 1), (9, '01', 1, 1)"),
            QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, store_place, dev_count, dev_dj) "
                           "VALUES (2, '01', '东区A架', 7, 4)")};
        // Extra statements are appended after the fixture's, so they run last.
        seed += extra;
        // On a failed start nothing is built and the caller's QVERIFY fails.
        if (!s.start(seed))
            return false;
        sheet = new QWidget;
        sheet->resize(1000, 500);
        dw_1 = new ListControl(sheet);
        dw_1->set_dataobject(QStringLiteral("dw_bjkc_ck"));
        dw_1->setGeometry(0, 40, 1000, 400);
        bar = new StockFilterBar(sheet);
        bar->open(dw_1);
        sheet->show();
        // Lets queued work finish, so the list is filled and visibility is settled before a slot
        // reads them.
        testkit::settle();
        return true;
    }
    QStringList listed() const
    {
        QStringList out;
        // List rows are numbered from 1 to row_count inclusive.
        for (int r = 1; r <= dw_1->row_count(); ++r)
            out << dw_1->get_item_string(r, QStringLiteral("seq_id")) + QLatin1Char('@')
                       + dw_1->get_item_string(r, QStringLiteral("store_id"));
        // Sorted, so list order does not matter: rows shown as 2@02 then 1@01 give {"1@01",
        // "2@02"}.
        out.sort();
        return out;
    }
    void press_query() { InventorySession::click(bar->cb_6); }

private slots:
    void cleanup()
    {
        delete sheet;
        sheet = nullptr;
        // The widgets are deleted before the session ends.
        s.end();
    }

    // Open lists every stock row whose warehouse and material exist, the place-less ones
    // included; 查询 with nothing picked or typed lists the same rows.
    void open_and_empty_query_list_all()
    {
        QVERIFY(open_bar());
        // Of the seven seeded stock rows, 1@09 and 9@01 are left out because warehouse 09 and
        // material 9 do not exist; 2@01, which has a place, is listed.
        const QStringList all{QStringLiteral("1@01"), QStringLiteral("2@01"), QStringLiteral("2@02"),
                              QStringLiteral("3@03"), QStringLiteral("4@01")};
        QCOMPARE(listed(), all);
        QCOMPARE(bar->ddlb_1->currentText(), QString());
        press_query();
        QCOMPARE(listed(), all);
        // With nothing picked or typed, each of the three patterns is "%%": empty text between two
        // wildcards, which matches every row.
        QCOMPARE(bar->patterns(), (QVariantList{QStringLiteral("%%"), QStringLiteral("%%"), QStringLiteral("%%")}));
        // Names and prices as the list shows them.
        const int r = dw_1->find(QStringLiteral("seq_id = 2 and store_id = '02'"), 1, dw_1->row_count());
        QCOMPARE(InventorySession::shown(dw_1, r, QStringLiteral("seq_id")), QStringLiteral("螺纹钢"));
        QCOMPARE(InventorySession::shown(dw_1, r, QStringLiteral("store_id")), QStringLiteral("一号库东"));
        // The stored price 4.5 is shown with two decimals.
        QCOMPARE(InventorySession::shown(dw_1, r, QStringLiteral("bp_dev_store_dev_dj")), QStringLiteral("4.50"));
    }

    void warehouses_sorted_nothing_picked()
    {
        QVERIFY(open_bar());
        QStringList names;
        for (int i = 0; i < bar->ddlb_1->count(); ++i)
            names << bar->ddlb_1->itemText(i);
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
        // Three seeded warehouses give three entries, and none has been picked yet.
        QCOMPARE(names.size(), 3);
        QVERIFY(!bar->st_2->isVisible());
        QVERIFY(!bar->sle_1->isVisible());
        QVERIFY(!bar->dw_3->isVisible());
    }

    void query_data()
    {
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("rows");
        // Warehouse 02 is listed as well, because its name 一号库东 contains the picked name 一号库.
        QTest::newRow("warehouse, and the one containing its name")
            << "一号库" << "" << QStringList{"1@01", "2@01", "2@02", "4@01"};
        QTest::newRow("warehouse alone") << "钢材库" << "" << QStringList{"3@03"};
        QTest::newRow("name part") << "" << "钢" << QStringList{"2@01", "2@02", "3@03"};
        // The typed quote does not break the query, and it matches O'Brien 钢管.
        QTest::newRow("name with a quote") << "" << "O'B" << QStringList{"3@03"};
        // A typed % works as a wildcard, so every row matches.
        QTest::newRow("percent lists all") << "" << "%" << QStringList{"1@01", "2@01", "2@02", "3@03", "4@01"};
        // _ stands for exactly one character: 水_ matches 水泥 but not 螺纹钢.
        QTest::newRow("underscore is a wildcard") << "" << "水_" << QStringList{"1@01"};
        // Typed blanks are not trimmed, so " 沙子 " matches the name stored with its blanks, and "水泥
        // " matches nothing.
        QTest::newRow("blanks kept") << "" << " 沙子 " << QStringList{"4@01"};
        QTest::newRow("blank not in the name") << "" << "水泥 " << QStringList{};
        QTest::newRow("no such name") << "" << "不存在" << QStringList{};
        // Both filters must hold: 螺纹钢 appears in warehouses 01 and 02, and both of those match
        // 一号库.
        QTest::newRow("both") << "一号库" << "螺纹" << QStringList{"2@01", "2@02"};
    }
    void query()
    {
        QFETCH(QString, warehouse);
        QFETCH(QString, name);
        QFETCH(QStringList, rows);
        QVERIFY(open_bar());
        // An empty warehouse value leaves the picker untouched.
        if (!warehouse.isEmpty())
            InventorySession::pick(bar->ddlb_1, warehouse);
        bar->sle_2->setText(name);
        press_query();
        QCOMPARE(listed(), rows);
    }

    // Warehouses are read at open only.
    void warehouse_added_later_is_not_offered()
    {
        QVERIFY(open_bar());
        // Inserted straight into the database after open, bypassing the bar.
        QVERIFY(sqlca.exec(QStringLiteral("INSERT INTO bp_store_info VALUES ('04', '新库')")));
        press_query();
        // Even after a query, the new warehouse is not an entry.
        QCOMPARE(bar->ddlb_1->findText(QStringLiteral("新库")), -1);
    }

    void no_warehouse_defined()
    {
        // Starting with no seed leaves the warehouse table empty.
        QVERIFY(s.start());
        sheet = new QWidget;
        dw_1 = new ListControl(sheet);
        dw_1->set_dataobject(QStringLiteral("dw_bjkc_ck"));
        bar = new StockFilterBar(sheet);
        // With no warehouses, open returns 0, the picker stays empty, and the first pattern is
        // still "%%".
        QCOMPARE(bar->open(dw_1), 0);
        QCOMPARE(bar->ddlb_1->count(), 0);
        QCOMPARE(bar->patterns().value(0), QVariant(QStringLiteral("%%")));
    }
};

TUVO_TEST(TestFilterBar);
#include "tst_filter_bar.moc"
