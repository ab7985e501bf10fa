/*
 * Checks the statistics lists d_tj_lrxm and d_tj_lrxy, and the pick lists d_tj_xmlb and d_tj_xylb,
 * against a new database loaded with statistics_seed() for each slot. A list is bound to sqlca,
 * retrieved with arguments from args(), and then flattened by rows() and totals() into
 * slash-joined text to compare. Most cases run once per list, so a result that differs between the
 * two lists points at that list's own filter. cleanup() ends the session so that no slot sees
 * another slot's database.
 */
#include "accounting_fixture.h"
#include "statistics_fixture.h"
#include "test_registry.h"
#include "text_order.h"

#include <QDate>

// The statistics lists by themselves: income, expenditure and profit per project and
// contract over a period, each journal line counted once, both days of the period included.
class TestStatistics : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Passed with dir to start_new_database on every init(); nothing else here reads it.
    int count = 0;

    // Builds the arguments in the order the lists take them: project number, the contract number
    // only in contract mode, then both dates. For example, args("A_1", "Y_1", true) gives {A_1,
    // Y_1, 2026-03-01, 2026-03-31}, and with false it gives three values without Y_1.
    static QVariantList args(const QString &xmbh, const QString &xybh, bool contract_mode,
                             const QDate &from = QDate(2026, 3, 1), const QDate &to = QDate(2026, 3, 31))
    {
        QVariantList a{xmbh};
        if (contract_mode)
            a << xybh;
        a << from << to;
        return a;
    }

    // Rows as "project/contract/income/expenditure/profit", in the list's order.
    static QStringList rows(ListStore &s)
    {
        QStringList out;
        // Data rows are numbered from 1; row 0 holds the summary values that totals() reads.
        for (int r = 1; r <= s.row_count(); ++r)
            out << QStringList{s.display_text(r, "xmmcz"), s.display_text(r, "xymcz"),
                               s.display_text(r, "srz"), s.display_text(r, "zcz"),
                               s.display_text(r, "compute_1")}.join('/');
        return out;
    }
    static QString totals(ListStore &s)
    {
        // The three summary computes of row 0, read as income/expenditure/profit. For the
        // unfiltered case, 800+300+500 = 1600 and 0+75+100+200 = 375, giving 1600-375 = 1225.
        return QStringList{s.display_text(0, "compute_2"), s.display_text(0, "compute_3"),
                           s.display_text(0, "compute_4")}.join('/');
    }

