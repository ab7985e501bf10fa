/*
 * Tests that ListStore's update turns buffer edits into DELETE, INSERT and UPDATE statements, and
 * checks the statements it previews, the table rows afterwards and the statuses left in the
 * buffers. Most tests go through open_store, which loads a dataobject, attaches the fixture's
 * transaction, records each previewed statement in m_sql and each database error in m_errors, and
 * retrieves the three fixture rows. init opens the database, clears both lists and answers every
 * message box with 1. round_trip is table driven: each row of round_trip_data gives an edit
 * lambda, the expected statements and the expected table rows.
 */
#include "dw_fixture.h"
#include "test_registry.h"

#include "db_failure.h"
#include "dialog_service.h"
#include "dw/list_store.h"

#include <functional>

using StoreEdit = std::function<void(ListStore &)>;
// Registering StoreEdit lets QTest::addColumn and QFETCH carry a lambda per data row.
Q_DECLARE_METATYPE(StoreEdit)


class TestListUpdate : public QObject {
    Q_OBJECT

    DwDatabase m_db;
    // Texts of dberror signals in arrival order; init clears it, so each test sees only its own
    // errors.
    QStringList m_errors;
    QStringList m_sql;   // "SQL | bind, bind" for each statement an update ran

    void open_store(ListStore &store, const QString &name = QStringLiteral("d_test_item"))
    {
        // set_dataobject must succeed before the transaction is attached and retrieve runs.
        QCOMPARE(store.set_dataobject(name), 1);
        store.set_trans_object(&m_db.sqlca);
        connect(&store, &ListStore::sql_preview, this,
                [this](const QString &sql, const QVariantList &binds) {
                    // Bind values are rendered as text, with null variants shown as "NULL", e.g.
                    // "DELETE FROM item WHERE code = ? | C".
                    QStringList b;
                    for (const QVariant &v : binds)
                        b << (v.isNull() ? QStringLiteral("NULL") : v.toString());
                    m_sql << sql + QStringLiteral(" | ") + b.join(QStringLiteral(", "));
                });
        connect(&store, &ListStore::dberror, this,
                [this](long, const QString &text, const QString &, ListBuffer, int, int *action) {
                    // Setting *action to 1 keeps the store from showing its own error box, as
                    // dberror_box_unless_suppressed checks; only the text is kept.
                    m_errors << text;
                    *action = 1;
                });
        QCOMPARE(store.retrieve(), 3);
    }

private slots:
    void init()
    {
        QVERIFY(m_db.open());
        m_errors.clear();
        m_sql.clear();
        set_message_box_responder([](const MessageBoxCall &) { return 1; });
    }
    // Clearing the responder keeps lambdas that capture a test's locals from outliving that test.
    void cleanup() { set_message_box_responder(nullptr); }

