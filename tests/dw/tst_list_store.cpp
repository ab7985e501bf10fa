/*
 * Tests ListStore against a new SQLite file from DwDatabase: it loads a list definition by name,
 * binds it to the database's Transaction, retrieves rows, then reads, changes, sorts, filters,
 * finds, shares, copies and saves them. Rows and columns are counted from 1; row 0 means the end
 * for insert_row, the current row for delete_row and the totals line for display_text. Most calls
 * return 1 on success and -1 on bad input. Message boxes and save-file prompts go through
 * responders that init and cleanup set and clear, so no dialog waits on a user.
 */
#include "dw_fixture.h"
#include "test_registry.h"

#include "dialog_service.h"
#include "dw/expression.h"
#include "dw/list_store.h"
#include "text_order_cases.h"

#include <QRegularExpression>
#include <QSignalSpy>

class TestListStore : public QObject {
    Q_OBJECT

    DwDatabase m_db;

    // Loads d_test_item, binds the database and checks that all three rows came back; most tests
    // start from here.
    void open_item(ListStore &s)
    {
        QCOMPARE(s.set_dataobject("d_test_item"), 1);
        s.set_trans_object(&m_db.sqlca);
        QCOMPARE(s.retrieve(), 3);
    }
    // Reads one column as text from row 1 to row_count, in the list's present sort and filter
    // order.
    static QStringList column(const ListStore &s, const QString &name)
    {
        QStringList out;
        for (int r = 1; r <= s.row_count(); ++r)
            out << s.get_item_string(r, name);
        return out;
    }

private slots:
    // A new database for each test function, so rows one test changes or deletes are not seen by
    // the next.
    void init()
    {
        QVERIFY(m_db.open());
        set_message_box_responder([](const MessageBoxCall &) { return 1; });
    }
    // Both responders are cleared; save_as_asks_for_a_name sets the save-file one.
    void cleanup()
    {
        set_message_box_responder(nullptr);
        set_save_file_responder(nullptr);
    }

    // Each JSON is wrong in its own way: bad syntax, a type without its closing bracket, an
    // argument the SELECT never uses, a column and a text object named a and A, and a drop-down
    // without a data column.
    void definition_errors_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not json") << QByteArray("{");
        QTest::newRow("bad type") << QByteArray("{\"columns\":[{\"name\":\"a\",\"type\":\"char(x\"}]}");
        QTest::newRow("argument not in select")
            << QByteArray("{\"select\":\"SELECT a FROM t\",\"arguments\":[{\"name\":\"x\"}],\"columns\":[{\"name\":\"a\"}]}");
        QTest::newRow("two objects with one name")
            << QByteArray("{\"columns\":[{\"name\":\"a\"}],\"texts\":[{\"name\":\"A\"}]}");
        QTest::newRow("dddw without data column")
            << QByteArray("{\"columns\":[{\"name\":\"a\",\"edit\":{\"style\":\"dddw\",\"name\":\"d\"}}]}");
    }
    void definition_errors()
    {
        QFETCH(QByteArray, json);
        ListDef def;
        QString error;
        QVERIFY(!ListDef::from_json(json, &def, &error));
        QVERIFY(!error.isEmpty());
    }

    // A definition handed to a store is the store's own: its objects live in no array the
    // caller still holds, so what points into them stays valid when the caller's copy goes.
    void definition_is_the_stores_own()
    {
        ListDef def;
        QString error;
        QVERIFY2(ListDef::from_json("{\"columns\":[{\"name\":\"a\",\"type\":\"char(10)\","
                                   "\"edit\":{\"style\":\"dddw\",\"name\":\"d\",\"data\":\"a\"}}]}",
                                   &def, &error), qPrintable(error));
        ListStore s;
        // The store's object must sit at another address than def's, so nothing pointing into the
        // store depends on def.
        s.set_definition(def);
        const ListObject *held = &s.definition().objects.at(0);
        QVERIFY(held != &def.objects.at(0));
        // If the store still shared its object array with def, write access would copy the array
        // and move the object; the unchanged address shows it did not.
        s.get_child(QStringLiteral("a"));   // reads the definition for writing
        QCOMPARE(&s.definition().objects.at(0), held);
    }