private slots:
    void init()
    {
        // A new database for each slot keeps the seeded rows and the earlier retrievals from
        // carrying over.
        QVERIFY(!testkit::start_new_database(dir, count).isEmpty());
        QVERIFY(testkit::exec_all(statistics_seed()));
    }
    void cleanup() { testkit::end_session(); }

    void totals_data()
    {
        QTest::addColumn<bool>("contract_mode");
        QTest::addColumn<QString>("xmbh");
        QTest::addColumn<QString>("xybh");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("total");
        // Profit is income minus expenditure in each row, for example 800-100 = 700 for 装修 and
        // 0-75 = -75 for 绿化.
        const QStringList all{"乙工程/绿化/0/75/-75", "乙工程/装修/800/100/700",
                              "甲工程/安装/300/0/300", "甲工程/土建/500/200/300"};
        // With "%" as the contract, the contract list must give the same rows as the project list.
        for (bool contract : {false, true}) {
            const char *mode = contract ? "by contract" : "by project";
            // "%" in both numbers selects everything. The A_1 case expects only 甲工程's rows, so "_"
            // in a number matches only itself.
            QTest::addRow("%s, all", mode) << contract << "%" << "%" << all << "1600/375/1225";
            QTest::addRow("%s, project with _ picks only itself", mode) << contract << "A_1" << "%"
                << QStringList{"甲工程/安装/300/0/300", "甲工程/土建/500/200/300"} << "800/200/600";
            // A project without lines gives no rows, and the totals read "0/0/0", not empty text.
            QTest::addRow("%s, project without lines", mode) << contract << "C1" << "%"
                << QStringList() << "0/0/0";
        }
        QTest::newRow("by contract, one contract") << true << "AB1" << "X-1"
            << QStringList{"乙工程/装修/800/100/700"} << "800/100/700";
        QTest::newRow("by contract, _ in the number picks only itself") << true << "A_1" << "Y_1"
            << QStringList{"甲工程/安装/300/0/300"} << "300/0/300";
        // YZ1 belongs to project AB1 (see pick_lists), so pairing it with A_1 yields nothing.
        QTest::newRow("by contract, number of another project") << true << "A_1" << "YZ1"
            << QStringList() << "0/0/0";
        // X-1 is a contract number in both projects, so the totals are 800+500, 100+200 and
        // 700+300.
        QTest::newRow("by contract, one contract number in every project") << true << "%" << "X-1"
            << QStringList{"乙工程/装修/800/100/700", "甲工程/土建/500/200/300"} << "1300/300/1000";
    }
    void totals()
    {
        QFETCH(bool, contract_mode);
        QFETCH(QString, xmbh);
        QFETCH(QString, xybh);
        QFETCH(QStringList, expected);
        QFETCH(QString, total);
        ListStore s;
        QCOMPARE(s.set_dataobject(contract_mode ? "d_tj_lrxy" : "d_tj_lrxm"), 1);
        s.set_trans_object(&sqlca);
        // The return value of retrieve is compared with the number of rows expected.
        QCOMPARE(s.retrieve(args(xmbh, xybh, contract_mode)), expected.size());
        QStringList got = rows(s);
        // Both lists are sorted so that this check ignores order; the loop below checks the order
        // itself.
        got.sort();
        expected.sort();
        QCOMPARE(got, expected);
        QCOMPARE(totals(s), total);
        // Sorted by project name, then contract name, both in pinyin order (甲工程 before 乙工程).
        for (int r = 2; r <= s.row_count(); ++r) {
            const int project = text_compare(s.get_item_string(r - 1, "xmmcz"), s.get_item_string(r, "xmmcz"));
            QVERIFY(project < 0
                    || (project == 0
                        && text_compare(s.get_item_string(r - 1, "xymcz"), s.get_item_string(r, "xymcz")) <= 0));
        }
        // Only the unfiltered case pins row 1: 安装 comes before 土建 under 甲工程.
        if (xmbh == "%" && xybh == "%")
            QCOMPARE(s.get_item_string(1, "xmmcz") + s.get_item_string(1, "xymcz"), QStringLiteral("甲工程安装"));
    }

    // Columns that rows() does not show still carry the project and contract numbers and the
    // contract's start and end dates.
    void hidden_numbers_and_dates()
    {
        ListStore s;
        QCOMPARE(s.set_dataobject("d_tj_lrxm"), 1);
        s.set_trans_object(&sqlca);
        QCOMPARE(s.retrieve(args("A_1", "", false)), 2);
        // The row is found by expression within rows 1 to 2, because the test does not rely on
        // where 土建 lands.
        const int r = s.find("xymcz = '土建'", 1, 2);
        QVERIFY(r > 0);
        QCOMPARE(s.get_item_string(r, "xmbhz"), QStringLiteral("A_1"));
        QCOMPARE(s.get_item_string(r, "xybhz"), QStringLiteral("X-1"));
        QCOMPARE(s.display_text(r, "xyqsz"), QStringLiteral("2026-01-01"));
        QCOMPARE(s.display_text(r, "xyzzz"), QStringLiteral("2026-12-31"));
    }

    // Both ends of the period count: a line on the last day with a time of day still falls inside
    // it, and a start after the end yields zeros.
    void period_edges_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("total");
        QTest::newRow("the first day alone") << QDate(2026, 3, 1) << QDate(2026, 3, 1) << "500/0/500";
        QTest::newRow("the last day alone, a time of day included") << QDate(2026, 3, 31) << QDate(2026, 3, 31) << "1100/125/975";
        QTest::newRow("the day before") << QDate(2026, 2, 28) << QDate(2026, 2, 28) << "1000/0/1000";
        QTest::newRow("start after end") << QDate(2026, 3, 31) << QDate(2026, 3, 1) << "0/0/0";
    }
    void period_edges()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, total);
        for (const char *name : {"d_tj_lrxm", "d_tj_lrxy"}) {
            ListStore s;
            QCOMPARE(s.set_dataobject(name), 1);
            s.set_trans_object(&sqlca);
            // Zero rows is a valid result here, so only a failure (a negative value) is rejected;
            // the totals carry the check. Contract mode follows from the list's name.
            QVERIFY(s.retrieve(args("%", "%", QByteArray(name) == "d_tj_lrxy", from, to)) >= 0);
            QCOMPARE(totals(s), total);
        }
    }

    void pick_lists()
    {
        ListStore xm;
        QCOMPARE(xm.set_dataobject("d_tj_xmlb"), 1);
        xm.set_trans_object(&sqlca);
        // Every project, also one without contracts.
        QCOMPARE(xm.retrieve(), 3);
        ListStore xy;
        QCOMPARE(xy.set_dataobject("d_tj_xylb"), 1);
        xy.set_trans_object(&sqlca);
        // A contract whose project is missing is left out.
        QCOMPARE(xy.retrieve(), 4);
        // find returns 0 when no row matches, so Z-1 is absent.
        QCOMPARE(xy.find("xybh = 'Z-1'", 1, 4), 0);
        const int r = xy.find("xybh = 'YZ1'", 1, 4);
        QVERIFY(r > 0);
        // The contract list carries its project's number and name in the joined columns xyxx_xmbh
        // and xmxx_xmmc.
        QCOMPARE(xy.get_item_string(r, "xyxx_xmbh"), QStringLiteral("AB1"));
        QCOMPARE(xy.get_item_string(r, "xmxx_xmmc"), QStringLiteral("乙工程"));
        // Sorted by name in pinyin order; by code point 乙 and 土 would come first.
        auto names = [](const ListStore &l, const char *column) {
            QStringList out;
            for (int row = 1; row <= l.row_count(); ++row)
                out << l.get_item_string(row, column);
            return out;
        };
        QCOMPARE(names(xm, "xmmc"), (QStringList{"甲工程", "空项目", "乙工程"}));
        QCOMPARE(names(xy, "xymc"), (QStringList{"安装", "绿化", "土建", "装修"}));
    }
};
TUVO_TEST(TestStatistics);
#include "tst_statistics.moc"