    void round_trip_data()
    {
        QTest::addColumn<StoreEdit>("edit");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QStringList>("table");

        // Rows as m_db.rows() reports them: fields joined by "|", with "-" for NULL.
        const QStringList untouched = {"1|A|甲|1|1.5|2026-12-01", "2|B|乙|2|2.5|2026-12-15",
                                       "3|C|-|3|3.25|2026-12-31"};
        QTest::newRow("new row without values is not written")
            << StoreEdit([](ListStore &s) {
                   // insert_row(0) appends, so the new row is row 4; with no values set it stays
                   // New and does not count as modified.
                   s.insert_row(0);
                   QCOMPARE(s.get_item_status(4, 0), ItemStatus::New);
                   QCOMPARE(s.modified_count(), 0);
               })
            << QStringList() << untouched;
        QTest::newRow("new-modified row: insert, amounts rounded half-up, date as ISO text")
            << StoreEdit([](ListStore &s) {
                   const int r = s.insert_row(0);
                   QCOMPARE(s.set_item(r, "code", "D"), 1);
                   // 1.005 is stored in binary just below 1.005, so the expected 1.01 shows the
                   // half-up rounding; columns never set bind NULL, and a null set on name still
                   // marks the row.
                   QCOMPARE(s.set_item(r, "price", 1.005), 1);
                   QCOMPARE(s.set_item(r, "rq", QDate(2027, 1, 2)), 1);
                   QCOMPARE(s.set_item(r, "name", QVariant()), 1);
                   QCOMPARE(s.get_item_status(r, 0), ItemStatus::NewModified);
               })
            << QStringList{"INSERT INTO item (code, name, qty, price, rq, kind) VALUES (?, ?, ?, ?, ?, ?)"
                           " | D, NULL, NULL, 1.01, 2027-01-02, NULL"}
            << (untouched + QStringList{"4|D|-|-|1.01|2027-01-02"});
        QTest::newRow("modified non-key column")
            << StoreEdit([](ListStore &s) { QCOMPARE(s.set_item(2, "name", "新"), 1); })
            << QStringList{"UPDATE item SET name = ? WHERE code = ? | 新, B"}
            << QStringList{"1|A|甲|1|1.5|2026-12-01", "2|B|新|2|2.5|2026-12-15",
                           "3|C|-|3|3.25|2026-12-31"};
        QTest::newRow("modified key finds the row by its original key")
            << StoreEdit([](ListStore &s) {
                   // Both changed columns go in one SET, while the WHERE clause still finds the
                   // row by its original code A.
                   QCOMPARE(s.set_item(1, "code", "Z"), 1);
                   QCOMPARE(s.set_item(1, "qty", 7), 1);
               })
            << QStringList{"UPDATE item SET code = ?, qty = ? WHERE code = ? | Z, 7, A"}
            << QStringList{"1|Z|甲|7|1.5|2026-12-01", "2|B|乙|2|2.5|2026-12-15",
                           "3|C|-|3|3.25|2026-12-31"};
        QTest::newRow("deleted row")
            << StoreEdit([](ListStore &s) { QCOMPARE(s.delete_row(3), 1); })
            << QStringList{"DELETE FROM item WHERE code = ? | C"}
            << untouched.mid(0, 2);
        QTest::newRow("deleted new row is never written")
            << StoreEdit([](ListStore &s) {
                   // A row inserted and deleted before any update never enters the delete buffer,
                   // so deleted_count stays 0 and nothing is written.
                   const int r = s.insert_row(1);
                   s.set_item(r, "code", "N");
                   QCOMPARE(s.delete_row(r), 1);
                   QCOMPARE(s.deleted_count(), 0);
               })
            << QStringList() << untouched;
        QTest::newRow("deletes first, then rows in buffer order")
            << StoreEdit([](ListStore &s) {
                   // insert_row(1) puts E first and shifts the others down. Expected order: the
                   // DELETE of C, then E's INSERT (buffer row 1), then B's UPDATE (buffer row 3).
                   // E's rq is bound as today's date although it was never set.
                   const int r = s.insert_row(1);
                   s.set_item(r, "code", "E");
                   s.set_item(3, "name", "丙");   // was row 2 before the insert
                   s.delete_row(4);               // C
               })
            << QStringList{"DELETE FROM item WHERE code = ? | C",
                           "INSERT INTO item (code, name, qty, price, rq, kind) VALUES (?, ?, ?, ?, ?, ?)"
                           " | E, NULL, NULL, NULL, " + QDate::currentDate().toString(Qt::ISODate) + ", NULL",
                           "UPDATE item SET name = ? WHERE code = ? | 丙, B"}
            << QStringList{"1|A|甲|1|1.5|2026-12-01", "2|B|丙|2|2.5|2026-12-15",
                           "4|E|-|-|-|" + QDate::currentDate().toString(Qt::ISODate)};
        QTest::newRow("a filtered-out changed row is written too")
            << StoreEdit([](ListStore &s) {
                   s.set_item(1, "name", "滤");
                   // The filter hides A, leaving one row filtered out, but its change is still
                   // written.
                   QCOMPARE(s.set_filter("code <> 'A'"), 1);
                   QCOMPARE(s.filter(), 1);
                   QCOMPARE(s.filtered_count(), 1);
               })
            << QStringList{"UPDATE item SET name = ? WHERE code = ? | 滤, A"}
            << QStringList{"1|A|滤|1|1.5|2026-12-01", "2|B|乙|2|2.5|2026-12-15",
                           "3|C|-|3|3.25|2026-12-31"};
    }
    void round_trip()
    {
        QFETCH(StoreEdit, edit);
        QFETCH(QStringList, statements);
        QFETCH(QStringList, table);
        ListStore store;
        open_store(store);
        edit(store);
        // A failing QCOMPARE inside the lambda returns only from the lambda, so the failure is
        // checked here before update runs.
        if (QTest::currentTestFailed())
            return;
        {
            // The unit of work surrounds update; finish reports success only if nothing inside
            // failed.
            UnitOfWork work(m_db.sqlca);
            QCOMPARE(store.update(), 1);
            QVERIFY(work.finish());
        }
        QCOMPARE(m_sql, statements);
        QCOMPARE(m_db.rows(), table);
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(store.modified_count(), 0);
        QCOMPARE(store.deleted_count(), 0);
        // After the reset every row is NotModified, except a New row that never got values.
        for (int r = 1; r <= store.row_count(); ++r)
            QVERIFY(store.get_item_status(r, 0) == ItemStatus::NotModified
                    || store.get_item_status(r, 0) == ItemStatus::New);
    }