    // Values come back typed by the column definition: the rq text 2026-12-01 as a QDate, price as
    // a number, and a NULL name as null.
    void retrieve_types_and_first_row()
    {
        ListStore s;
        QSignalSpy start(&s, &ListStore::retrieve_start);
        QSignalSpy end(&s, &ListStore::retrieve_end);
        open_item(s);
        QCOMPARE(s.get_row(), 1);
        QCOMPARE(s.get_item(1, "rq"), QVariant(QDate(2026, 12, 1)));
        QCOMPARE(s.get_item_number(3, "price"), 3.25);
        QCOMPARE(s.get_item_date(2, "rq"), QDate(2026, 12, 15));
        QVERIFY(s.is_null(3, "name"));
        QCOMPARE(s.get_item(1, 2), QVariant(QStringLiteral("A")));
        bool ok = true;
        // Row 4 is past the three rows, so the call reports failure through ok.
        s.get_item(4, 1, ListBuffer::Primary, false, &ok);
        QVERIFY(!ok);
        QCOMPARE(start.count(), 1);
        QCOMPARE(end.count(), 1);
        // retrieve_end carries the number of rows read, 3, and the Transaction's SQLNRows agrees.
        QCOMPARE(end.first().first().toInt(), 3);
        QCOMPARE(m_db.sqlca.SQLNRows, 3L);

        // A progress handler may stop the reading.
        connect(&s, &ListStore::retrieve_row, this, [](int row, bool *cancel) { *cancel = row == 2; });
        QCOMPARE(s.retrieve(), 2);
    }

    // A retrieve throws away the edit, the deleted row 2 and the new row; nothing then counts as
    // modified or deleted, and row 3's NULL name reads as empty text.
    void retrieve_drops_unsaved_changes()
    {
        ListStore s;
        open_item(s);
        s.set_item(1, "name", "改");
        s.delete_row(2);
        s.insert_row(0);
        QCOMPARE(s.retrieve(), 3);
        QCOMPARE(s.modified_count(), 0);
        QCOMPARE(s.deleted_count(), 0);
        QCOMPARE(column(s, "name"), (QStringList{"甲", "乙", ""}));
    }

    void retrieve_failure_reports()
    {
        ListStore s;
        QCOMPARE(s.set_dataobject("d_test_item"), 1);
        s.set_trans_object(&m_db.sqlca);
        QCOMPARE(s.retrieve(), 3);
        // set_sqlselect accepts a SELECT the database cannot run; the failure shows only at
        // retrieve.
        QCOMPARE(s.set_sqlselect("SELECT nothing FROM nowhere"), 1);
        QStringList errors;
        // Collects the database error text once for each failure.
        connect(&s, &ListStore::dberror, this,
                [&errors](long, const QString &t, const QString &, ListBuffer, int, int *a) {
                    errors << t;
                    *a = 1;
                });
        QCOMPARE(s.retrieve(), -1);
        QCOMPARE(m_db.sqlca.SQLCode, -1L);
        QVERIFY(!m_db.sqlca.SQLErrText.isEmpty());
        QCOMPARE(errors.size(), 1);
        QCOMPARE(s.row_count(), 3);   // the rows it had stay

        // A store with no Transaction bound cannot retrieve and returns -1.
        ListStore unbound;
        QCOMPARE(unbound.set_dataobject("d_test_item"), 1);
        unbound.connect(&unbound, &ListStore::dberror,
                        [](long, const QString &, const QString &, ListBuffer, int, int *a) { *a = 1; });
        QCOMPARE(unbound.retrieve(), -1);

        // Loading an unknown list is refused with a warning that names it; ignoreMessage marks
        // that warning as expected.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no_such_list"));
        QCOMPARE(unbound.set_dataobject("no_such_list"), -1);
    }

