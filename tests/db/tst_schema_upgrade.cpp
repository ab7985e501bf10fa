#include "new_files.h"
#include "schema_upgrade.h"
#include "test_registry.h"
#include "transaction.h"

#include <QTest>

// A file of an earlier version lacks tables and indexes that the program now uses: the
// start-up upgrade adds them all in one unit of work, and only what is missing.
class TestSchemaUpgrade : public QObject {
    Q_OBJECT

    NewFiles m_files;
    Transaction t;

    QString new_file() { return m_files.make(); }
    // Every table and index of the file with its statement, in name order.
    static QStringList schema(Transaction &on)
    {
        QVector<QVariantList> rows;
        on.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type IN ('table', 'index') "
                               "AND name NOT LIKE 'sqlite_%' ORDER BY name"),
                {}, &rows);
        QStringList out;
        for (const QVariantList &r : rows)
            out << r.value(0).toString() + QLatin1Char('|') + r.value(1).toString().simplified();
        return out;
    }
    static bool has(Transaction &on, const QString &name)
    {
        QVariantList row;
        on.select_into(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"), {name}, row);
        return row.value(0).toInt() == 1;
    }

private slots:
    void cleanup() { t.disconnect(); }

    // Made before print set-up, the company journal and an index existed: afterwards the
    // file has the schema of a new one, and the rows it held are still there.
    void missing_tables_and_indexes_are_added()
    {
        const QString fresh = new_file();
        QVERIFY(t.connect(fresh));
        const QStringList wanted = schema(t);
        t.disconnect();

        QVERIFY(t.connect(new_file()));
        for (const char *sql : {"DROP TABLE xt_dysz", "DROP TABLE qylsz", "DROP INDEX lsz_xmbh_xybh",
                                "INSERT INTO lsz (zy, sr, xmbh, xybh) VALUES ('旧行', 12.5, 'P', 'X')"})
            QVERIFY2(t.exec(QString::fromUtf8(sql)), qPrintable(t.SQLErrText));
        QVERIFY(!has(t, QStringLiteral("xt_dysz")));
        QString why;
        QVERIFY2(upgrade_schema(t, &why), qPrintable(why));
        QCOMPARE(schema(t), wanted);
        QVariantList row;
        QVERIFY(t.select_into(QStringLiteral("SELECT zy, sr FROM lsz"), {}, row));
        QCOMPARE(row, (QVariantList{QStringLiteral("旧行"), 12.5}));
        // The new table works as the print set-up uses it.
        QVERIFY(t.exec(QStringLiteral("INSERT INTO xt_dysz (zybh, dwname, fx) VALUES ('0001', 'd_x', '横')")));
    }

    // One statement failing undoes them all: the table made before it is gone again.
    void a_failure_changes_nothing()
    {
        QVERIFY(t.connect(new_file()));
        // The journal of a version whose rows had no day: its day index cannot be made.
        for (const char *sql : {"DROP TABLE xt_dysz", "DROP TABLE qylsz", "CREATE TABLE qylsz (id INTEGER)"})
            QVERIFY2(t.exec(QString::fromUtf8(sql)), qPrintable(t.SQLErrText));
        const QStringList before = schema(t);
        QString why;
        QVERIFY(!upgrade_schema(t, &why));
        QVERIFY2(why.contains(QLatin1String("rq")), qPrintable(why));
        QCOMPARE(schema(t), before);
        QCOMPARE(t.unit_depth(), 0);
    }

    // A file that lacks nothing is only read, and so is one with an index under one of the
    // program's names that no build made (only the forms earlier builds gave an index are made
    // anew): the upgrade goes through while another program holds the write lock.
    void a_file_lacking_nothing_is_not_written_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("a current file") << QStringList{};
        QTest::newRow("an index no build made")
            << QStringList{QStringLiteral("DROP INDEX lsz_xmbh_xybh"),
                           QStringLiteral("CREATE INDEX lsz_xmbh_xybh ON lsz (xmbh, xybh, rq)")};
    }
    void a_file_lacking_nothing_is_not_written()
    {
        QFETCH(QStringList, statements);
        const QString file = new_file();
        QVERIFY(t.connect(file));
        for (const QString &sql : statements)
            QVERIFY2(t.exec(sql), qPrintable(t.SQLErrText));
        const QStringList before = schema(t);
        Transaction other;
        QVERIFY(other.connect(file));
        UnitOfWork lock(other);
        QVERIFY(lock.started());
        QVERIFY(t.exec(QStringLiteral("PRAGMA busy_timeout = 0")));
        QString why;
        QVERIFY2(upgrade_schema(t, &why), qPrintable(why));
        QVERIFY(!t.exec(QStringLiteral("BEGIN IMMEDIATE")));   // the lock is real
        QCOMPARE(schema(t), before);
    }

    // An earlier build's file gets the program's mark with the upgrade; a file marked by
    // another program or by a newer version is not the upgrade's, whatever it lacks.
    void mark_data()
    {
        QTest::addColumn<qlonglong>("id");
        QTest::addColumn<qlonglong>("version");
        QTest::addColumn<bool>("upgraded");
        QTest::newRow("an earlier build's file") << qlonglong(0) << qlonglong(0) << true;
        QTest::newRow("another program's mark") << qlonglong(0x12345678) << qlonglong(1) << false;
        QTest::newRow("a newer version's mark") << qlonglong(0x5475766F) << qlonglong(2) << false;
        QTest::newRow("no mark, a newer version") << qlonglong(0) << qlonglong(2) << false;
    }
    void mark()
    {
        QFETCH(qlonglong, id);
        QFETCH(qlonglong, version);
        QFETCH(bool, upgraded);
        QVERIFY(t.connect(new_file()));
        for (const QString &sql : {QStringLiteral("DROP TABLE xt_dysz"), QStringLiteral("PRAGMA application_id = %1").arg(id),
                                   QStringLiteral("PRAGMA user_version = %1").arg(version)})
            QVERIFY2(t.exec(sql), qPrintable(t.SQLErrText));
        const QStringList before = schema(t);
        QString why;
        QCOMPARE(upgrade_schema(t, &why), upgraded);
        QCOMPARE(why.isEmpty(), upgraded);
        QVariantList header;
        QVERIFY(t.select_into(QStringLiteral("SELECT a.application_id, v.user_version "
                                             "FROM pragma_application_id a, pragma_user_version v"),
                              {}, header));
        if (upgraded) {
            QCOMPARE(header, (QVariantList{qlonglong(0x5475766F), qlonglong(1)}));
            QVERIFY(has(t, QStringLiteral("xt_dysz")));
        } else {
            QCOMPARE(header, (QVariantList{id, version}));
            QCOMPARE(schema(t), before);
        }
    }
};

TUVO_TEST(TestSchemaUpgrade);
#include "tst_schema_upgrade.moc"
