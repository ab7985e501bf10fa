/*
 * Tests the project window's guards: saved project and contract numbers can no longer be edited, a
 * contract needs a number, a save the database rejects leaves the typed rows and pending deletions
 * in place, and 生成应收 (cb_23) makes a receivable only for a selected, saved contract. Each test
 * starts from the same seed and opens the window from the menu. A trigger in the seed makes any
 * save of a project named 坏 fail inside the database, while other names save normally.
 */
#include "gcgl_fixture.h"
#include "test_registry.h"

// What keeps the project window's data whole: saved numbers stay, a contract needs a
// number, a failed save keeps what was typed and removes nothing, and a receivable is made
// only for a saved contract.
class TestGcglGuards : public QObject {
    Q_OBJECT

    GcglSession s;

    static QStringList seed()
    {
        // P2 has a contract and a receivable of its own, so a deletion of P2 that goes through
        // shows as both of those rows going too.
        return {
            QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('P1', '一号项目')"),
            QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('P2', '二号项目')"),
            QStringLiteral("INSERT INTO xyxx (xmbh, xybh, xymc, je) VALUES ('P1', 'C1', '甲', 88.5)"),
            QStringLiteral("INSERT INTO xyxx (xmbh, xybh, xymc) VALUES ('P2', 'C1', '丙')"),
            QStringLiteral("INSERT INTO ystz (xmbh, xybh, sm) VALUES ('P2', 'C1', '二号的应收')"),
            // A name the database refuses, so that a save fails where the user works.
            QStringLiteral("CREATE TRIGGER refuse_bad BEFORE INSERT ON xmxx WHEN NEW.xmmc = '坏' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
        };
    }
    // The click lands on another column, so the row becomes current without the cell being edited.
    // The QVERIFY ends only this helper, not the calling test.
    void select(u_datawindow *list, const char *column, const char *value, const char *click)
    {
        const int row = GcglSession::find_row(list, QLatin1String(column), QLatin1String(value));
        QVERIFY(row > 0);
        GcglSession::click_cell(list, row, QLatin1String(click));
    }

private slots:
    void init()
    {
        QVERIFY(s.start(seed()));
        QVERIFY(s.open_from_menu());
    }
    void cleanup() { s.end(); }

    void saved_numbers_stay_data()
    {
        QTest::addColumn<bool>("project");
        QTest::newRow("project number") << true;
        QTest::newRow("contract number") << false;
    }
    void saved_numbers_stay()
    {
        QFETCH(bool, project);
        w_gcgl *w = s.w;
        select(w->dw_2, "xmbh", "P1", "xmmc");
        u_datawindow *list = project ? w->dw_2 : w->dw_7;
        const QString key = project ? QStringLiteral("xmbh") : QStringLiteral("xybh");
        const QString saved = project ? QStringLiteral("P1") : QStringLiteral("C1");
        const int row = GcglSession::find_row(list, key, saved);
        // The saved row's number cell takes no typing.
        GcglSession::click_cell(list, row, key);
        // If the cell could be edited, the click would leave a QLineEdit editor with focus, so no
        // such focus means the number is read-only.
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QCOMPARE(list->get_item_string(row, key), saved);

        // A new row's number is the user's to type until it is saved.
        s.click(project ? w->cb_1 : w->cb_20);
        // New rows are inserted at row 1, above the saved ones, which is why the typing goes to
        // row 1.
        GcglSession::type_into(list, 1, key, QStringLiteral("X9"));
        QCOMPARE(list->get_item_string(1, key), QStringLiteral("X9"));
        if (!project)
            GcglSession::type_into(list, 1, QStringLiteral("xymc"), QStringLiteral("新协议"));
        s.click(project ? w->cb_3 : w->cb_22);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        const int again = GcglSession::find_row(list, key, QStringLiteral("X9"));
        GcglSession::click_cell(list, again, key);
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    }

    void contract_without_number_is_refused()
    {
        w_gcgl *w = s.w;
        select(w->dw_2, "xmbh", "P1", "xmmc");
        s.click(w->cb_20);
        GcglSession::type_into(w->dw_7, 1, QStringLiteral("xymc"), QStringLiteral("无号协议"));
        s.answer({});
        s.click(w->cb_22);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|请输入协议编号")});
        // The unsaved row stays in the list and stays current (row 1), and the database still
        // holds only the two seeded contracts.
        QCOMPARE(w->dw_7->row_count(), 2);
        QCOMPARE(w->dw_7->get_row(), 1);
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM xyxx")), QStringList{"2"});
    }

    // The refused save keeps the typed rows and the deletion, removes no orphan; once
    // corrected, the same rows save and the clean-up follows.
    void failed_save_keeps_rows()
    {
        w_gcgl *w = s.w;
        select(w->dw_2, "xmbh", "P2", "xmmc");
        // P2 is deleted first, so the failed save carries both a deletion and a new row; the test
        // then shows that neither reaches the database.
        s.answer({1, 1});
        s.click(w->cb_2);
        s.answer({});
        s.click(w->cb_1);
        GcglSession::type_into(w->dw_2, 1, QStringLiteral("xmmc"), QStringLiteral("坏"));
        s.click(w->cb_3);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("警告|存储失败! ,请检查输入的关键数据是否正确\nrefused")});
        QCOMPARE(w->dw_2->row_count(), 2);
        QCOMPARE(w->dw_2->get_item_string(1, QStringLiteral("xmmc")), QStringLiteral("坏"));
        // The deletion is still pending and will go out with the next save; the list's two rows
        // are the new project and P1.
        QCOMPARE(w->dw_2->deleted_count(), 1);
        QCOMPARE(s.rows(QStringLiteral("SELECT xmbh FROM xmxx ORDER BY xmbh")), (QStringList{"P1", "P2"}));
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM xyxx WHERE xmbh = 'P2'")), QStringList{"1"});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM ystz")), QStringList{"1"});
        // A depth of 0 shows that the failed save did not leave an open unit of work behind for
        // the next save.
        QCOMPARE(sqlca.unit_depth(), 0);

        GcglSession::type_into(w->dw_2, 1, QStringLiteral("xmmc"), QStringLiteral("好"));
        s.answer({});
        s.click(w->cb_3);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        // Ordered by id, P2 is gone and the new project follows P1, and P2's contract and
        // receivable go with it.
        QCOMPARE(s.rows(QStringLiteral("SELECT xmmc FROM xmxx ORDER BY id")), (QStringList{"一号项目", "好"}));
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM xyxx WHERE xmbh = 'P2'")), QStringList{"0"});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM ystz")), QStringList{"0"});
    }

    void receivable_needs_a_saved_contract_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::newRow("no project") << "no project" << "提示|请首先选择项目";
        QTest::newRow("project without contracts") << "no contract" << "提示|请首先选择协议";
        QTest::newRow("contract not saved") << "unsaved" << "提示|请首先保存协议";
    }
    void receivable_needs_a_saved_contract()
    {
        QFETCH(QString, state);
        QFETCH(QString, message);
        w_gcgl *w = s.w;
        if (state == QLatin1String("no project")) {
            // Emptying the project list means no project is selected at all.
            w->dw_2->reset();
        } else if (state == QLatin1String("no contract")) {
            s.click(w->cb_1);   // a new project: the contract form is emptied
        } else {
            select(w->dw_2, "xmbh", "P1", "xmmc");
            s.click(w->cb_20);
            GcglSession::type_into(w->dw_7, 1, QStringLiteral("xybh"), QStringLiteral("C5"));
        }
        s.answer({});
        s.click(w->cb_23);
        QCOMPARE(s.box_texts(), QStringList{message});
        QCOMPARE(w->dw_1->row_count(), 0);
        // The only ystz row is the seeded one for P2, so no refused case has written a receivable.
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM ystz")), QStringList{"1"});
    }

    // The receivable takes the project number from its contract row, not from the project
    // list's current row.
    void receivable_keys_come_from_the_contract()
    {
        w_gcgl *w = s.w;
        select(w->dw_2, "xmbh", "P1", "xmmc");
        select(w->dw_7, "xybh", "C1", "xymc");
        // set_row moves only the project list's current row, not the contract selection, so the
        // two now point at different projects.
        w->dw_2->set_row(GcglSession::find_row(w->dw_2, QStringLiteral("xmbh"), QStringLiteral("P2")));
        s.click(w->cb_23);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        // The seeded receivable has a note (sm), so this filter selects only the new one, whose
        // amount comes from the contract, 88.5.
        QCOMPARE(s.rows(QStringLiteral("SELECT xmbh, xybh, ysje FROM ystz WHERE sm IS NULL")),
                 QStringList{"P1/C1/88.5"});
    }
};

TUVO_TEST(TestGcglGuards);
#include "tst_w_gcgl_guards.moc"