    // Arguments are bound by name whatever their order in the SELECT; dates as the ISO text
    // of a date column, so both ends of a range count.
    void retrieve_arguments_and_date_ranges_data()
    {
        // The first argument is a code left out (B drops B, "-" drops none); the other two are the
        // first and last day of the range.
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("whole month, first and last day")
            << QVariantList{"-", QDate(2026, 12, 1), QDate(2026, 12, 31)} << QStringList{"A", "B", "C"};
        QTest::newRow("one day") << QVariantList{"-", QDate(2026, 12, 31), QDate(2026, 12, 31)}
                                 << QStringList{"C"};
        // Only the date part of a date-time counts: 9:00 on the 1st still takes A, and midnight on
        // the 31st still takes C.
        QTest::newRow("date-time argument for a date column")
            << QVariantList{"B", QDateTime(QDate(2026, 12, 1), QTime(9, 0)),
                            QDateTime(QDate(2026, 12, 31), QTime(0, 0))}
            << QStringList{"A", "C"};
        // Typed dates with - or / are read as dates; A is left out and B, on the 15th, is the
        // first day in range.
        QTest::newRow("typed text") << QVariantList{"A", "2026-12-15", "2026/12/31"}
                                    << QStringList{"B", "C"};
        QTest::newRow("nothing in range") << QVariantList{"-", QDate(2027, 1, 1), QDate(2027, 1, 31)}
                                          << QStringList();
    }
    void retrieve_arguments_and_date_ranges()
    {
        QFETCH(QVariantList, args);
        QFETCH(QStringList, codes);
        ListStore s;
        QCOMPARE(s.set_dataobject("d_test_range"), 1);
        s.set_trans_object(&m_db.sqlca);
        QCOMPARE(s.retrieve(args), codes.size());
        QCOMPARE(column(s, "code"), codes);
        // SQLCode is 100 when the retrieve found no rows, 0 otherwise.
        QCOMPARE(m_db.sqlca.SQLCode, codes.isEmpty() ? 100L : 0L);
        // Retrieve without arguments reuses the last ones.
        QVERIFY(m_db.sqlca.exec("UPDATE item SET name = 'x'"));
        QCOMPARE(s.retrieve(), codes.size());
        QCOMPARE(s.last_arguments(), args);
    }

    // #...# literals become ISO dates: #2026-12-1# compares as 2026-12-01, so rq > it keeps B and
    // C, while '#2026-12-01#' in quotes stays text. C's name is NULL, so name <> ... drops it and
    // only B is left.
    void select_with_date_literal()
    {
        ListStore s;
        QCOMPARE(s.set_dataobject("d_test_item"), 1);
        s.set_trans_object(&m_db.sqlca);
        s.set_sqlselect("SELECT id, code, name, qty, price, rq, kind FROM item "
                        "WHERE rq > #2026-12-1# AND name <> '#2026-12-01#' ORDER BY id");
        QCOMPARE(s.retrieve(), 1);
        QCOMPARE(s.get_item_string(1, "code"), QStringLiteral("B"));
    }

    void filter_sort_find()
    {
        ListStore s;
        open_item(s);
        // price D orders 3.25, 2.5, 1.5, that is C, B, A.
        QCOMPARE(s.set_sort("price D"), 1);
        QCOMPARE(s.sort(), 1);
        QCOMPARE(column(s, "code"), (QStringList{"C", "B", "A"}));
        // The first key is 0 for A (qty 1) and 1 for B and C; the tie is broken by column #1, id,
        // descending, so C (id 3) comes before B (id 2).
        QCOMPARE(s.set_sort("if(qty > 1, 1, 0) A, #1 D"), 1);
        QCOMPARE(s.sort(), 1);
        QCOMPARE(column(s, "code"), (QStringList{"A", "C", "B"}));
        // A bad sort is refused and the earlier sort text kept.
        QCOMPARE(s.set_sort("no_such_column A"), -1);
        QCOMPARE(s.sort_text(), QStringLiteral("if(qty > 1, 1, 0) A, #1 D"));

        // qty*price is 1.5, 5 and 9.75; only B also has rq before the 31st, so two rows go to the
        // filtered buffer.
        QCOMPARE(s.set_filter("qty * price > 3 and rq < date('2026-12-31')"), 1);
        QCOMPARE(s.filter(), 1);
        QCOMPARE(column(s, "code"), (QStringList{"B"}));
        QCOMPARE(s.filtered_count(), 2);
        QCOMPARE(s.set_filter("qty >"), -1);
        QCOMPARE(s.filter_text(), QStringLiteral("qty * price > 3 and rq < date('2026-12-31')"));
        // An empty filter brings the filtered rows back; sort() then applies the sort still set,
        // giving A, C, B.
        QCOMPARE(s.set_filter(""), 1);
        QCOMPARE(s.filter(), 1);
        QCOMPARE(s.row_count(), 3);
        QCOMPARE(s.filtered_count(), 0);
        QCOMPARE(s.sort(), 1);
        QCOMPARE(column(s, "code"), (QStringList{"A", "C", "B"}));

        // Start and end rows are both searched: B is at row 3; from 2 to 1 gives row 2, C with qty
        // 3; 1 to 1 looks only at A. No match is 0, a bad expression or column is below 0, and a
        // range past the rows is 0.
        QCOMPARE(s.find("code = 'B'", 1, s.row_count()), 3);
        QCOMPARE(s.find("qty >= 2", 2, 1), 2);
        QCOMPARE(s.find("qty >= 2", 1, 1), 0);
        QCOMPARE(s.find("code = 'Q'", 1, 3), 0);
        QVERIFY(s.find("code = ", 1, 3) < 0);
        QVERIFY(s.find("nosuch = 1", 1, 3) < 0);
        QCOMPARE(s.find("code = 'A'", 5, 9), 0);
    }

