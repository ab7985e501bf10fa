/*
 * Tests Transaction, a SQLite connection that reports status through SQLCode, SQLNRows and
 * SQLErrText. It also tests UnitOfWork, which groups statements on a Transaction into a unit that
 * is finished explicitly. Tests that need data call make_db, which gives each one its own fresh
 * database file. Cases cover refused files, paths with URI characters, status codes, pinyin
 * ordering, commit and rollback of units and nested units, and a second writer blocked by a first.
 */
#include "test_registry.h"
#include "text_order.h"
#include "text_order_cases.h"
#include "transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

class TestTransaction : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the database the latest make_db made; each test connects to it on its own.
    QString m_path;

    // A fresh database with one table, made outside the connection under test.
    void make_db()
    {
        // The counter gives each call a new file, t1.db, t2.db and so on, so no test sees
        // another's table.
        m_path = m_dir.filePath(QStringLiteral("t%1.db").arg(++m_count));
        Transaction setup;
        // An empty file is created first because connect refuses a missing file.
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(setup.connect(m_path));
        QVERIFY(setup.exec(QStringLiteral("CREATE TABLE t (k TEXT PRIMARY KEY, v INTEGER)")));
    }
    long count(Transaction &t, const QString &where = QStringLiteral("1=1"))
    {
        QVariantList row;
        // where is spliced into the statement text, so only fixed SQL may be passed. The count is
        // the row's first value, or 0 when the row stays empty.
        t.select_into(QStringLiteral("SELECT count(*) FROM t WHERE ") + where, {}, row);
        return row.value(0).toLongLong();
    }
    int m_count = 0;

