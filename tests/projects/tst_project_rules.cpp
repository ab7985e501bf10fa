/*
 * Tests next_project_number on a table of existing numbers, then checks the window's list
 * definitions against new database files. register_project_windows runs once first, so
 * set_dataobject can find the list names. Each list is retrieved on its own freshly created file
 * and must raise no dberror. The ledger lists must also paint the balance in their totals line.
 */
#include "dw/list_store.h"
#include "new_database.h"
#include "project_rules.h"
#include "project_windows.h"
#include "test_registry.h"
#include "transaction.h"

#include <QTemporaryDir>
#include <QTest>

// The project number and the list definitions of the project window, without a window.
class TestProjectRules : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { register_project_windows(); }

    void project_number_data()
    {
        // numbers are the existing project numbers, and list_was_empty says the list had no rows;
        // the date used is 2026-12-12.
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<bool>("list_was_empty");
        QTest::addColumn<QString>("expected");
        const QStringList none;
        // With an empty list and no numbers, the result is the bare month 202612.
        QTest::newRow("empty list, empty month") << none << true << "202612";
        QTest::newRow("empty list, month has its bare number") << QStringList{"202612"} << true << "20261201";
        QTest::newRow("bare number of the month") << QStringList{"202612"} << false << "20261201";
        QTest::newRow("same month") << QStringList{"20261205"} << false << "20261206";
        QTest::newRow("blanks around") << QStringList{"  20261203 "} << false << "20261204";
        QTest::newRow("after 09") << QStringList{"20261209"} << false << "20261210";
        // The sequence is not limited to two digits: 99 is followed by 100.
        QTest::newRow("after 99") << QStringList{"20261299"} << false << "202612100";
        // The sequence is compared as a number, so 100 is higher than 99 and the next is 101.
        QTest::newRow("after 100") << QStringList{"202612100", "20261299"} << false << "202612101";
        // Numbers of other months, short numbers and a month followed by letters are ignored, and
        // then the month starts at 01.
        QTest::newRow("previous month") << QStringList{"20261107"} << false << "20261201";
        QTest::newRow("short number") << QStringList{"12345"} << false << "20261201";
        // The highest sequence, 07, is used wherever it sits in the list.
        QTest::newRow("highest, not the second row")
            << QStringList{"20261101", "20261203", "20261207", "20261202"} << false << "20261208";
        QTest::newRow("letters after the month are no sequence")
            << QStringList{"202612AB", "20261202"} << false << "20261203";
        QTest::newRow("null among them") << QStringList{QString(), "20261201"} << false << "20261202";
    }
    void project_number()
    {
        QFETCH(QStringList, numbers);
        QFETCH(bool, list_was_empty);
        QFETCH(QString, expected);
        QCOMPARE(next_project_number(QDate(2026, 12, 12), numbers, list_was_empty), expected);
    }

    // Every list of the window loads and retrieves on a new database.
    void lists_retrieve_on_a_new_database_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("args");
        const QVariantList pair{QStringLiteral("202612"), QStringLiteral("X1")};
        QTest::newRow("d_xmxx") << "d_xmxx" << QVariantList{};
        // Each list gets the arguments it retrieves with: none, the project number, the project
        // and contract numbers, or a parent id.
        QTest::newRow("d_xyxx") << "d_xyxx" << QVariantList{QStringLiteral("202612")};
        QTest::newRow("d_ysxx") << "d_ysxx" << QVariantList{QStringLiteral("202612")};
        for (const char *n : {"d_ystz", "d_yftz", "d_gcwl", "d_lsz", "d_gccb", "d_gccbgl"})
            QTest::newRow(n) << QString::fromLatin1(n) << pair;
        QTest::newRow("d_gcss") << "d_gcss" << QVariantList{1};
        QTest::newRow("d_gcsf") << "d_gcsf" << QVariantList{1};
        QTest::newRow("d_gccb_fl") << "d_gccb_fl" << QVariantList{};
    }
    void lists_retrieve_on_a_new_database()
    {
        QFETCH(QString, name);
        QFETCH(QVariantList, args);
        const QString path = m_dir.filePath(name + QStringLiteral(".db"));
        // Every row creates its own database file inside the temporary directory.
        QVERIFY(create_database(path));
        Transaction t;
        QVERIFY(t.connect(path));
        ListStore store;
        // set_dataobject returns 1 when the list definition is found.
        QCOMPARE(store.set_dataobject(name), 1);
        store.set_trans_object(&t);
        QString error;
        // Any database error text is captured; the empty string checked below means retrieve
        // raised none.
        connect(&store, &ListStore::dberror,
                [&](long, const QString &text, const QString &, ListBuffer, int, int *) { error = text; });
        // A new database has no rows, so retrieve returns 0.
        QCOMPARE(store.retrieve(args), 0);
        QCOMPARE(error, QString());
    }

    // The totals line of the contract ledgers ends with the balance text.
    void ledger_balance_text_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        QTest::newRow("d_ystz") << "d_ystz" << "ystz" << "ysje, ssje";
        QTest::newRow("d_yftz") << "d_yftz" << "yftz" << "yfje, sfje";
        QTest::newRow("d_lsz") << "d_lsz" << "lsz" << "sr, zc";
    }
    void ledger_balance_text()
    {
        QFETCH(QString, name);
        QFETCH(QString, table);
        QFETCH(QString, columns);
        const QString path = m_dir.filePath(QStringLiteral("balance-") + name + QStringLiteral(".db"));
        QVERIFY(create_database(path));
        Transaction t;
        QVERIFY(t.connect(path));
        // Two rows, (1000, 600) and (234.5, 400), under project P, contract C.
        for (const char *values : {"1000, 600", "234.5, 400"})
            QVERIFY(t.exec(QStringLiteral("INSERT INTO %1 (xmbh, xybh, %2) VALUES ('P', 'C', %3)")
                               .arg(table, columns, QLatin1String(values))));
        ListStore store;
        QCOMPARE(store.set_dataobject(name), 1);
        store.set_trans_object(&t);
        // retrieve returns the 2 rows inserted.
        QCOMPARE(store.retrieve({QStringLiteral("P"), QStringLiteral("C")}), 2);
        // Row 0: the totals line as the list paints it.
        QCOMPARE(store.display_text(0, QStringLiteral("compute_1")),
                 QStringLiteral("       余额： 234.50"));
    }
};

TUVO_TEST(TestProjectRules);
#include "tst_project_rules.moc"