    // Names sort, filter and are found in one order: NULL and the empty text first, digits,
    // Latin letters, then Chinese by pinyin; descending the other way round.
    void names_in_text_order()
    {
        // Empties the item table and fills it with the shared names in the order they were
        // entered, each with its index as code.
        QVERIFY(m_db.sqlca.exec(QStringLiteral("DELETE FROM item")));
        const QVariantList names = textorder::as_entered();
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(m_db.sqlca.exec(QStringLiteral("INSERT INTO item (code, name) VALUES (?, ?)"),
                                    {QString::number(i), names[i]}));
        ListStore s;
        QCOMPARE(s.set_dataobject("d_test_item"), 1);
        s.set_trans_object(&m_db.sqlca);
        QCOMPARE(s.retrieve(), int(names.size()));
        auto shown = [&s] {
            QStringList out;
            for (int r = 1; r <= s.row_count(); ++r)
                out << (s.is_null(r, "name") ? QStringLiteral("-") : s.get_item_string(r, "name"));
            return out;
        };
        // descending is the exact reverse of ascending, so NULL and empty text come last.
        const QStringList ascending = textorder::shown(textorder::ascending());
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        const QList<std::pair<const char *, QStringList>> sorts{
            {"name A", ascending}, {"name D", descending},
            // Through the expression evaluator, as a computed sort key goes.
            {"name + '' A", ascending}};
        for (const auto &[sort, expected] : sorts) {
            QCOMPARE(s.set_sort(QLatin1String(sort)), 1);
            QCOMPARE(s.sort(), 1);
            QCOMPARE(shown(), expected);
        }

        QCOMPARE(s.set_sort(QStringLiteral("name A")), 1);
        QCOMPARE(s.sort(), 1);
        // With NULL and empty text first, the first name at or above '0' and below 'a' is row 3,
        // and the first above 'Zebra' is row 10; nothing sorts below the empty text.
        QCOMPARE(s.find(QStringLiteral("name > 'Zebra'"), 1, s.row_count()), 10);
        QCOMPARE(s.find(QStringLiteral("name >= '0' and name < 'a'"), 1, s.row_count()), 3);
        QCOMPARE(s.find(QStringLiteral("name < ''"), 1, s.row_count()), 0);
        QCOMPARE(s.set_filter(QStringLiteral("name < '阿'")), 1);
        QCOMPARE(s.filter(), 1);
        // mid(1, 8) leaves out the first entry, the NULL name, which fails any comparison.
        QCOMPARE(shown(), ascending.mid(1, 8));
        QCOMPARE(s.set_filter(QStringLiteral("name > 'zzz'")), 1);
        QCOMPARE(s.filter(), 1);
        QCOMPARE(shown(), ascending.mid(9));
    }

    // Sort and filter set in the definition apply at retrieve: qty < 3 keeps A and B, code D puts
    // B first, and C is counted as filtered.
    void default_sort_and_filter_on_retrieve()
    {
        ListDef def;
        QVERIFY(ListDef::load("d_test_item", &def));
        def.sort = "code D";
        def.filter = "qty < 3";
        ListStore s;
        s.set_definition(def);
        s.set_trans_object(&m_db.sqlca);
        QCOMPARE(s.retrieve(), 2);
        QCOMPARE(column(s, "code"), (QStringList{"B", "A"}));
        QCOMPARE(s.filtered_count(), 1);
    }

