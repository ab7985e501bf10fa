/*
 * Tests two maintenance windows: w_sbss_wljbxx over bp_dev_info, opened through m_2, and w_sj_ckwh
 * over bp_store_info, opened through m_3. materials and warehouses start a session with the given
 * seed and open their window, returning nullptr if either step fails. The material slots drive
 * toolbar commands m_com1, m_com2 and m_com3 through InventorySession::command; the warehouse
 * slots click cb_1 to cb_5. Before a step that may raise message boxes, s.answer is given the
 * replies for them; afterwards s.box_texts gives what was shown and s.rows gives what the database
 * holds, one '/'-joined string per row.
 */
#include "inventory_fixture.h"
#include "test_registry.h"
#include "w_sbss_wljbxx.h"
#include "w_sj_ckwh.h"

#include <QPushButton>

// The materials master and the warehouses, kept in their sheets: what is made, and what a
// material or warehouse still named by other rows is refused.
class TestMaterialsWarehouses : public QObject {
    Q_OBJECT

    InventorySession s;

    // The seed statements run when the session starts, before the window opens.
    w_sbss_wljbxx *materials(const QStringList &seed = {})
    {
        if (!s.start(seed))
            return nullptr;
        return s.open_from_menu<w_sbss_wljbxx>("m_2", "w_sbss_wljbxx");
    }
    w_sj_ckwh *warehouses(const QStringList &seed = {})
    {
        if (!s.start(seed))
            return nullptr;
        return s.open_from_menu<w_sj_ckwh>("m_3", "w_sj_ckwh");
    }

private slots:
    void cleanup() { s.end(); }

