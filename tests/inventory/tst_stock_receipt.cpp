/*
 * Tests the moving-average stock receipt against a database file. Each case seeds material 1,
 * warehouses 01 and 02 and stock rows, then calls receive_stock inside a UnitOfWork and compares
 * the bp_dev_store rows before and after. A refused receipt must report refused, set an error text
 * and leave the rows unchanged; an accepted one rewrites only warehouse 01's row. Further slots
 * check four more things: averaging uses the stored 6-place price, the receipt rolls back with the
 * caller's unit, a new row needs its material and warehouse to exist, and how insert_stock_log
 * writes a log row.
 */
#include "file_connection.h"
#include "stock_log.h"
#include "stock_receipt.h"
#include "stored_text.h"
#include "test_registry.h"
#include "transaction.h"

#include <QTest>

#include <limits>
#include <utility>

// The moving-average receipt on a database file: the stock row before, a receipt, the row
// after; the same material in another warehouse is never touched.
class TestStockReceipt : public QObject {
    Q_OBJECT

    testkit::FileConnection m_db;
    // A reference into the connection's own transaction, so every query and receipt below runs on
    // the file that m_db opened.
    Transaction &m_t = m_db.t;

    bool open(const QStringList &seed) { return m_db.open(seed); }
    QStringList rows(const QString &sql)
    {
        QVector<QVariantList> got;
        // A failed query yields an empty list, which a QCOMPARE against expected rows then reports
        // as a mismatch.
        return m_t.exec(sql, {}, &got) ? stored_rows(got) : QStringList();
    }
    QStringList stock()
    {
        // The place is wrapped in brackets so an empty place shows as []. Rows are ordered by
        // material, then warehouse, so warehouse 01's row comes before the 02 row.
        return rows(QStringLiteral("SELECT seq_id, store_id, dev_count, dev_dj, dev_state, "
                                   "'[' || store_place || ']', dev_num FROM bp_dev_store "
                                   "ORDER BY seq_id, store_id"));
    }

private slots:
    // Disconnects after each test function, before the next one opens with its own seed.
    void cleanup() { m_t.disconnect(); }