    // c_amount is qty*price on each row (2*2.5 = 5) and c_total its sum over all rows; once row
    // 1's qty becomes 3, its amount is 4.5 and the total follows.
    void computed_fields()
    {
        ListStore s;
        open_item(s);
        QCOMPARE(s.get_item_number(2, "c_amount"), 5.0);
        QCOMPARE(s.get_item_number(1, "c_total"), 1.5 + 5.0 + 9.75);
        s.set_item(1, "qty", 3);
        QCOMPARE(s.get_item_number(3, "c_total"), 4.5 + 5.0 + 9.75);
        // The display text uses the column's format, with two decimals.
        QCOMPARE(s.display_text(1, "c_amount"), QStringLiteral("4.50"));
        const ExprColumns &cols = s.expr_columns();
        QVERIFY(cols.column_index("c_amount") >= 0);
        // #2 gives index 1: expression column indexes count from 0, while # numbers count from 1.
        QCOMPARE(cols.column_index("#2"), 1);
        QCOMPARE(cols.column_index("nosuch"), -1);
    }

    // The totals line: a summary field built from other totals, and one of them built from a
    // total in turn.
    void summary_compute_of_computes()
    {
        // c_rows is created before the c_count it names, so names are resolved when a field is
        // evaluated; c_mean is 16.25 divided by 3, and c_chain adds 3 to that.
        ListStore s;
        open_item(s);
        QCOMPARE(s.modify("create compute(band=summary expression='c_count' name=c_rows)"
                          " create compute(band=summary expression='count(qty for all)' name=c_count)"
                          " create compute(band=summary expression='c_total / c_rows' name=c_mean)"
                          " create compute(band=summary expression='c_mean + c_count' name=c_chain)"),
                 QString());
        const double total = 1.5 + 5.0 + 9.75;
        QCOMPARE(s.display_text(0, "c_total"), QStringLiteral("16.25"));
        QCOMPARE(s.display_text(0, "c_mean").toDouble(), total / 3);
        QCOMPARE(s.display_text(0, "c_chain").toDouble(), total / 3 + 3);
        // A plain column has no value on the totals line.
        QCOMPARE(s.display_text(0, "c_amount"), QString());
    }

    // page() and pagecount() have numbers only while a band is laid out for a page, also in a
    // field that reaches them through another computed field.
    void page_numbers_in_computes()
    {
        // Outside printing, page() and pagecount() give 0, hence 第0/0. A ListPrintPage for page 2
        // of 5 sets them while it lives, also through c_page inside c_caption, and Evaluate gives
        // 2*10+5 = 25; once it is gone they are 0 again.
        ListStore s;
        open_item(s);
        QCOMPARE(s.modify("create compute(band=footer expression=\"string(page()) + '/' + string(pagecount())\" name=c_page)"
                          " create compute(band=footer expression=\"'第' + c_page\" name=c_caption)"),
                 QString());
        QCOMPARE(s.display_text(0, "c_caption"), QStringLiteral("第0/0"));
        {
            const ListPrintPage on_page(s, 2, 5);
            QCOMPARE(s.display_text(0, "c_caption"), QStringLiteral("第2/5"));
            QCOMPARE(s.describe("Evaluate('page() * 10 + pagecount()', 1)"), QStringLiteral("25"));
        }
        QCOMPARE(s.display_text(0, "c_page"), QStringLiteral("0/0"));
    }

