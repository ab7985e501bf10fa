/*
 * Tests the trade tables' constraints and the named list definitions read through ListStore. init
 * gives each test a new database, and cleanup ends the session. Tests seed rows with exec_all on
 * sqlca, load a list with set_dataobject, bind it to sqlca and retrieve, then check row order and
 * computed columns. Other tests insert and update rows and read the result back straight from the
 * database file with read_row.
 */
#include "app_testkit.h"
#include "dw/list_store.h"
#include "globals.h"
#include "session_fixture.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>

// The trade tables and the lists over them, as the sheets and the query sheets read them.
class TestTradeLists : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The current test's database file, which read_row opens on its own to confirm what was really
    // stored.
    QString file;
    int count = 0;

    // Collects one column's strings over rows 1 to row_count; ListStore rows are numbered from 1.
    static QStringList column_of(ListStore &s, const QString &column)
    {
        QStringList out;
        for (int r = 1; r <= s.row_count(); ++r)
            out << s.get_item_string(r, column);
        return out;
    }

private slots:
    void init()
    {
        file = testkit::start_new_database(dir, count);
        QVERIFY(!file.isEmpty());
    }
    void cleanup() { testkit::end_session(); }

    // Open payables come first (an empty balance counts as open), each group newest first;
    // the balance is empty when an amount is.
    void payables_sort_open_first_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("flag");
        QTest::newRow("应付") << "d_wlcg_yf" << "rkyf" << "fqbz";
        QTest::newRow("应收") << "d_wlxs_ys" << "xsys" << "yepx";
    }
    void payables_sort_open_first()
    {
        QFETCH(QString, list);
        QFETCH(QString, table);
        QFETCH(QString, flag);
        // The columns are number, name, amount, a second amount and a date. B and C are open: B's
        // balance is 100 − 40 = 60, and C's is empty. A and D are settled. C is dated after B, and
        // D after A.
        QVERIFY(testkit::exec_all({
            QStringLiteral("INSERT INTO %1 VALUES ('A', '甲', 100, 100, '2026-12-10')").arg(table),
            QStringLiteral("INSERT INTO %1 VALUES ('B', '乙', 100, 40, '2026-12-01')").arg(table),
            QStringLiteral("INSERT INTO %1 VALUES ('C', '丙', 100, NULL, '2026-12-05')").arg(table),
            QStringLiteral("INSERT INTO %1 VALUES ('D', '丁', 50, 50, '2026-12-11')").arg(table),
        }));
        ListStore s;
        QCOMPARE(s.set_dataobject(list), 1);
        s.set_trans_object(&sqlca);
        QCOMPARE(s.retrieve(), 4);
        // The open group C, B comes first, then the settled group D, A, each group newest first.
        QCOMPARE(column_of(s, QStringLiteral("ykdh")), (QStringList{"C", "B", "D", "A"}));
        // C's second amount is NULL, so its balance is empty, yet its flag marks it open.
        QCOMPARE(s.get_item(1, QStringLiteral("ye")), QVariant());
        QCOMPARE(s.get_item(1, flag).toInt(), 1);
        QCOMPARE(s.get_item(2, QStringLiteral("ye")).toDouble(), 60.0);
        QCOMPARE(s.get_item(3, flag).toInt(), 0);
    }

    // One payable or receivable per document number, whoever writes it.
    void one_ledger_row_per_number_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("rkyf") << "rkyf";
        QTest::newRow("xsys") << "xsys";
    }
    void one_ledger_row_per_number()
    {
        QFETCH(QString, table);
        QVERIFY(testkit::exec_all({QStringLiteral("INSERT INTO %1 (ykdh, ysje) VALUES ('2026121201', 10)").arg(table)}));
        // A second row with the same number is refused, and so is one with no number.
        QVERIFY(!sqlca.exec(QStringLiteral("INSERT INTO %1 (ykdh, ysje) VALUES ('2026121201', 20)").arg(table)));
        QVERIFY(!sqlca.exec(QStringLiteral("INSERT INTO %1 (ykdh, ysje) VALUES (NULL, 20)").arg(table)));
        // Reading straight from the file shows that only the first row, for 10, was stored.
        QCOMPARE(testkit::read_row(file, QStringLiteral("SELECT count(*), sum(ysje) FROM %1").arg(table)),
                 (QVariantList{1, 10.0}));
    }

    // The instalments of one number, newest payment first; a new one learns its id.
    void instalments_of_one_number_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("table");
        QTest::newRow("付款") << "d_wlcg_ss" << "rkss";
        QTest::newRow("收款") << "d_wlxs_ss" << "xsss";
    }
    void instalments_of_one_number()
    {
        QFETCH(QString, list);
        QFETCH(QString, table);
        QVERIFY(testkit::exec_all({
            QStringLiteral("INSERT INTO %1 (ykdh, ssje, sj) VALUES ('X1', 30, '2026-12-01')").arg(table),
            QStringLiteral("INSERT INTO %1 (ykdh, ssje, sj) VALUES ('X2', 99, '2026-12-02')").arg(table),
            QStringLiteral("INSERT INTO %1 (ykdh, ssje, sj) VALUES ('X1', 20, '2026-12-03')").arg(table),
        }));
        ListStore s;
        QCOMPARE(s.set_dataobject(list), 1);
        s.set_trans_object(&sqlca);
        // The list is retrieved for number X1, so the X2 instalment is left out.
        QCOMPARE(s.retrieve({QStringLiteral("X1")}), 2);
        QStringList amounts = column_of(s, QStringLiteral("ssje"));
        // The receipts list is sorted before the comparison, so only the payments list's order is
        // checked: the later 20 before the earlier 30.
        if (list == QLatin1String("d_wlxs_ss"))
            amounts.sort();
        QCOMPARE(amounts, (QStringList{"20", "30"}));
        const int row = s.insert_row(0);
        // A freshly inserted instalment defaults its date to today.
        QCOMPARE(s.get_item(row, QStringLiteral("sj")).toDate(), QDate::currentDate());
        s.set_item(row, QStringLiteral("ykdh"), QStringLiteral("X1"));
        s.set_item(row, QStringLiteral("ssje"), 5);
        QCOMPARE(s.update(), 1);
        // After update the new row carries the id the database gave it, and that id finds the
        // stored amount 5.
        QVERIFY(!s.get_item(row, QStringLiteral("id")).isNull());
        QCOMPARE(testkit::read_row(file, QStringLiteral("SELECT ssje FROM %1 WHERE id = ?").arg(table),
                                   {s.get_item(row, QStringLiteral("id"))}),
                 (QVariantList{5.0}));
    }

    // The suppliers offered: every purchase supplier once, in pinyin order (安 an, 钢 gang,
    // 建 jian; by code point 建 would come before 钢); sales buyers never.
    void supplier_names()
    {
        QVERIFY(testkit::exec_all({
            QStringLiteral("INSERT INTO bp_cgrk (ykdh, gysmc) VALUES ('1', '钢材公司')"),
            QStringLiteral("INSERT INTO bp_cgrk (ykdh, gysmc) VALUES ('2', '建材商行')"),
            QStringLiteral("INSERT INTO bp_cgrk (ykdh, gysmc) VALUES ('3', '钢材公司')"),
            QStringLiteral("INSERT INTO bp_cgrk (ykdh, gysmc) VALUES ('5', '安装公司')"),
            QStringLiteral("INSERT INTO bp_xsck (ykdh, gysmc) VALUES ('4', '零售客户')"),
        }));
        ListStore s;
        QCOMPARE(s.set_dataobject(QStringLiteral("d_gysmc")), 1);
        s.set_trans_object(&sqlca);
        // Four purchase rows hold three distinct suppliers; the sales buyer is not offered.
        QCOMPARE(s.retrieve(), 3);
        QCOMPARE(column_of(s, QStringLiteral("gysmc")),
                 (QStringList{QStringLiteral("安装公司"), QStringLiteral("钢材公司"),
                              QStringLiteral("建材商行")}));
    }

    // The line lists learn the counter of a line they insert, so a later flag finds it.
    void lines_learn_their_id_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("price");
        QTest::newRow("采购") << "d_cgrk_list" << "dev_dj";
        QTest::newRow("销售") << "d_xsck_ck" << "dev_xsj";
    }
    void lines_learn_their_id()
    {
        QFETCH(QString, list);
        QFETCH(QString, price);
        ListStore s;
        QCOMPARE(s.set_dataobject(list), 1);
        s.set_trans_object(&sqlca);
        const int row = s.insert_row(0);
        s.set_item(row, QStringLiteral("ykdh"), QStringLiteral("2026121201"));
        s.set_item(row, QStringLiteral("dev_count"), 10);
        s.set_item(row, price, 5);
        QCOMPARE(s.update(), 1);
        // compute_1 is quantity times price: 10 × 5 = 50.
        QCOMPARE(s.get_item(row, QStringLiteral("compute_1")).toDouble(), 50.0);
        s.set_item(row, QStringLiteral("sfscls"), QStringLiteral("是"));
        // Because the row learned its id on the first update, the flag change updates that same
        // row instead of inserting another, leaving one row flagged 是.
        QCOMPARE(s.update(), 1);
        const QString table = list == QLatin1String("d_cgrk_list") ? "bp_cgrk" : "bp_xsck";
        QCOMPARE(testkit::read_row(file, QStringLiteral("SELECT count(*), max(sfscls) FROM %1").arg(table)),
                 (QVariantList{1, QStringLiteral("是")}));
    }
};

TUVO_TEST(TestTradeLists);
#include "tst_trade_lists.moc"