    // Added through the toolbar, typed, saved: the database numbers it.
    void material_made_in_its_sheet()
    {
        w_sbss_wljbxx *w = materials();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("物料基本信息维护"));
        // m_com1 leaves one new, empty row in the list.
        InventorySession::command("m_com1");
        QCOMPARE(w->dw_1->row_count(), 1);
        InventorySession::type_into(w->dw_1, 1, QStringLiteral("dev_name"), QStringLiteral("水泥"));
        InventorySession::type_into(w->dw_1, 1, QStringLiteral("dev_type"), QStringLiteral("P.O 42.5"));
        InventorySession::type_into(w->dw_1, 1, QStringLiteral("dev_factory"), QStringLiteral("海螺"));
        InventorySession::type_into(w->dw_1, 1, QStringLiteral("dev_unit"), QStringLiteral("吨"));
        // No replies are given: the save is expected to ask nothing and only report its result.
        s.answer({});
        InventorySession::command("m_com3");
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        // seq_id was never typed; the database assigns 1, and the list shows that number after the
        // save.
        QCOMPARE(s.rows(QStringLiteral("SELECT seq_id, dev_name, dev_type, dev_factory, dev_unit FROM bp_dev_info")),
                 QStringList{QStringLiteral("1/水泥/P.O 42.5/海螺/吨")});
        QCOMPARE(w->dw_1->get_item_string(1, QStringLiteral("seq_id")), QStringLiteral("1"));
        // Saved: closing asks nothing.
        s.answer({});
        // Nothing is unsaved, so the close succeeds without a question.
        QVERIFY(close_window(QStringLiteral("w_sbss_wljbxx")));
        testkit::settle();
        QCOMPARE(s.box_texts(), QStringList());
    }

    // A material that rows still name stays, whatever table names it; one nobody names goes.
    void material_delete_data()
    {
        QTest::addColumn<QString>("naming");
        QTest::addColumn<bool>("deleted");
        // Each refusal row makes one table name material 1 (水泥); the last row names only material
        // 2, so 水泥 is free to go.
        QTest::newRow("stock") << "INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES (1, '01', 0, 1)" << false;
        QTest::newRow("log") << "INSERT INTO bp_dev_opration_log (seq_id, store_id, dev_count, opration_type) VALUES (1, '01', 3, '入库')" << false;
        QTest::newRow("issued") << "INSERT INTO xmwl (xmbh, xybh, seq_id, dev_count, dev_dj) VALUES ('P', 'C', 1, 0, 1)" << false;
        QTest::newRow("queued return") << "INSERT INTO xmwlfk (xmbh, xybh, seq_id, dev_count, dev_dj) VALUES ('P', 'C', 1, 1, 1)" << false;
        QTest::newRow("named by none") << "INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES (2, '01', 1, 1)" << true;
    }
    void material_delete()
    {
        QFETCH(QString, naming);
        QFETCH(bool, deleted);
        w_sbss_wljbxx *w = materials({QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥'), (2, '沙子')"),
                                      naming});
        QVERIFY(w);
        const int r = InventorySession::row_of(w->dw_1, QStringLiteral("dev_name"), QStringLiteral("水泥"));
        QVERIFY(r > 0);
        InventorySession::click_cell(w->dw_1, r, QStringLiteral("dev_name"));
        // Two replies of 1, for the boxes raised by the delete command and by the save.
        s.answer({1, 1});
        InventorySession::command("m_com2");
        // Whether the material is still named is checked at the save: on refusal both rows are
        // back in the list and the table is unchanged.
        InventorySession::command("m_com3");
        const QStringList left = s.rows(QStringLiteral("SELECT dev_name FROM bp_dev_info ORDER BY seq_id"));
        if (deleted) {
            QCOMPARE(left, QStringList{QStringLiteral("沙子")});
            QVERIFY(s.box_texts().contains(QStringLiteral("提示|成功保存")));
        } else {
            QCOMPARE(left, (QStringList{QStringLiteral("水泥"), QStringLiteral("沙子")}));
            QCOMPARE(w->dw_1->row_count(), 2);
            QCOMPARE(s.box_texts().size(), 2);   // the toolbar's question, then the refusal
            // The refusal names the material in quotes.
            QVERIFY2(s.box_texts().at(1).startsWith(QStringLiteral("提示|物料“水泥”")), qPrintable(s.box_texts().join('\n')));
        }
    }

    // Deleted in the list while unused, then received on another sheet: the save refuses,
    // and so does the save offered on closing, which keeps the sheet open.
    void material_in_use_by_the_time_of_the_save()
    {
        w_sbss_wljbxx *w = materials({QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥')")});
        QVERIFY(w);
        InventorySession::click_cell(w->dw_1, 1, QStringLiteral("dev_name"));
        s.answer({1, 1});
        InventorySession::command("m_com2");
        // Nothing names the material yet, so the list lets the row go.
        QCOMPARE(w->dw_1->row_count(), 0);
        // Another writer adds a stock row for material 1 between the delete and the save.
        QVERIFY(sqlca.exec(QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES (1, '01', 5, 1)")));
        s.answer({});
        InventorySession::command("m_com3");
        QCOMPARE(s.box_texts().size(), 1);
        // The save's only box is the refusal, which contains 不能删除.
        QVERIFY(s.box_texts().at(0).contains(QStringLiteral("不能删除")));
        // Reply 1 to the close question saves first; that save is refused again, so the close
        // returns false and the window stays open.
        s.answer({1});
        QVERIFY(!close_window(QStringLiteral("w_sbss_wljbxx")));
        testkit::settle();
        QVERIFY(window_ref(QStringLiteral("w_sbss_wljbxx")));
        QCOMPARE(s.box_texts().size(), 2);   // the close question, then the refusal
        QCOMPARE(s.box_texts().at(0), QStringLiteral("注意|数据已经被修改，是否存盘？"));
        QVERIFY2(s.box_texts().at(1).startsWith(QStringLiteral("提示|物料“水泥”")), qPrintable(s.box_texts().join('\n')));
        // The material row is still in the table after both refusals.
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM bp_dev_info")), QStringList{QStringLiteral("1")});
    }

    void warehouse_made_in_its_sheet()
    {
        w_sj_ckwh *w = warehouses();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("仓库信息维护"));
        // cb_1 adds a row, and cb_4 saves without any message.
        InventorySession::click(w->cb_1);
        QCOMPARE(w->dw_1->row_count(), 1);
        InventorySession::type_into(w->dw_1, 1, QStringLiteral("store_id"), QStringLiteral("01"));
        InventorySession::type_into(w->dw_1, 1, QStringLiteral("store_name"), QStringLiteral("一号库"));
        s.answer({});
        InventorySession::click(w->cb_4);
        // A successful save says nothing.
        QCOMPARE(s.box_texts(), QStringList());
        QCOMPARE(s.rows(QStringLiteral("SELECT store_id, store_name FROM bp_store_info")),
                 QStringList{QStringLiteral("01/一号库")});
        // 拆除仓库 deletes without a question; 放弃操作 brings the row back.
        InventorySession::click_cell(w->dw_1, 1, QStringLiteral("store_name"));
        // After the selecting click, cb_2 removes the row at once; cb_3 then brings back the saved
        // row.
        InventorySession::click(w->cb_2);
        QCOMPARE(w->dw_1->row_count(), 0);
        InventorySession::click(w->cb_3);
        QCOMPARE(w->dw_1->row_count(), 1);
        QCOMPARE(s.box_texts(), QStringList());
        // Nothing is left unsaved, so cb_5 closes the window without a question.
        InventorySession::click(w->cb_5);
        QVERIFY(!window_ref(QStringLiteral("w_sj_ckwh")));
    }

    // Each refusal says why and writes nothing. Warehouses 01 (holds stock), 02 (named by a
    // log row) and 03 (named by nothing).
    void warehouse_refusals_data()
    {
        // Steps are separated by '|' and their fields by ':': add:number:name, renumber:old:new,
        // delete:number.
        QTest::addColumn<QString>("action");   // what the user does before 保存操作
        QTest::addColumn<QString>("message");  // "" when the save goes through
        // A number made only of blanks is refused like a missing one.
        QTest::newRow("empty number") << "add:   :新库" << "仓库编号不能为空";
        QTest::newRow("no number") << "add::新库" << "仓库编号不能为空";
        QTest::newRow("used number") << "add:03:新库" << "仓库编号“03”已被使用";
        // Two unsaved rows with the same number are caught against each other, not only against
        // saved rows.
        QTest::newRow("two new rows, one number") << "add:04:甲|add:04:乙" << "仓库编号“04”已被使用";
        QTest::newRow("renumber one with stock") << "renumber:01:09" << "不能更改编号";
        QTest::newRow("renumber one in the log") << "renumber:02:09" << "不能更改编号";
        QTest::newRow("delete one with stock") << "delete:01" << "不能拆除";
        QTest::newRow("delete one in the log") << "delete:02" << "不能拆除";
        // 03 is named by nothing, so it can be renumbered or deleted, and the save says nothing.
        QTest::newRow("renumber one named by none") << "renumber:03:09" << "";
        QTest::newRow("delete one named by none") << "delete:03" << "";
        QTest::newRow("new number") << "add:04:新库" << "";
    }
    void warehouse_refusals()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        // 01 holds stock, 02 is named by a log row, and 03 is named by nothing.
        w_sj_ckwh *w = warehouses({QStringLiteral("INSERT INTO bp_store_info VALUES ('01', '一号库'), ('02', '二号库'), ('03', '三号库')"),
                                   QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES (1, '01', 5, 1)"),
                                   QStringLiteral("INSERT INTO bp_dev_opration_log (seq_id, store_id, dev_count, opration_type) VALUES (1, '02', 5, '入库')")});
        QVERIFY(w);
        const QString all = QStringLiteral("SELECT store_id, store_name FROM bp_store_info ORDER BY store_id");
        const QStringList before = s.rows(all);
        // No replies: each path either saves silently or shows a single 提示.
        s.answer({});
        bool refused_at_once = false;
        for (const QString &step : action.split(QLatin1Char('|'))) {
            const QStringList p = step.split(QLatin1Char(':'));
            if (p[0] == QLatin1String("add")) {
                InventorySession::click(w->cb_1);
                // The new row goes last, so row_count is its row number.
                const int r = w->dw_1->row_count();
                InventorySession::type_into(w->dw_1, r, QStringLiteral("store_id"), p[1]);
                InventorySession::type_into(w->dw_1, r, QStringLiteral("store_name"), p[2]);
            } else if (p[0] == QLatin1String("renumber")) {
                // The row is found by its current number, and that number is then overtyped.
                InventorySession::type_into(w->dw_1, InventorySession::row_of(w->dw_1, QStringLiteral("store_id"), p[1]),
                                            QStringLiteral("store_id"), p[2]);
            } else {
                InventorySession::click_cell(w->dw_1, InventorySession::row_of(w->dw_1, QStringLiteral("store_id"), p[1]),
                                             QStringLiteral("store_name"));
                const int rows = w->dw_1->row_count();
                InventorySession::click(w->cb_2);
                // A warehouse in use is refused at once and stays in the list.
                refused_at_once = w->dw_1->row_count() == rows;
            }
        }
        // Otherwise the check happens in the save.
        if (!refused_at_once)
            InventorySession::click(w->cb_4);
        if (message.isEmpty()) {
            QCOMPARE(s.box_texts(), QStringList());
            // A change that went through must leave the table different from before.
            QVERIFY(s.rows(all) != before);
            return;
        }
        // Exactly one box: a 提示 holding the expected message, with the table unchanged.
        QCOMPARE(s.box_texts().size(), 1);
        QVERIFY2(s.box_texts().at(0).startsWith(QStringLiteral("提示|")) && s.box_texts().at(0).contains(message),
                 qPrintable(s.box_texts().at(0)));
        QCOMPARE(s.rows(all), before);
    }

    // A number the database already holds (another sheet added it since the retrieve): the
    // save's warning, and nothing written.
    void warehouse_number_taken_meanwhile()
    {
        w_sj_ckwh *w = warehouses();
        QVERIFY(w);
        // Added straight to the database after the sheet's retrieve, so the list does not show it
        // and only the database rejects the duplicate.
        QVERIFY(sqlca.exec(QStringLiteral("INSERT INTO bp_store_info VALUES ('01', '一号库')")));
        InventorySession::click(w->cb_1);
        InventorySession::type_into(w->dw_1, 1, QStringLiteral("store_id"), QStringLiteral("01"));
        InventorySession::type_into(w->dw_1, 1, QStringLiteral("store_name"), QStringLiteral("别的库"));
        s.answer({});
        InventorySession::click(w->cb_4);
        QCOMPARE(s.box_texts().size(), 1);
        // This path reports a 警告 from the save itself, not a 提示.
        QVERIFY(s.box_texts().at(0).startsWith(QStringLiteral("警告|存储失败! ,请检查输入的关键数据是否正确")));
        QCOMPARE(s.rows(QStringLiteral("SELECT store_name FROM bp_store_info")), QStringList{QStringLiteral("一号库")});
        // The typed row stays, to be mended.
        QCOMPARE(w->dw_1->row_count(), 1);
        // The refused row stays with its typed name, so it can be corrected and saved again.
        QCOMPARE(w->dw_1->get_item_string(1, QStringLiteral("store_name")), QStringLiteral("别的库"));
    }
};

TUVO_TEST(TestMaterialsWarehouses);
#include "tst_materials_warehouses.moc"