    // Column 0 asks for the row's status and any other number for that column's: changing name
    // (column 3) marks the row and that column, while column 2 stays NotModified.
    void item_status_transitions()
    {
        ListStore s;
        open_item(s);
        QCOMPARE(s.get_item_status(1, 0), ItemStatus::NotModified);
        s.set_item(1, "name", "x");
        QCOMPARE(s.get_item_status(1, 0), ItemStatus::DataModified);
        QCOMPARE(s.get_item_status(1, 3), ItemStatus::DataModified);
        QCOMPARE(s.get_item_status(1, 2), ItemStatus::NotModified);
        QCOMPARE(s.set_item_status(1, 3, ListBuffer::Primary, ItemStatus::NotModified), 1);
        QCOMPARE(s.get_item_status(1, 0), ItemStatus::NotModified);
        // An unchanged row set to NewModified counts as modified; setting it NotModified takes it
        // out of the count again. Row 9 does not exist, so -1.
        QCOMPARE(s.set_item_status(2, 0, ListBuffer::Primary, ItemStatus::NewModified), 1);
        QCOMPARE(s.modified_count(), 1);
        QCOMPARE(s.set_item_status(2, 0, ListBuffer::Primary, ItemStatus::NotModified), 1);
        QCOMPARE(s.modified_count(), 0);
        QCOMPARE(s.set_item_status(9, 0, ListBuffer::Primary, ItemStatus::New), -1);
        // insert_row(2) puts the new row before row 2 and returns its number; rq starts at today.
        // A row past the end is refused, but row 1 of an empty list is taken.
        const int r = s.insert_row(2);
        QCOMPARE(r, 2);
        QCOMPARE(s.get_item_date(r, "rq"), QDate::currentDate());   // initial value today
        QCOMPARE(s.get_item_status(r, 0), ItemStatus::New);
        QCOMPARE(s.insert_row(9), -1);
        s.reset();
        QCOMPARE(s.insert_row(1), 1);   // new rows on top of an empty list
        QCOMPARE(s.row_count(), 1);
    }

    // Copied rows arrive as NewModified, and target row 0 adds them at the end. Moving A to row 1
    // of b puts it on top as NotModified. A move to the Delete buffer, with no target store,
    // counts as one of a's deletions. A start row after the end row (3 to 2) is refused.
    void rows_copy_and_move()
    {
        ListStore a, b;
        open_item(a);
        QCOMPARE(b.set_dataobject("d_test_item"), 1);
        QCOMPARE(a.rows_copy(2, 3, ListBuffer::Primary, &b, 0, ListBuffer::Primary), 1);
        QCOMPARE(column(b, "code"), (QStringList{"B", "C"}));
        QCOMPARE(b.get_item_status(1, 0), ItemStatus::NewModified);
        QCOMPARE(a.row_count(), 3);
        QCOMPARE(a.rows_move(1, 1, ListBuffer::Primary, &b, 1, ListBuffer::Primary), 1);
        QCOMPARE(column(b, "code"), (QStringList{"A", "B", "C"}));
        QCOMPARE(b.get_item_status(1, 0), ItemStatus::NotModified);
        QCOMPARE(a.row_count(), 2);
        QCOMPARE(a.rows_move(1, 1, ListBuffer::Primary, nullptr, 0, ListBuffer::Delete), 1);
        QCOMPARE(a.deleted_count(), 1);
        QCOMPARE(a.rows_copy(3, 2, ListBuffer::Primary, &b, 0, ListBuffer::Primary), -1);
        QCOMPARE(a.rows_discard(1, 1, ListBuffer::Primary), 1);
        QCOMPARE(a.row_count(), 0);
    }

    // insert_row(2) signals rows 2 to 2; delete_row(0) deletes the current row, set to 3, signals
    // rows 3 to 3, and row 3 stays current. sort and reset each signal reset_done, and reset sets
    // the current row to 0.
    void model_signals_follow_rows()
    {
        ListStore s;
        open_item(s);
        QSignalSpy before(&s, &ListStore::rows_about_to_be_inserted);
        QSignalSpy inserted(&s, &ListStore::rows_inserted);
        QSignalSpy removed(&s, &ListStore::rows_removed);
        QSignalSpy changed(&s, &ListStore::item_changed);
        QSignalSpy reset(&s, &ListStore::reset_done);
        s.insert_row(2);
        QCOMPARE(before.count(), 1);
        QCOMPARE(inserted.first(), (QVariantList{2, 2}));
        s.set_row(3);
        s.delete_row(0);
        QCOMPARE(removed.first(), (QVariantList{3, 3}));
        QCOMPARE(s.get_row(), 3);
        s.set_item(1, 3, "n");
        QCOMPARE(changed.first(), (QVariantList{1, 3}));
        s.sort();
        s.reset();
        QCOMPARE(reset.count(), 2);
        QCOMPARE(s.get_row(), 0);
    }

