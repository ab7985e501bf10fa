/*
 * Checks that db_failure_kind sorts SQLite failure texts into DbFailure kinds, and that
 * explain_db_error puts a sentence for the kind before the database's own words. A free-space
 * probe decides whether a bare disk I/O error counts as a full disk. Each row installs its own
 * probe through set_free_space_probe, and cleanup clears it. The probe is consulted only when a
 * file path is given. Texts that match no kind fall through to Other and come back unchanged.
 */
#include "db_failure.h"
#include "test_registry.h"

#include <QTest>

// SQLite's texts of its failures, each told as what the user can do something about.
class TestDbFailure : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function, so a probe installed by one row or test never answers for
    // the next.
    void cleanup() { set_free_space_probe(nullptr); }

    void kinds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<int>("kind");
        // 1 << 30 bytes free is enough room that the I/O-error row given it stays DiskError, while
        // the row given 4096 bytes turns the same text into DiskFull.
        const qint64 room = qint64(1) << 30;
        QTest::newRow("locked") << "database is locked" << room << int(DbFailure::InUse);
        QTest::newRow("table locked") << "database table is locked: xmxx" << room << int(DbFailure::InUse);
        QTest::newRow("full") << "database or disk is full" << room << int(DbFailure::DiskFull);
        QTest::newRow("I/O error, no room") << "disk I/O error" << qint64(4096) << int(DbFailure::DiskFull);
        QTest::newRow("I/O error, room") << "disk I/O error" << room << int(DbFailure::DiskError);
        QTest::newRow("read-only") << "attempt to write a readonly database" << room << int(DbFailure::ReadOnly);
        // Built from row_changed_elsewhere_text so the row follows whatever text the code itself
        // produces; for this kind the check below skips the second line.
        QTest::newRow("row changed") << row_changed_elsewhere_text() << room << int(DbFailure::RowChangedElsewhere);
        QTest::newRow("no table") << "no such table: xt_dysz" << room << int(DbFailure::MissingTable);
        QTest::newRow("not a database") << "file is not a database" << room << int(DbFailure::NotADatabase);
        QTest::newRow("unique") << "UNIQUE constraint failed: xsys.ykdh" << room << int(DbFailure::Other);
        QTest::newRow("empty") << "" << room << int(DbFailure::Other);
    }
    void kinds()
    {
        QFETCH(QString, text);
        QFETCH(qint64, free);
        QFETCH(int, kind);
        // The lambda captures this row's free value, so the probe reports that much space whatever
        // path it is asked about.
        set_free_space_probe([free](const QString &) { return free; });
        QCOMPARE(int(db_failure_kind(text, QStringLiteral("/data/db/tuvo.db"))), kind);
        const QString told = explain_db_error(text, QStringLiteral("/data/db/tuvo.db"));
        if (DbFailure(kind) == DbFailure::Other) {
            QCOMPARE(told, text);
        } else {
            // A Chinese sentence first; the database's own words after it, unless they are ours.
            QCOMPARE(told.section(QLatin1Char('\n'), 0, 0), db_failure_sentence(DbFailure(kind)));
            QVERIFY(told.section(QLatin1Char('\n'), 0, 0).at(0).unicode() > 0x2e80);
            if (DbFailure(kind) != DbFailure::RowChangedElsewhere)
                QCOMPARE(told.section(QLatin1Char('\n'), 1), text);
        }
    }

    // Without the file's place there is no disk to ask about: a bare I/O error stays one.
    void no_file_no_free_space_question()
    {
        bool asked = false;
        set_free_space_probe([&asked](const QString &) {
            asked = true;
            return qint64(0);
        });
        QCOMPARE(db_failure_kind(QStringLiteral("disk I/O error")), DbFailure::DiskError);
        QVERIFY(!asked);
        // With a path the probe is asked; it answers 0 bytes free, so the same text now becomes
        // DiskFull.
        QCOMPARE(db_failure_kind(QStringLiteral("disk I/O error"), QStringLiteral("/data/db/tuvo.db")),
                 DbFailure::DiskFull);
        QVERIFY(asked);
    }
};

TUVO_TEST(TestDbFailure);
#include "tst_db_failure.moc"