private slots:
    void connect_refuses_missing_and_foreign_files_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("text file") << QByteArray("not a database\n") << true;
    }
    void connect_refuses_missing_and_foreign_files()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        const QString path = m_dir.filePath(QStringLiteral("foreign.db"));
        // Cleared first because both rows use the same file name.
        QFile::remove(path);
        if (create) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        Transaction t;
        // Refusal must leave the file as it was: still absent when missing, and with its bytes
        // unchanged when it holds text.
        QVERIFY(!t.connect(path));
        QCOMPARE(t.SQLCode, -1L);
        QVERIFY(!t.SQLErrText.isEmpty());
        QCOMPARE(QFile::exists(path), create);
        if (create) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
        }
    }

    void path_with_uri_characters()
    {
        // The directory name holds a space, '#', '?' and '%20'. The final check makes sure nothing
        // was created at the part of the name before '#', so the whole path was used.
        QDir(m_dir.path()).mkpath(QStringLiteral("工程 #1?%20"));
        const QString path = m_dir.filePath(QStringLiteral("工程 #1?%20/t.db"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        Transaction t;
        QVERIFY2(t.connect(path), qPrintable(t.SQLErrText));
        QVERIFY(t.exec(QStringLiteral("CREATE TABLE x (a INTEGER)")));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("工程 "))));
    }

    void status_codes()
    {
        make_db();
        Transaction t;
        QVERIFY(t.connect(m_path));
        QVERIFY(t.exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {QStringLiteral("a"), 1}));
        // SQLCode is 0 on success, and SQLNRows counts the rows changed.
        QCOMPARE(t.SQLCode, 0L);
        QCOMPARE(t.SQLNRows, 1L);
        QVariantList out;
        QVERIFY(t.select_into(QStringLiteral("SELECT v FROM t WHERE k = ?"), {QStringLiteral("zz")}, out));
        // 100 means the select found no row, while select_into still returns true.
        QCOMPARE(t.SQLCode, 100L);
        // Typed text is bound, never spliced into the statement.
        QVERIFY(t.select_into(QStringLiteral("SELECT v FROM t WHERE k = ?"),
                              {QStringLiteral("a' OR '1'='1")}, out));
        QCOMPARE(t.SQLCode, 100L);
        // A duplicate key fails: the call returns false, SQLCode is -1 and SQLErrText holds the
        // SQLite message.
        QVERIFY(!t.exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {QStringLiteral("a"), 2}));
        QCOMPARE(t.SQLCode, -1L);
        QVERIFY(t.SQLErrText.contains(QStringLiteral("UNIQUE")));
    }

    // ORDER BY … COLLATE pinyin orders names as the list engine sorts them: NULL and the empty
    // text first, digits, Latin letters, then Chinese by pinyin (by code point 乙 U+4E59 would
    // come before 甲 U+7532, and ICU's Chinese order alone puts Latin after Chinese).
    void order_by_pinyin()
    {
        make_db();
        Transaction t;
        QVERIFY(t.connect(m_path));
        QVERIFY(t.exec(QStringLiteral("CREATE TABLE names (n TEXT)")));
        for (const QVariant &n : textorder::as_entered())
            QVERIFY(t.exec(QStringLiteral("INSERT INTO names VALUES (?)"), {n}));
        const QStringList ascending = textorder::shown(textorder::ascending());
        auto sorted = [&t](const char *order) {
            QVector<QVariantList> rows;
            // On failure the lambda returns the error text as its only element, so a failed
            // comparison shows why.
            if (!t.exec(QStringLiteral("SELECT n FROM names ORDER BY n COLLATE pinyin %1").arg(QLatin1String(order)),
                        {}, &rows))
                return QStringList{t.SQLErrText};
            QStringList out;
            for (const QVariantList &r : rows)
                out << textorder::shown(r.value(0));
            return out;
        };
        QCOMPARE(sorted("ASC"), ascending);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(sorted("DESC"), descending);

        // The engine's own comparison agrees, and tells every two names apart.
        QStringList by_engine = textorder::shown(textorder::as_entered());
        // The '-' entry is dropped and the result is compared with ascending minus its first
        // element, so that entry must sort first.
        by_engine.removeAll(QStringLiteral("-"));
        std::sort(by_engine.begin(), by_engine.end(),
                  [](const QString &a, const QString &b) { return text_compare(a, b) < 0; });
        QCOMPARE(by_engine, ascending.mid(1));
        // Starts at 1 to skip that first entry. Each neighbouring pair must compare as exactly -1
        // and 1, and the sort keys must order the same way, so no two names compare equal.
        for (int i = 1; i + 1 < ascending.size(); ++i) {
            QCOMPARE(text_compare(ascending[i], ascending[i + 1]), -1);
            QCOMPARE(text_compare(ascending[i + 1], ascending[i]), 1);
            QVERIFY(text_sort_key(ascending[i]) < text_sort_key(ascending[i + 1]));
        }
    }

    void unit_commits_at_its_end_and_survives_reconnect()
    {
        make_db();
        {
            Transaction t;
            QVERIFY(t.connect(m_path));
            // Opened after connecting and finished before t goes out of scope; a second connection
            // then sees both rows.
            UnitOfWork w(t);
            QVERIFY(t.exec(QStringLiteral("INSERT INTO t VALUES ('a', 1)")));
            QVERIFY(t.exec(QStringLiteral("INSERT INTO t VALUES ('b', 2)")));
            QVERIFY(w.finish());
        }
        Transaction again;
        QVERIFY(again.connect(m_path));
        QCOMPARE(count(again), 2L);
    }

    void failed_statement_rolls_back_the_whole_unit()
    {
        make_db();
        Transaction t;
        QVERIFY(t.connect(m_path));
        {
            UnitOfWork w(t);
            QVERIFY(t.exec(QStringLiteral("INSERT INTO t VALUES ('a', 1)")));
            QVERIFY(!t.exec(QStringLiteral("INSERT INTO nosuch VALUES (1)")));
            // A failed statement makes finish return false, and the earlier insert is undone too,
            // leaving 0 rows.
            QVERIFY(!w.finish());
            QCOMPARE(t.SQLCode, -1L);
        }
        QCOMPARE(count(t), 0L);
    }

    void nested_failure_rolls_back_only_its_own_statements()
    {
        make_db();
        Transaction t;
        QVERIFY(t.connect(m_path));
        {
            UnitOfWork action(t);
            QVERIFY(t.exec(QStringLiteral("INSERT INTO t VALUES ('outer', 1)")));
            {
                UnitOfWork save(t);
                QVERIFY(t.exec(QStringLiteral("INSERT INTO t VALUES ('inner', 2)")));
                QVERIFY(!t.exec(QStringLiteral("INSERT INTO t VALUES ('outer', 3)")));
                // After its duplicate-key failure the inner unit is rolled back by hand. This
                // undoes only 'inner', and the outer unit still commits 'outer', giving one row.
                t.rollback();   // the save's own rollback
                QVERIFY(save.finish());
            }
            QVERIFY(action.finish());
        }
        Transaction other;
        QVERIFY(other.connect(m_path));
        QCOMPARE(count(other), 1L);
        QCOMPARE(count(other, QStringLiteral("k = 'outer'")), 1L);
    }

    void commit_inside_unit_is_durable_at_once()
    {
        make_db();
        Transaction t;
        QVERIFY(t.connect(m_path));
        UnitOfWork w(t);
        QVERIFY(t.exec(QStringLiteral("INSERT INTO t VALUES ('a', 1)")));
        // An explicit commit inside the unit makes 'a' permanent at once; the later rollback
        // undoes only 'b', and finish still succeeds.
        t.commit();
        QCOMPARE(t.SQLCode, 0L);
        QVERIFY(t.exec(QStringLiteral("INSERT INTO t VALUES ('b', 1)")));
        t.rollback();
        QVERIFY(w.finish());
        QCOMPARE(count(t), 1L);
    }

    void second_writer_waits_then_reports_busy()
    {
        make_db();
        Transaction a, b;
        QVERIFY(a.connect(m_path));
        QVERIFY(b.connect(m_path));
        // a holds the write by inserting inside its open unit, so b's unit cannot start: it
        // reports SQLCode -1, and b's insert and finish fail too.
        UnitOfWork hold(a);
        QVERIFY(a.exec(QStringLiteral("INSERT INTO t VALUES ('a', 1)")));
        UnitOfWork blocked(b);
        QVERIFY(!blocked.started());
        QCOMPARE(b.SQLCode, -1L);
        QVERIFY(!b.exec(QStringLiteral("INSERT INTO t VALUES ('b', 1)")));
        QVERIFY(!blocked.finish());
        QVERIFY(hold.finish());
        // Counted after hold finishes, b sees the one row a committed.
        QCOMPARE(count(b), 1L);
    }
};

TUVO_TEST(TestTransaction);
#include "tst_transaction.moc"