    // get_selected_row(n) gives the first selected row after row n, or 0 if there is none: with
    // only row 2 selected, a search after row 2 gives 0. Row 7 does not exist, so -1.
    void selection()
    {
        ListStore s;
        open_item(s);
        s.select_row(0, true);
        QCOMPARE(s.get_selected_row(0), 1);
        s.select_row(0, false);
        QCOMPARE(s.get_selected_row(0), 0);
        s.select_row(2, true);
        QVERIFY(s.is_selected(2));
        QCOMPARE(s.get_selected_row(2), 0);
        QCOMPARE(s.select_row(7, true), -1);
    }

    // The secondary shows the primary's rows and changes, keeps its own presentation, and
    // either side may go first.
    void share_data()
    {
        // The primary is on the heap so it can be deleted while the secondary lives. The secondary
        // sees the primary's rows and inserts, with its own signal; an edit made through the
        // secondary marks the primary modified, but a modify on the secondary leaves the primary's
        // code.x at 160.
        auto *primary = new ListStore;
        open_item(*primary);
        ListStore secondary;
        QCOMPARE(secondary.set_dataobject("d_test_item"), 1);
        QCOMPARE(primary->share_data(&secondary), 1);
        QVERIFY(secondary.is_sharing());
        QCOMPARE(secondary.row_count(), 3);
        QSignalSpy inserted(&secondary, &ListStore::rows_inserted);
        primary->insert_row(0);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(secondary.row_count(), 4);
        secondary.set_item(1, "name", "共享");
        QCOMPARE(primary->get_item_string(1, "name"), QStringLiteral("共享"));
        QCOMPARE(primary->modified_count(), 1);
        QCOMPARE(secondary.modify("code.x=999"), QString());
        QCOMPARE(primary->describe("code.x"), QStringLiteral("160"));
        secondary.set_sort("code D");
        secondary.sort();
        QCOMPARE(primary->get_item_string(2, "code"), QStringLiteral("C"));

        ListStore other;
        QCOMPARE(other.set_dataobject("d_test_range"), 1);
        // A list with other columns cannot share: -1.
        QCOMPARE(primary->share_data(&other), -1);   // different columns

        // Deleting the primary ends the sharing: the secondary is left empty and unshared, and it
        // can take rows of its own.
        delete primary;
        QCOMPARE(secondary.row_count(), 0);
        QVERIFY(!secondary.is_sharing());
        QCOMPARE(secondary.insert_row(0), 1);
    }

    // A third secondary that goes out of scope leaves the others alone. share_data_off on the last
    // one empties it and keeps the primary's rows, and with no secondary left the primary is not
    // sharing.
    void share_data_off_from_secondary()
    {
        ListStore primary, secondary;
        open_item(primary);
        QCOMPARE(secondary.set_dataobject("d_test_item"), 1);
        primary.share_data(&secondary);
        {
            ListStore third;
            QCOMPARE(third.set_dataobject("d_test_item"), 1);
            QCOMPARE(primary.share_data(&third), 1);
            QCOMPARE(third.row_count(), 3);
        }
        QCOMPARE(secondary.share_data_off(), 1);
        QCOMPARE(secondary.row_count(), 0);
        QCOMPARE(primary.row_count(), 3);
        QVERIFY(!primary.is_sharing());
    }

    // get_child finds a drop-down's list by its column name in any case; a column without one, or
    // an unknown name, gives null. kind 01 shows its name from the child list, and a NULL kind
    // shows empty text.
    void child_list()
    {
        ListStore s;
        open_item(s);
        ListStore *child = s.get_child("kind");
        QVERIFY(child);
        QCOMPARE(child->row_count(), 2);   // retrieved with its list
        QCOMPARE(s.get_child("KIND"), child);
        QVERIFY(!s.get_child("code"));
        QVERIFY(!s.get_child("nosuch"));
        QCOMPARE(s.display_text(1, "kind"), QStringLiteral("材料"));
        QCOMPARE(s.display_text(3, "kind"), QString());
        QCOMPARE(s.describe("Evaluate('LookupDisplay(kind)', 2)"), QStringLiteral("人工"));
        // Filled by hand.
        child->reset();
        const int r = child->insert_row(0);
        child->set_item(r, "kind_code", "01");
        child->set_item(r, "kind_name", "手填");
        // After the child list is filled by hand, row 1 looks up 01 in the new row; price and rq
        // keep their formats.
        QCOMPARE(s.display_text(1, "kind"), QStringLiteral("手填"));
        QCOMPARE(s.display_text(1, "price"), QStringLiteral("1.50"));
        QCOMPARE(s.display_text(1, "rq"), QStringLiteral("2026-12-01"));
    }

