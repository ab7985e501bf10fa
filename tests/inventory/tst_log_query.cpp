/*
 * Tests the w_sbss_ywczcx window, opened through menu entry m_7, against eight seeded log rows,
 * each one identified by its dev_count. open seeds the database and opens the window; listed
 * returns the sorted counts of the rows in dw_1; type clears a field and types into it. query is
 * data-driven: it sets the two pickers, the material and handler fields and the two date fields,
 * clicks cb_6, and then checks that no message box appeared and which counts are listed.
 */
#include "inventory_fixture.h"
#include "test_registry.h"
#include "w_sbss_ywczcx.h"

#include <QPushButton>

// The stock-operation query over fixture rows of every kind: what each field selects.
class TestLogQuery : public QObject {
    Q_OBJECT

    InventorySession s;
    w_sbss_ywczcx *w = nullptr;

    // One log row per kind, numbered by its count: 1 入库 (01, no place), 2 出库 (02, place
    // 东区), 3 返库 ("0", place a), 4 调拨 (01), 5 出库采购入库 (02, aa), 6 销售出库 (01, aa),
    // 7 入库 of the material with a quote in its name (03), 8 入库 of a deleted material.
    bool open()
    {
        // Row 3's store_id "0" names no warehouse, and row 8's material 9 is missing from
        // bp_dev_info, so count 8 is never expected.
        const QStringList seed{
            QStringLiteral("INSERT INTO bp_store_info VALUES ('01', '一号库'), ('02', '一号库东'), ('03', '钢材库')"),
            QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥'), (2, '螺纹钢'), (3, 'O''Brien 钢管')"),
            QStringLiteral(
                "INSERT INTO bp_dev_opration_log (seq_id, store_id, store_place, dev_state, dev_count, opration_type, "
                "opration_time, opration_name, dev_dj) VALUES "
                "(1, '01', '', NULL, 1, '入库', '2026-11-01', '张工', 5), "
                "(1, '02', '东区', '良好', 2, '出库', '2026-11-05', '李四', 5), "
                "(2, '0', 'a', '良好', 3, '返库', '2026-11-10', '张工', 4), "
                "(2, '01', '', '良好', 4, '调拨', '2026-11-15', '王五', 4), "
                "(1, '02', 'aa', NULL, 5, '出库采购入库', '2026-11-20', '张工', 6), "
                "(2, '01', 'aa', NULL, 6, '销售出库', '2026-11-30', '李四', 7), "
                "(3, '03', '', NULL, 7, '入库', '2026-12-01', '张工', 8), "
                "(9, '01', '', NULL, 8, '入库', '2026-12-01', '张工', 8)")};
        if (!s.start(seed))
            return false;
        // open_from_menu gives nullptr when the window does not open, which makes open return
        // false.
        w = s.open_from_menu<w_sbss_ywczcx>("m_7", "w_sbss_ywczcx");
        return w != nullptr;
    }
    // The counts listed, sorted.
    QList<int> listed() const
    {
        QList<int> out;
        for (int r = 1; r <= w->dw_1->row_count(); ++r)
            out << w->dw_1->get_item_string(r, QStringLiteral("dev_count")).toInt();
        // Sorted so the comparison ignores list order.
        std::sort(out.begin(), out.end());
        return out;
    }
    static void type(QLineEdit *e, const QString &text)
    {
        // Focus, select all, then delete, so the field's old text is replaced; an empty text
        // simply leaves the field cleared.
        e->setFocus();
        e->selectAll();
        e->del();
        InventorySession::type_text(e, text);
    }

private slots:
    void cleanup()
    {
        w = nullptr;
        s.end();
    }

    // Open and an empty 查询 list the same rows: every kind, the return's included.
    void open_lists_all()
    {
        QVERIFY(open());
        QCOMPARE(w->windowTitle(), QStringLiteral("业务处理查询"));
        // Count 8 is absent because its material does not exist; count 3 is present even though
        // its warehouse does not exist.
        const QList<int> all{1, 2, 3, 4, 5, 6, 7};
        QCOMPARE(listed(), all);
        InventorySession::click(w->cb_6);
        QCOMPARE(listed(), all);
        // ddlb_2 offers two kinds, 入库 first, and nothing is picked at open.
        QCOMPARE(w->ddlb_2->count(), 2);
        QCOMPARE(w->ddlb_2->itemText(0), QStringLiteral("入库"));
        QCOMPARE(w->ddlb_2->currentText(), QString());
        // Neither the open nor the empty query raised a message box.
        QCOMPARE(s.box_texts(), QStringList());
        // The return's warehouse names no warehouse: it shows as it is stored.
        const int r = w->dw_1->find(QStringLiteral("dev_count = 3"), 1, w->dw_1->row_count());
        // The log row for count 3 shows its stored warehouse "0" unchanged, next to the material
        // name 螺纹钢.
        QCOMPARE(InventorySession::shown(w->dw_1, r, QStringLiteral("store_id")), QStringLiteral("0"));
        QCOMPARE(InventorySession::shown(w->dw_1, r, QStringLiteral("seq_id")), QStringLiteral("螺纹钢"));
    }