    // A failing statement after a successful one: nothing of the update stays, in the
    // file or in the buffers, and the unit of work around it sees the failure.
    void failure_leaves_buffers_and_file_intact_data()
    {
        QTest::addColumn<bool>("in_unit");
        QTest::newRow("inside a unit of work") << true;
        QTest::newRow("outside any unit") << false;
    }
    void failure_leaves_buffers_and_file_intact()
    {
        QFETCH(bool, in_unit);
        ListStore store;
        open_store(store);
        const QStringList before = m_db.rows();
        QCOMPARE(store.delete_row(3), 1);
        // The DELETE of C runs first and succeeds, then this UPDATE fails, so the test shows that
        // the earlier statement is undone as well.
        QCOMPARE(store.set_item(2, "code", "A"), 1);   // violates UNIQUE
        int result = 0;
        if (in_unit) {
            UnitOfWork work(m_db.sqlca);
            result = store.update();
            QVERIFY(!work.finish());
        } else {
            result = store.update();
        }
        QCOMPARE(result, -1);
        QCOMPARE(m_db.sqlca.SQLCode, -1L);
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_errors.first().contains("UNIQUE"));
        // The table and both buffers are as they were before update: C still waits for deletion,
        // and row 2 keeps the current value A alongside the original B.
        QCOMPARE(m_db.rows(), before);
        QCOMPARE(store.deleted_count(), 1);
        QCOMPARE(store.modified_count(), 1);
        QCOMPARE(store.get_item_string(2, "code"), QStringLiteral("A"));
        QCOMPARE(store.get_item_string(2, "code", ListBuffer::Primary, true), QStringLiteral("B"));
        QCOMPARE(store.get_item_status(2, 0), ItemStatus::DataModified);

