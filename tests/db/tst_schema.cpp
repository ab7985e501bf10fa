#include "new_database.h"
#include "schema_check.h"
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
    int m_count = 0;

    QString new_path() { return m_dir.filePath(QStringLiteral("d%1/db/tuvo.db").arg(++m_count)); }

private slots:
    void new_database_has_every_table()
    {
        const QString path = new_path();
        QString error;
        QVERIFY2(create_database(path, &error), qPrintable(error));
        Transaction t;
        QVERIFY(t.connect(path));
        for (const TableDef &def : all_tables()) {
            QVariantList row;
            t.select_into(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                          {def.name}, row);
            QVERIFY2(row.value(0).toInt() == 1, qPrintable(def.name));
        }
        t.disconnect();
    }

    void existing_file_is_left_alone()
    {
        const QString path = new_path();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
        f.close();
        QString error;
        QVERIFY(!create_database(path, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keep me"));
    }

    // Each text column takes its full length, in Chinese characters too, and refuses one more.
    void text_lengths_are_enforced_data()
    {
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
        keys.removeAll(column);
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
        QVERIFY2(insert(QString(max, QChar(0x5B57)), 1), qPrintable(t.SQLErrText));
        QVERIFY(!insert(QString(max + 1, QLatin1Char('x')), 2));
        QCOMPARE(t.SQLCode, -1L);
        QVERIFY2(t.SQLErrText.contains(column), qPrintable(t.SQLErrText));
        t.disconnect();
    }

    void foreign_files_are_recognised_without_change_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("foreign");
        QTest::newRow("this system's database") << "ours" << false;
        QTest::newRow("another program's database") << "other" << true;
        QTest::newRow("an empty file") << "empty" << true;
        QTest::newRow("not a database") << "text" << false;
        QTest::newRow("no file") << "missing" << false;
    }
    void foreign_files_are_recognised_without_change()
    {
        QFETCH(QString, kind);
        QFETCH(bool, foreign);
        const QString path = new_path();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        if (kind == QLatin1String("ours")) {
            QVERIFY(create_database(path));
        } else if (kind == QLatin1String("other")) {
            {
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
        const QDir dir = QFileInfo(path).absoluteDir();
        const QStringList before = dir.entryList(QDir::Files);
        QByteArray bytes;
        if (QFile f(path); f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        QString why;
        QCOMPARE(is_foreign_database(path, &why), foreign);
        QCOMPARE(why.isEmpty(), !foreign);
        QCOMPARE(dir.entryList(QDir::Files), before);
        if (QFile f(path); f.open(QIODevice::ReadOnly))
            QCOMPARE(f.readAll(), bytes);
    }

    void newdb_tool()
    {
        const QString path = new_path();
        QCOMPARE(QProcess::execute(QStringLiteral(TUVO_NEWDB), {path}), 0);
        QVERIFY(QFile::exists(path));
        QVERIFY(!is_foreign_database(path));
        QCOMPARE(QProcess::execute(QStringLiteral(TUVO_NEWDB), {path}), 1);
        QCOMPARE(QProcess::execute(QStringLiteral(TUVO_NEWDB), {}), 2);
    }
};

TUVO_TEST(TestSchema);
#include "tst_schema.moc"
