/*
 * Calls post_record directly on a database file opened through testkit::FileConnection, using its
 * Transaction and no window. One test posts a cost whose optional columns are NULL and checks the
 * journal row it writes, the keys returned and the flag set. The data-driven test makes a posting
 * fail at a chosen step inside a UnitOfWork that is then failed. It checks the error text and
 * empty keys, and that no row or flag was kept.
 */
#include "file_connection.h"
#include "posting.h"
#include "test_registry.h"
#include "transaction.h"

#include <QTest>

// The posting rules on a database file, without a window: what a posting writes when its
// record has odd values, and that a failure at any statement keeps nothing.
class TestPosting : public QObject {
    Q_OBJECT

    testkit::FileConnection m_db;
    // Members are initialized in declaration order, so m_db exists before this reference to its
    // transaction is bound.
    Transaction &m_t = m_db.t;

    bool open(const QStringList &seed) { return m_db.open(seed); }
    QStringList rows(const QString &sql) { return m_db.rows(sql); }

private slots:
    // Disconnects after each test row, so the next open starts a new connection.
    void cleanup() { m_t.disconnect(); }

    // NULLs of the record stay NULL; a cost without a category has no remark.
    void null_values_stay_null()
    {
        // The cost has no date, amount or category.
        QVERIFY(open({QStringLiteral("INSERT INTO gccb (id, xmbh, xybh, sm) VALUES (7, 'P', 'C', '杂费')")}));
        QVariantList keys;
        // keys receives the project and contract numbers of the posted record.
        QVERIFY(post_record(m_t, Posting::CostToJournal, 7, QDate(2026, 12, 12), &keys));
        QCOMPARE(keys, (QVariantList{QStringLiteral("P"), QStringLiteral("C")}));
        QCOMPARE(rows(QStringLiteral("SELECT xmbh, xybh, zy, rq, sr, zc, bz, lx FROM lsz")),
                 QStringList{QStringLiteral("P/C/杂费/-/0/-/-/现金")});
        // Only the journal flag is set; sfscyf stays NULL.
        QCOMPARE(rows(QStringLiteral("SELECT sfscls, sfscyf FROM gccb")), QStringList{QStringLiteral("是/-")});
    }

    void failure_keeps_nothing_data()
    {
        QTest::addColumn<int>("posting");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("error");
        // Each row names the posting, one SQL statement that breaks it, and the text the error
        // must contain.
        const QString receivable_gone = QStringLiteral("DELETE FROM ystz");
        QTest::newRow("receipt without its receivable")
            << int(Posting::Receipt) << receivable_gone << "找不到此收款或它所属的应收记录";
        QTest::newRow("record gone") << int(Posting::Receipt) << "DELETE FROM gcss"
                                     << "找不到此收款或它所属的应收记录";
        QTest::newRow("journal refuses the row")
            << int(Posting::Receipt)
            << "CREATE TEMP TRIGGER no_row BEFORE INSERT ON lsz BEGIN SELECT RAISE(ABORT, '不许写入'); END"
            << "不许写入";
        // This trigger lets the journal row be written but aborts the flag update, so the row must
        // also be lost.
        QTest::newRow("flag cannot be set")
            << int(Posting::Receipt)
            << "CREATE TEMP TRIGGER no_flag BEFORE UPDATE ON gcss BEGIN SELECT RAISE(ABORT, '不许标记'); END"
            << "不许标记";
        QTest::newRow("payables refuse the row")
            << int(Posting::SubcontractToPayables)
            << "CREATE TEMP TRIGGER no_row BEFORE INSERT ON yftz BEGIN SELECT RAISE(ABORT, '不许写入'); END"
            << "不许写入";
    }
    void failure_keeps_nothing()
    {
        QFETCH(int, posting);
        QFETCH(QString, setup);
        QFETCH(QString, error);
        // Receipt 5 and subcontract 5 share an id, so one call with id 5 serves both postings.
        QVERIFY(open({QStringLiteral("INSERT INTO ystz (id, xmbh, xybh, ysje) VALUES (3, 'P', 'C', 100)"),
                      QStringLiteral("INSERT INTO gcss (id, fromid, je, rq) VALUES (5, 3, 60, '2026-12-01')"),
                      QStringLiteral("INSERT INTO gcfb (id, xmbh, xybh, zxmmc, je) VALUES (5, 'P', 'C', '水电', 9)"),
                      setup}));
        {
            UnitOfWork work(m_t);
            QVariantList keys;
            // post_record returns false and fills SQLErrText; the error text is printed when the
            // check fails.
            QVERIFY(!post_record(m_t, Posting(posting), 5, QDate(2026, 12, 12), &keys));
            QVERIFY2(m_t.SQLErrText.contains(error), qPrintable(m_t.SQLErrText));
            QVERIFY(keys.isEmpty());
            // The work is marked failed, and finish then reports false.
            work.fail();
            QVERIFY(!work.finish());
        }
        // After the scope ends, no journal row, payable or flag is left from any step.
        QCOMPARE(rows(QStringLiteral("SELECT id FROM lsz")), QStringList());
        QCOMPARE(rows(QStringLiteral("SELECT id FROM yftz")), QStringList());
        QCOMPARE(rows(QStringLiteral("SELECT id FROM gcss WHERE sfscls IS NOT NULL")), QStringList());
        QCOMPARE(rows(QStringLiteral("SELECT id FROM gcfb WHERE sfscyf IS NOT NULL")), QStringList());
    }
};

TUVO_TEST(TestPosting);
#include "tst_posting.moc"