    void query_data()
    {
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QList<int>>("rows");
        // 入库 takes counts 1 and 7 plus 5 (出库采购入库); 出库 takes 2 plus 6 (销售出库) but not 5; the 返库 and
        // 调拨 rows fall under neither.
        QTest::newRow("入库 takes purchase stock-ins") << "" << "" << "" << "入库" << "" << "" << QList<int>{1, 5, 7};
        QTest::newRow("出库 takes sales stock-outs") << "" << "" << "" << "出库" << "" << "" << QList<int>{2, 6};
        // Warehouse 02's name contains 一号库, so rows from 01 and 02 are listed; count 3, with
        // warehouse "0", is not.
        QTest::newRow("warehouse, and the one containing its name") << "一号库" << "" << "" << "" << "" << "" << QList<int>{1, 2, 4, 5, 6};
        QTest::newRow("warehouse alone") << "钢材库" << "" << "" << "" << "" << "" << QList<int>{7};
        // 钢 is contained in 螺纹钢 (counts 3, 4 and 6) and in O'Brien 钢管 (count 7).
        QTest::newRow("material part") << "" << "钢" << "" << "" << "" << "" << QList<int>{3, 4, 6, 7};
        QTest::newRow("material with a quote") << "" << "O'B" << "" << "" << "" << "" << QList<int>{7};
        QTest::newRow("handler") << "" << "" << "李" << "" << "" << "" << QList<int>{2, 6};
        // The rows on both bound days, counts 2 and 5, are included.
        QTest::newRow("both bounds inclusive") << "" << "" << "" << "" << "2026-11-05" << "2026-11-20" << QList<int>{2, 3, 4, 5};
        QTest::newRow("one day") << "" << "" << "" << "" << "2026-11-30" << "2026-11-30" << QList<int>{6};
        QTest::newRow("from only") << "" << "" << "" << "" << "2026-11-30" << "" << QList<int>{6, 7};
        QTest::newRow("to only") << "" << "" << "" << "" << "" << "2026-11-01" << QList<int>{1};
        // A from-date later than the to-date lists nothing and raises no message.
        QTest::newRow("bounds crossed") << "" << "" << "" << "" << "2026-11-20" << "2026-11-05" << QList<int>{};
        // All the filters are ANDed: warehouse 01 or 02, 水泥, handler containing 张, and kind 入库
        // within the range leave counts 1 and 5.
        QTest::newRow("all together") << "一号库" << "水泥" << "张" << "入库" << "2026-11-01" << "2026-11-20" << QList<int>{1, 5};
    }
    void query()
    {
        QFETCH(QString, warehouse);
        QFETCH(QString, material);
        QFETCH(QString, handler);
        QFETCH(QString, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QList<int>, rows);
        QVERIFY(open());
        if (!warehouse.isEmpty())
            InventorySession::pick(w->ddlb_1, warehouse);
        if (!kind.isEmpty())
            InventorySession::pick(w->ddlb_2, kind);
        type(w->sle_2, material);
        type(w->sle_3, handler);
        // The dashes are stripped so that eight digits are typed, as not_a_date does; an empty
        // bound just clears the field.
        type(w->em_1, from.remove(QLatin1Char('-')));
        type(w->em_2, to.remove(QLatin1Char('-')));
        InventorySession::click(w->cb_6);
        QCOMPARE(s.box_texts(), QStringList());
        QCOMPARE(listed(), rows);
    }

    void not_a_date()
    {
        QVERIFY(open());
        // Month 13 makes this no date: one 提示 box, and the seven rows listed at open stay.
        type(w->em_1, QStringLiteral("20261340"));
        InventorySession::click(w->cb_6);
        QCOMPARE(s.box_texts().size(), 1);
        QVERIFY(s.box_texts().at(0).startsWith(QStringLiteral("提示|")));
        QCOMPARE(listed().size(), 7);
    }

    // A retrieve the database refuses is said, not shown as an empty list.
    void failed_retrieve_is_reported()
    {
        QVERIFY(open());
        // Renaming the table makes the next retrieve fail; the session is ended in cleanup.
        QVERIFY(sqlca.exec(QStringLiteral("ALTER TABLE bp_dev_opration_log RENAME TO kept_aside")));
        InventorySession::click(w->cb_6);
        QCOMPARE(s.box_texts().size(), 1);
        QVERIFY2(s.box_texts().at(0).startsWith(QStringLiteral("错误|")), qPrintable(s.box_texts().at(0)));
    }
};

TUVO_TEST(TestLogQuery);
#include "tst_log_query.moc"
