#include "new_database.h"
#include "schema_check.h"
#include "schema_forms.h"
#include "tables.h"
#include "test_registry.h"
#include "transaction.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestSchema : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counter behind new_path; it starts at zero, so the first path lies in d1, the next in d2,
    // and so on.
    int m_count = 0;

    // Each call gives a path in a subdirectory of its own, e.g. <tmp>/d3/db/tuvo.db on the third
    // call; the directories are not made here, so create_database or the test must make them.
    QString new_path() { return m_dir.filePath(QStringLiteral("d%1/db/tuvo.db").arg(++m_count)); }

private slots:
    void new_database_has_every_table()
    {
        const QString path = new_path();
        QString error;
        // QVERIFY2 prints the text create_database put in error, so a failed creation shows its
        // reason.
        QVERIFY2(create_database(path, &error), qPrintable(error));
        Transaction t;
        QVERIFY(t.connect(path));
        // Looks up each listed table in sqlite_master by name; any count but 1 fails, with the
        // table's name as the message.
        for (const TableDef &def : all_tables()) {
            QVariantList row;
            t.select_into(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                          {def.name}, row);
            // If select_into leaves row empty, value(0) is an invalid QVariant whose toInt is 0,
            // so a failed lookup fails the check too.
            QVERIFY2(row.value(0).toInt() == 1, qPrintable(def.name));
        }
        t.disconnect();
    }

    // create_database must refuse a path where a file already exists, say why, and leave the
    // file's bytes as they were.
    void existing_file_is_left_alone()
    {
        const QString path = new_path();
        // The directory is made by hand because the file is written here, before create_database
        // runs.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
        f.close();
        QString error;
        QVERIFY(!create_database(path, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Reading back the exact bytes shows the refusal neither truncated nor overwrote the file.
        QCOMPARE(f.readAll(), QByteArray("keep me"));
    }

    // Each text column takes its full length, in Chinese characters too, and refuses one more.
    void text_lengths_are_enforced_data()
    {
        // One row per column with the length the schema allows, named like xt_zymd.zyxm.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("max");
        const QList<std::tuple<const char *, const char *, int>> cols{
            {"xt_zymd", "zybh", 4},         {"xt_zymd", "zyxm", 8},
            {"xt_zymd", "gzzbh", 4},        {"xt_zymd", "pass", 10},
            {"user_menu", "userid", 10},    {"user_menu", "menu_name", 50},
            {"user_menu", "item_class", 50}, {"user_menu", "item_name", 100},
            {"user_menu", "useable", 10}};
        for (const auto &[table, column, max] : cols)
            QTest::addRow("%s.%s", table, column) << table << column << max;
    }
    // Inserts a value of exactly max characters, then one of max+1, into a new database; only the
    // first may succeed.
    void text_lengths_are_enforced()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, max);
        const QString path = new_path();
        QVERIFY(create_database(path));
        Transaction t;
        QVERIFY(t.connect(path));
        // The key columns get short values of their own unless they are the column tested.
        QStringList keys = table == QLatin1String("xt_zymd")
                               ? QStringList{QStringLiteral("zybh")}
                               : QStringList{QStringLiteral("userid"), QStringLiteral("item_class")};
        // A key that is itself the column tested is dropped so it is not bound twice; e.g. for
        // user_menu.userid only item_class is left as a key.
        keys.removeAll(column);
        // Builds INSERT INTO table (keys..., column) VALUES (?,...,?) with one placeholder per
        // column; the keys get k1 or k2, two characters, within the shortest limit of 4, and
        // different in the two rows.
        const auto insert = [&](const QString &value, int n) {
            QStringList cols = keys;
            QVariantList binds;
            for (int i = 0; i < keys.size(); ++i)
                binds << QStringLiteral("k%1").arg(n);
            cols << column;
            binds << value;
            return t.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table, cols.join(QLatin1Char(',')),
                                   QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                          binds);
        };
        // The full-length value is made of one Chinese character, which takes three bytes in
        // UTF-8, so the limit is counted in characters, not bytes.
        QVERIFY2(insert(QString(max, QChar(0x5B57)), 1), qPrintable(t.SQLErrText));
        // One character over, in ASCII, must be refused; SQLCode -1 and an error text naming the
        // column show the refusal came from that column's rule.
        QVERIFY(!insert(QString(max + 1, QLatin1Char('x')), 2));
        QCOMPARE(t.SQLCode, -1L);
        QVERIFY2(t.SQLErrText.contains(column), qPrintable(t.SQLErrText));
        t.disconnect();
    }

    // The look before anything is written: whose file, how old, and nothing beside it touched.
    void files_are_judged_without_change_data()
    {
        // kind picks how the file is prepared; verdict and refusal are kept as int and compared as
        // int.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<int>("refusal");
        QTest::newRow("this system's database") << "ours" << int(FileVerdict::Current) << int(Refusal::None);
        QTest::newRow("an earlier build's database") << "unmarked" << int(FileVerdict::Older) << int(Refusal::None);
        QTest::newRow("another program's database") << "other" << int(FileVerdict::Refused) << int(Refusal::Foreign);
        QTest::newRow("an empty file") << "empty" << int(FileVerdict::Refused) << int(Refusal::Empty);
        QTest::newRow("not a database") << "text" << int(FileVerdict::Refused) << int(Refusal::NotADatabase);
        QTest::newRow("no file") << "missing" << int(FileVerdict::NotThere) << int(Refusal::None);
    }
    void files_are_judged_without_change()
    {
        QFETCH(QString, kind);
        QFETCH(int, verdict);
        QFETCH(int, refusal);
        const QString path = new_path();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // 'ours' is a plain new file; 'unmarked' is a new file with application_id and
        // user_version set back to 0, which must be judged Older.
        if (kind == QLatin1String("ours") || kind == QLatin1String("unmarked")) {
            QVERIFY(create_database(path));
            if (kind == QLatin1String("unmarked")) {
                Transaction t;
                QVERIFY(t.connect(path));
                QVERIFY(t.exec(QStringLiteral("PRAGMA application_id = 0")));
                QVERIFY(t.exec(QStringLiteral("PRAGMA user_version = 0")));
            }
        } else if (kind == QLatin1String("other")) {
            {
                // 'other' makes an SQLite file with an unrelated table through a separate named
                // connection; the inner scope ends db before removeDatabase, because Qt warns when
                // a connection is removed while a handle to it still exists.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
                db.setDatabaseName(path);
                QVERIFY(db.open());
                QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE notes (t TEXT)")));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        } else if (kind != QLatin1String("missing")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("text"))
                f.write("hello\n");
        }
        // The directory listing and the file's bytes are taken before the check, so a side file
        // such as an SQLite journal, or any changed byte, shows up afterwards.
        const QDir dir = QFileInfo(path).absoluteDir();
        const QStringList before = dir.entryList(QDir::Files);
        QByteArray bytes;
        // For 'missing' the open fails and bytes stays empty; the comparison after the check is
        // skipped the same way.
        if (QFile f(path); f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        const FileCheck check = check_database_file(path);
        QCOMPARE(int(check.verdict), verdict);
        QCOMPARE(int(check.refusal), refusal);
        // A reason text is expected exactly when there is a refusal.
        QCOMPARE(check.why.isEmpty(), refusal == int(Refusal::None));
        QCOMPARE(dir.entryList(QDir::Files), before);
        if (QFile f(path); f.open(QIODevice::ReadOnly))
            QCOMPARE(f.readAll(), bytes);
    }

    // A file of an earlier build holds the tables of the first steps of the builds: every
    // table of the present schema came in one of them, exactly once.
    void every_table_came_in_one_step()
    {
        // Flattens all the steps and compares them, sorted, with the names from all_tables; a
        // table missing from the steps, listed twice, or not in the schema makes the two lists
        // differ.
        QStringList stepped;
        for (const QStringList &step : table_steps())
            stepped << step;
        QStringList tables;
        for (const TableDef &def : all_tables())
            tables << def.name;
        stepped.sort();
        tables.sort();
        QCOMPARE(stepped, tables);
    }

    // The tool's exit code, or the reason it did not run, so that a start that fails says why.
    static QString newdb(const QStringList &args)
    {
        // Waits up to 60 s; a failed start, a timeout or a crash returns "not run: " and Qt's
        // error text in place of an exit code, so the QCOMPARE message shows it.
        QProcess tool;
        tool.start(QStringLiteral(TUVO_NEWDB), args);
        if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
            return QStringLiteral("not run: ") + tool.errorString();
        return QString::number(tool.exitCode());
    }

    // The test expects exit code 0 when the tool makes a new file, 1 when the file already exists,
    // and 2 when no path is given.
    void newdb_tool()
    {
        const QString path = new_path();
        QCOMPARE(newdb({path}), QStringLiteral("0"));
        QVERIFY(QFile::exists(path));
        // The tool's file must be judged Current, like a file made by create_database.
        QCOMPARE(int(check_database_file(path).verdict), int(FileVerdict::Current));
        QCOMPARE(newdb({path}), QStringLiteral("1"));
        QCOMPARE(newdb({}), QStringLiteral("2"));
    }

    // The program's mark in the header of every new file.
    void new_file_carries_the_mark()
    {
        const QString path = new_path();
        QVERIFY(create_database(path));
        Transaction t;
        QVERIFY(t.connect(path));
        QVariantList row;
        QVERIFY(t.select_into(QStringLiteral("SELECT a.application_id, v.user_version "
                                             "FROM pragma_application_id a, pragma_user_version v"),
                              {}, row));
        // application_id must be the program's value and user_version must be 1.
        QCOMPARE(row, (QVariantList{qlonglong(0x5475766F), qlonglong(1)}));
        t.disconnect();
    }
};

TUVO_TEST(TestSchema);
#include "tst_schema.moc"