    // before: "count@price" of material 1 in warehouse 01 ("none": no row; an empty price is
    // NULL); after: the row as stock() lists it, "" when the receipt is refused.
    void receipt_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QString>("after");
        // A null QVariant: the receipt carries no price.
        const QVariant none;
        QTest::newRow("first receipt") << "none" << qint64(8) << QVariant(2.5) << "1/01/8/2.50/良好/[]/-";
        // 10 @ 5 plus 30 @ 6 gives (50 + 180) ÷ 40 = 5.75. The existing row's state, place and
        // dev_num are kept.
        QTest::newRow("average") << "10@5" << qint64(30) << QVariant(6) << "1/01/40/5.75/待修/[东区]/3";
        // A NULL price counts as 0 in the average: (0 + 40) ÷ 20 = 2.00. The next row does the
        // same with the receipt's missing price: (40 + 0) ÷ 20.
        QTest::newRow("row without price") << "10@" << qint64(10) << QVariant(4) << "1/01/20/2.00/待修/[东区]/3";
        QTest::newRow("receipt without price") << "10@4" << qint64(10) << none << "1/01/20/2.00/待修/[东区]/3";
        // A row holding 0 or less is not averaged; the receipt's price replaces the old one. So -2
        // @ 5 plus 10 @ 6 gives 8 @ 6.00, not (−10 + 60) ÷ 8.
        QTest::newRow("row at 0 takes the price") << "0@9.99" << qint64(5) << QVariant(4) << "1/01/5/4.00/待修/[东区]/3";
        QTest::newRow("row below 0 takes the price") << "-2@5" << qint64(10) << QVariant(6) << "1/01/8/6.00/待修/[东区]/3";
        // A negative quantity takes stock out at the given price: (50 − 32) ÷ 6 = 3.00. Taking out
        // all 10 leaves count 0 and keeps the old price 5, where the average would divide by 0.
        QTest::newRow("negative receipt") << "10@5" << qint64(-4) << QVariant(8) << "1/01/6/3.00/待修/[东区]/3";
        QTest::newRow("all taken out keeps the price") << "10@5" << qint64(-10) << QVariant(8) << "1/01/0/5.00/待修/[东区]/3";
        // Refused cases: a count that would go below 0, a take-out from a missing or zero row, and
        // quantity 0.
        QTest::newRow("more taken out than held") << "10@5" << qint64(-11) << QVariant(8) << "";
        QTest::newRow("taken out of nothing") << "none" << qint64(-1) << QVariant(8) << "";
        QTest::newRow("taken out of a row at 0") << "0@5" << qint64(-1) << QVariant(8) << "";
        QTest::newRow("quantity 0") << "10@5" << qint64(0) << QVariant(8) << "";
        // 50 ÷ 30 = 1.6666… is stored as 1.666667. In the next row, (0.000002 + 0.000001) ÷ 2 =
        // 0.0000015 rounds up to 0.000002.
        QTest::newRow("price kept to 6 places") << "10@1" << qint64(20) << QVariant(2) << "1/01/30/1.666667/待修/[东区]/3";
        QTest::newRow("6th place rounded half up") << "1@0.000002" << qint64(1) << QVariant(0.000001) << "1/01/2/0.000002/待修/[东区]/3";
        // (200 + 5) ÷ 102 = 2.0098039…, stored as 2.009804.
        QTest::newRow("small receipt moves the price") << "100@2" << qint64(2) << QVariant(2.5) << "1/01/102/2.009804/待修/[东区]/3";
        // Refused because the resulting price would not fit the price column. In the cases below,
        // 1e8 alone is too large, and 50 + 9 × 2e7 = 180000050 over a count of 1 is too.
        QTest::newRow("price beyond the column") << "10@5" << qint64(10) << QVariant(1e308) << "";
        QTest::newRow("infinite price") << "10@5" << qint64(10) << QVariant(std::numeric_limits<double>::infinity()) << "";
        QTest::newRow("first receipt beyond the column") << "none" << qint64(1) << QVariant(1e8) << "";
        QTest::newRow("average beyond the column") << "10@5" << qint64(-9) << QVariant(-2e7) << "";
        // 50 + 9 × 11111105.5 = 99999999.5 over a count of 1, just under the column's bound.
        QTest::newRow("average just inside") << "10@5" << qint64(-9) << QVariant(-11111105.5) << "1/01/1/99999999.50/待修/[东区]/3";
        // The count 60000 is larger than a signed 16-bit value can hold and must come through
        // unchanged.
        QTest::newRow("beyond 16 bits") << "30000@2" << qint64(30000) << QVariant(4) << "1/01/60000/3.00/待修/[东区]/3";
    }
    void receipt()
    {
        QFETCH(QString, before);
        QFETCH(qint64, quantity);
        QFETCH(QVariant, price);
        QFETCH(QString, after);
        // Material 1 has a row in warehouse 02 in every case; that row must never change.
        QStringList seed{
            QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥')"),
            QStringLiteral("INSERT INTO bp_store_info (store_id, store_name) VALUES ('01', '一号库'), ('02', '二号库')"),
            QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, store_place, dev_state, dev_count, dev_dj) "
                           "VALUES (1, '02', '架A', '待检', 7, 3.33)")};
        if (before != QLatin1String("none")) {
            // "count@price" splits into two parts, and an empty price part becomes SQL NULL. The
            // row gets state 待修, place 东区 and dev_num 3, which an accepted receipt keeps.
            const QStringList parts = before.split(QLatin1Char('@'));
            seed << QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, store_place, dev_state, dev_count, "
                                   "dev_dj, dev_num) VALUES (1, '01', '东区', '待修', %1, %2, 3)")
                        .arg(parts[0], parts[1].isEmpty() ? QStringLiteral("NULL") : parts[1]);
        }
        QVERIFY(open(seed));
        // Snapshot taken before the receipt, compared after a refusal to show that nothing was
        // written.
        const QStringList was = stock();
        bool refused = false;
        bool ok;
        {
            // A failed receipt marks the unit failed, so finish discards whatever the receipt
            // wrote.
            UnitOfWork work(m_t);
            ok = receive_stock(m_t, 1, QStringLiteral("01"), quantity, price, &refused);
            if (!ok)
                work.fail();
            work.finish();
        }
        // The 02 row as seeded, expected unchanged in both branches.
        QStringList want{QStringLiteral("1/02/7/3.33/待检/[架A]/-")};
        if (after.isEmpty()) {
            QVERIFY(!ok);
            QVERIFY(refused);
            QVERIFY(!m_t.SQLErrText.isEmpty());
            // Every refusal except quantity 0 must name the material 水泥 in its error text.
            if (quantity != 0)
                QVERIFY2(m_t.SQLErrText.contains(QStringLiteral("水泥")), qPrintable(m_t.SQLErrText));
            QCOMPARE(stock(), was);
            return;
        }
        QVERIFY2(ok, qPrintable(m_t.SQLErrText));
        QVERIFY(!refused);
        // Warehouse 01 sorts before 02, so the received row comes first.
        want.prepend(after);
        QCOMPARE(stock(), want);
    }

    // Small receipts move the price: each receipt averages with the price as stored, kept to
    // 6 places. 100 @ 2.00, 1 @ 2.50 → 101 @ 202.5 ÷ 101 = 2.004950(495…); another 1 @ 2.50 →
    // 102 @ (101 × 2.00495 + 2.5) ÷ 102 = 2.009803(43…). The goods cost 205.00; the stock is
    // worth 102 × 2.009803 = 204.999906, 205.00 to the cent (at 2 places it stayed 2.00: 204.00).
    void small_receipts_in_turn()
    {
        QVERIFY(open({QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥')"),
                      QStringLiteral("INSERT INTO bp_store_info (store_id, store_name) VALUES ('01', '一号库')")}));
        // round(count × price, 2) is the stock's value to the cent.
        const QString sql = QStringLiteral("SELECT dev_count, dev_dj, round(dev_count * dev_dj, 2) FROM bp_dev_store");
        QStringList seen;
        // Each receipt commits before the next, so each one averages with the price as stored to 6
        // places, not with the unrounded quotient.
        for (const auto &[q, p] : {std::pair<qint64, double>{100, 2.0}, {1, 2.5}, {1, 2.5}}) {
            UnitOfWork work(m_t);
            QVERIFY2(receive_stock(m_t, 1, QStringLiteral("01"), q, p), qPrintable(m_t.SQLErrText));
            work.finish();
            seen << rows(sql);
        }
        QCOMPARE(seen, (QStringList{QStringLiteral("100/2.00/200.00"), QStringLiteral("101/2.00495/202.50"),
                                    QStringLiteral("102/2.009803/205.00")}));
    }

    // The receipt keeps nothing when the caller's unit fails after it.
    void runs_in_the_callers_unit()
    {
        // No stock row is seeded; the receipt creates one.
        QVERIFY(open({QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥')"),
                      QStringLiteral("INSERT INTO bp_store_info (store_id, store_name) VALUES ('01', '一号库')")}));
        {
            UnitOfWork work(m_t);
            QVERIFY(receive_stock(m_t, 1, QStringLiteral("01"), 5, 2.0));
            QVERIFY(insert_stock_log(m_t, {1, QStringLiteral("01"), {}, {}, 5, QStringLiteral("入库"),
                                           QDate(2026, 12, 12), QStringLiteral("张工"), 2.0}));
            // The new row is visible inside the unit before the unit fails.
            QCOMPARE(stock().size(), 1);
            work.fail();
            // finish reports false for a failed unit. Afterwards, both the new stock row and the
            // log row are gone.
            QVERIFY(!work.finish());
        }
        QCOMPARE(stock(), QStringList());
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM bp_dev_opration_log")), QStringList{QStringLiteral("0")});
    }

    // A new stock row needs its material and its warehouse, which another copy of the program
    // may have deleted since the sheet listed them: the receipt is refused and writes nothing.
    // A row that exists is received into as before.
    void a_new_row_needs_material_and_warehouse_data()
    {
        // store and material are passed to the receipt. refusal is the exact error text expected,
        // or empty when the receipt must succeed.
        QTest::addColumn<QString>("store");
        QTest::addColumn<qint64>("material");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("warehouse gone") << "09" << qint64(1) << "仓库“09”已不存在（可能已在别处删除），不能入库。";
        QTest::newRow("material gone") << "01" << qint64(7) << "物料（编号 7）已不存在（可能已在别处删除），不能入库。";
        QTest::newRow("both there") << "01" << qint64(1) << "";
    }
    void a_new_row_needs_material_and_warehouse()
    {
        QFETCH(QString, store);
        QFETCH(qint64, material);
        QFETCH(QString, refusal);
        QVERIFY(open({QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥')"),
                      QStringLiteral("INSERT INTO bp_store_info (store_id, store_name) VALUES ('01', '一号库')")}));
        bool refused = false;
        bool ok;
        {
            UnitOfWork work(m_t);
            // No stock row exists in any case here, so the receipt must create one and needs both
            // the warehouse and the material row.
            ok = receive_stock(m_t, material, store, 5, 2.0, &refused);
            if (!ok)
                work.fail();
            work.finish();
        }
        if (refusal.isEmpty()) {
            QVERIFY2(ok, qPrintable(m_t.SQLErrText));
            QCOMPARE(stock().size(), 1);
            return;
        }
        QVERIFY(!ok);
        QVERIFY(refused);
        QCOMPARE(m_t.SQLErrText, refusal);
        QCOMPARE(stock(), QStringList());
    }

    // A log row without place or state: the place is '' (listed by the place pattern), the
    // state and an absent price NULL, the day without a time; a price kept to 6 places, as
    // stock prices are.
    void log_row()
    {
        // No seed: the log rows below are written although no material or warehouse rows exist.
        QVERIFY(open({}));
        QVERIFY(insert_stock_log(m_t, {1, QStringLiteral("01"), {}, {}, 40000, QStringLiteral("入库"),
                                       QDate(2026, 12, 12), QStringLiteral("张工"), {}}));
        QVERIFY(insert_stock_log(m_t, {2, QStringLiteral("01"), QStringLiteral("a"), QStringLiteral("良好"), 3,
                                       QStringLiteral("返库"), QDate(2026, 12, 1), QStringLiteral("李四"), 2.345}));
        // 205.0 ÷ 102 = 2.0098039…, stored as 2.009804, the same rounding as stock prices.
        QVERIFY(insert_stock_log(m_t, {3, QStringLiteral("01"), QStringLiteral("a"), QStringLiteral("良好"), 3,
                                       QStringLiteral("调拨"), QDate(2026, 12, 1), QStringLiteral("李四"), 205.0 / 102}));
        // LIKE '%%' matches an empty place but not NULL, so row 1 is listed only if its place was
        // written as ''.
        QCOMPARE(rows(QStringLiteral("SELECT seq_id, store_id, '[' || store_place || ']', dev_state, dev_count, "
                                     "opration_type, opration_time, opration_name, dev_dj FROM bp_dev_opration_log "
                                     "WHERE store_place LIKE '%%'")),
                 (QStringList{QStringLiteral("1/01/[]/-/40000/入库/2026-12-12/张工/-"),
                              QStringLiteral("2/01/[a]/良好/3/返库/2026-12-01/李四/2.345"),
                              QStringLiteral("3/01/[a]/良好/3/调拨/2026-12-01/李四/2.009804")}));
    }
};

TUVO_TEST(TestStockReceipt);
#include "tst_stock_receipt.moc"