        // Corrected, the same buffers save.
        QCOMPARE(store.set_item(2, "code", "Y"), 1);
        // Without a unit of work this update commits on its own; C is gone and B has become Y.
        QCOMPARE(store.update(), 1);
        QCOMPARE(m_db.rows(), (QStringList{"1|A|甲|1|1.5|2026-12-01", "2|Y|乙|2|2.5|2026-12-15"}));
    }

    // No open_store here, so no dberror handler is connected and the store shows its box through
    // the responder.
    void dberror_box_unless_suppressed()
    {
        ListStore store;
        QCOMPARE(store.set_dataobject("d_test_item"), 1);
        store.set_trans_object(&m_db.sqlca);
        QCOMPARE(store.retrieve(), 3);
        QStringList boxes;
        set_message_box_responder([&boxes](const MessageBoxCall &c) {
            boxes << c.text;
            return 1;
        });
        // Code B already exists, so the UNIQUE constraint fails.
        store.set_item(1, "code", "B");
        QCOMPARE(store.update(), -1);
        QCOMPARE(boxes.size(), 1);
        // Said in Chinese first, the database's own words after it.
        QVERIFY2(boxes.first().startsWith(QStringLiteral("数据库操作没有完成：")), qPrintable(boxes.first()));
        QVERIFY(boxes.first().contains(QLatin1String("UNIQUE")));
        connect(&store, &ListStore::dberror, this,
                [](long, const QString &, const QString &, ListBuffer, int, int *a) { *a = 1; });
        // Once a handler sets the action to 1, the same failure shows no second box.
        QCOMPARE(store.update(), -1);
        QCOMPARE(boxes.size(), 1);
    }

    // An I/O error while the database file's disk has no room is said to be a full disk.
    void dberror_box_names_a_full_disk()
    {
        ListStore store;
        QCOMPARE(store.set_dataobject("d_test_item"), 1);
        store.set_trans_object(&m_db.sqlca);
        QCOMPARE(store.retrieve(), 3);
        // The temporary trigger aborts any UPDATE on item with an I/O error text, and a free-space
        // probe returning 0 makes the disk look full.
        QVERIFY(m_db.sqlca.exec(QStringLiteral(
            "CREATE TEMP TRIGGER io_error BEFORE UPDATE ON item BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")));
        set_free_space_probe([](const QString &) { return qint64(0); });
        QStringList boxes;
        set_message_box_responder([&boxes](const MessageBoxCall &c) {
            boxes << c.text;
            return 1;
        });
        store.set_item(1, "name", QStringLiteral("改"));
        QCOMPARE(store.update(), -1);
        // The probe and trigger are removed before the checks below, since a failing check returns
        // early and would leave them in place.
        set_free_space_probe(nullptr);
        m_db.sqlca.exec(QStringLiteral("DROP TRIGGER temp.io_error"));
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(QStringLiteral("数据库操作没有完成：磁盘已满")), qPrintable(boxes.first()));
    }

    // The database assigns the counter; it is read back, so a second change of the same row
    // updates it by that key.
    void counter_key_read_back()
    {
        ListStore store;
        open_store(store, "d_test_counter");
        const int r = store.insert_row(0);
        store.set_item(r, "code", "K");
        QCOMPARE(store.update(), 1);
        // The three fixture rows come first, so the database assigns 4, which update reads back
        // into the buffer.
        QCOMPARE(store.get_item_number(r, "id"), 4.0);
        QCOMPARE(store.get_item_status(r, 0), ItemStatus::NotModified);
        store.set_item(r, "name", "再改");
        QCOMPARE(store.update(), 1);
        // The WHERE clause holds the key and the original name; a NULL original is compared with
        // IS so it can still match.
        QCOMPARE(m_sql.last(),
                 QStringLiteral("UPDATE item SET name = ? WHERE id = ? AND name IS ? | 再改, 4, NULL"));
        QCOMPARE(m_db.rows("SELECT id, code, name FROM item WHERE id = 4"),
                 QStringList{"4|K|再改"});
    }

    // With the original values in the WHERE clause, a row another action changed meanwhile
    // is not overwritten: the update fails and keeps the user's change.
    void changed_meanwhile_fails()
    {
        ListStore store;
        open_store(store, "d_test_counter");
        store.set_item(2, "name", "我的");
        // A direct write changes the name, so the WHERE clause built from the original value
        // matches no row.
        QVERIFY(m_db.sqlca.exec("UPDATE item SET name = '别人的' WHERE id = 2"));
        QCOMPARE(store.update(), -1);
        QCOMPARE(m_errors.size(), 1);
        QCOMPARE(m_db.rows("SELECT name FROM item WHERE id = 2"), QStringList{"别人的"});
        QCOMPARE(store.get_item_string(2, "name"), QStringLiteral("我的"));
        QCOMPARE(store.modified_count(), 1);
    }

    void update_without_reset_keeps_statuses()
    {
        ListStore store;
        open_store(store);
        store.set_item(1, "name", "x");
        // With the second argument false the statuses are not reset, so the row stays modified
        // until reset_update, after which "x" becomes the original value.
        QCOMPARE(store.update(true, false), 1);
        QCOMPARE(store.modified_count(), 1);
        QCOMPARE(store.reset_update(), 1);
        QCOMPARE(store.modified_count(), 0);
        QCOMPARE(store.get_item_string(1, "name", ListBuffer::Primary, true), QStringLiteral("x"));
    }

    void string_limit_refused()
    {
        ListStore store;
        open_store(store);
        // code takes at most 10 characters: 11 are refused and the old value stays, while 10 are
        // accepted below.
        QCOMPARE(store.set_item(1, "code", "12345678901"), -1);
        QCOMPARE(store.get_item_string(1, "code"), QStringLiteral("A"));
        QCOMPARE(store.modified_count(), 0);
        QCOMPARE(store.set_item(1, "qty", "abc"), -1);
        // Text that is not a number or a real date is refused with -1 and leaves nothing modified.
        QCOMPARE(store.set_item(1, "rq", "2026-02-30"), -1);
        QCOMPARE(store.modified_count(), 0);
        QCOMPARE(store.set_item(1, "code", "1234567890"), 1);
        // Surrounding spaces and a group separator are accepted, giving 1234.
        QCOMPARE(store.set_item(1, "qty", " 1,234 "), 1);
        QCOMPARE(store.get_item_number(1, "qty"), 1234.0);
    }
};

TUVO_TEST(TestListUpdate);
#include "tst_list_update.moc"