    void code_table_display()
    {
        ListStore s;
        QCOMPARE(s.set_dataobject("d_test_external"), 1);
        // The code table maps the stored 1 to its display text, for display_text and for
        // LookupDisplay alike.
        const int r = s.insert_row(0);
        s.set_item(r, "flag", "1");
        QCOMPARE(s.display_text(r, "flag"), QStringLiteral("是"));
        QCOMPARE(s.describe("Evaluate('LookupDisplay(flag)', 1)"), QStringLiteral("是"));
        QCOMPARE(s.retrieve(), -1);   // an external list has nothing to read
    }

    void null_section_of_a_format_is_displayed()
    {
        // A format in two sections split by ';' has a section for NULL: an unset pass still shows
        // stars, and a set value shows the first section's stars. note has no format, so its NULL
        // shows empty.
        const QByteArray json =
            "{\"name\": \"d_masked\", \"columns\": ["
            "{\"name\": \"pass\", \"type\": \"char(10)\", \"format\": \"'*****';'*****'\"},"
            "{\"name\": \"note\", \"type\": \"char(10)\"}]}";
        ListDef def;
        QVERIFY(ListDef::from_json(json, &def));
        ListStore s;
        s.set_definition(def);
        const int r = s.insert_row(0);
        QCOMPARE(s.display_text(r, "pass"), QStringLiteral("*****"));
        QCOMPARE(s.display_text(r, "note"), QString());
        s.set_item(r, "pass", "secret");
        QCOMPARE(s.display_text(r, "pass"), QStringLiteral("*****"));
    }

    void save_as_data()
    {
        // Rows become tab-separated lines ending in CR LF, the second row all empty; headings add
        // a line of column names first. The tab in y\tz is written as a blank, so it does not
        // split the field.
        QTest::addColumn<bool>("headings");
        QTest::addColumn<QString>("expected");
        QTest::newRow("without headings") << false << QStringLiteral("x\ty z\t1\r\n\t\t\r\n");
        QTest::newRow("with headings") << true << QStringLiteral("a1\ta2\tflag\r\nx\ty z\t1\r\n\t\t\r\n");
    }
    void save_as()
    {
        QFETCH(bool, headings);
        QFETCH(QString, expected);
        ListStore s;
        QCOMPARE(s.set_dataobject("d_test_external"), 1);
        s.insert_row(0);
        s.set_item(1, "a1", "x");
        s.set_item(1, "a2", "y\tz");
        s.set_item(1, "flag", "1");
        s.insert_row(0);
        const QString path = m_db.dir.filePath("out.txt");
        QCOMPARE(s.save_as(path, headings), 1);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file starts with the UTF-8 byte order mark, followed by the text.
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBF") + expected.toUtf8());
    }

    void save_as_asks_for_a_name()
    {
        // An empty path asks the save-file responder, once, for a name and writes there; a
        // responder returning 0 cancels the save, and save_as returns -1.
        ListStore s;
        QCOMPARE(s.set_dataobject("d_test_external"), 1);
        s.insert_row(0);
        s.set_item(1, "a1", "中文");
        const QString path = m_db.dir.filePath("asked.txt");
        int asked = 0;
        set_save_file_responder([&](const SaveFileCall &, QString &p) {
            ++asked;
            p = path;
            return 1;
        });
        QCOMPARE(s.save_as(QString(), false), 1);
        QCOMPARE(asked, 1);
        QVERIFY(QFile::exists(path));
        set_save_file_responder([](const SaveFileCall &, QString &) { return 0; });
        QCOMPARE(s.save_as(QString(), false), -1);
    }
};

TUVO_TEST(TestListStore);
#include "tst_list_store.moc"
