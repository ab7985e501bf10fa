#include "app_testkit.h"
#include "company_ledger_where.h"
#include "dw/list_store.h"
#include "globals.h"
#include "session_fixture.h"
#include "test_registry.h"
#include "transaction.h"

#include <QTemporaryDir>
#include <QTest>

// The company receivables and payables lists of the query sheets, narrowed by the sheets'
// name and date condition, on a real database file.
class TestCompanyLedgerLists : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    int count = 0;

    // Rows on both edge days of December 2026 and just outside them, a day stored with a
    // time of day, a name with a quote, names that only a wildcard _ joins, a receivable
    // without receipts and one without any amount.
    static bool seed(const QString &table)
    {
        const QStringList rows{
            "('A1', '张三', 100, 100, '2026-11-30')",
            "('A2', 'O''Neil 商行', 200, 50, '2026-12-01')",
            "('A3', '张三建材', 300, NULL, '2026-12-31 15:30:00')",
            "('A4', '李四', NULL, NULL, '2027-01-01')",
            "('A5', '百分_公司', 80.1, 20.05, '2026-12-15')",
            "('A6', '百分比公司', 10, 0, '2026-12-16')",
        };
        QStringList inserts;
        for (const QString &r : rows)
            inserts << QStringLiteral("INSERT INTO %1 (ykdh, gysmc, ysje, ssje, sj) VALUES %2").arg(table, r);
        return testkit::exec_all(inserts);
    }

    static QStringList column_of(ListStore &s, const QString &column)
    {
        QStringList out;
        for (int r = 1; r <= s.row_count(); ++r)
            out << s.get_item_string(r, column);
        return out;
    }

    static void add_lists()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("flag");
    }
    static void list_rows(const char *tag)
    {
        QTest::newRow(qPrintable(QStringLiteral("应收 ") + QLatin1String(tag)))
            << "d_cx_wlxs_ys" << "xsys" << "yepx";
        QTest::newRow(qPrintable(QStringLiteral("应付 ") + QLatin1String(tag)))
            << "d_cx_wlcg_yf" << "rkyf" << "fqbz";
    }

    // The list as a query sheet retrieves it: the saved SELECT and the condition.
    static int query(ListStore &s, const QString &list, const QString &name, const QDate &from,
                     const QDate &to)
    {
        if (s.set_dataobject(list) != 1)
            return -2;
        s.set_trans_object(&sqlca);
        if (s.set_sqlselect(s.get_sqlselect() + company_ledger_where(name, from, to)) != 1)
            return -3;
        return s.retrieve();
    }

private slots:
    void init()
    {
        QVERIFY(!testkit::start_new_database(dir, count).isEmpty());
    }
    void cleanup() { testkit::end_session(); }

    // Every row once, open balances first and each group newest first; an empty amount counts
    // as 0, so a document without receipts owes its whole amount and one without any amount
    // owes nothing; the balance total is the total due less the total received.
    void balances_and_totals_data()
    {
        add_lists();
        list_rows("");
    }
    void balances_and_totals()
    {
        QFETCH(QString, list);
        QFETCH(QString, table);
        QFETCH(QString, flag);
        QVERIFY(seed(table));
        ListStore s;
        QCOMPARE(query(s, list, QString(), QDate(), QDate()), 6);
        QCOMPARE(column_of(s, QStringLiteral("ykdh")),
                 (QStringList{"A3", "A6", "A5", "A2", "A4", "A1"}));
        QCOMPARE(column_of(s, QStringLiteral("ye")),
                 (QStringList{"300", "10", "60.05", "150", "0", "0"}));
        QCOMPARE(s.display_text(1, QStringLiteral("ye")), QStringLiteral("300"));
        QCOMPARE(s.get_item(1, flag).toInt(), 1);
        QCOMPARE(s.get_item(5, flag).toInt(), 0);
        QCOMPARE(s.display_text(1, QStringLiteral("compute_1")), QStringLiteral("520.05"));
        QCOMPARE(s.display_text(1, QStringLiteral("compute_2")), QStringLiteral("690.1"));
        QCOMPARE(s.display_text(1, QStringLiteral("compute_3")), QStringLiteral("170.05"));
    }

    // Name and days narrow the list: the name trimmed, matched anywhere, a quote part of it,
    // % and _ wildcards; both bounds include their day, also for a value with a time of day;
    // 1900-01-01 is no bound.
    void narrowed_by_name_and_days_data()
    {
        add_lists();
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("due");
        const QDate none;
        const QDate empty(1900, 1, 1);
        const QDate first(2026, 12, 1), last(2026, 12, 31);
        struct Case {
            const char *tag;
            QString name;
            QDate from, to;
            QStringList rows;
            QString due;
        };
        const Case cases[] = {
            {"all", QString(), none, none, {"A1", "A2", "A3", "A4", "A5", "A6"}, "690.1"},
            {"empty date fields", "   ", empty, empty, {"A1", "A2", "A3", "A4", "A5", "A6"}, "690.1"},
            {"name trimmed, anywhere", "  张三  ", none, none, {"A1", "A3"}, "400"},
            {"quote in the name", "O'Neil", none, none, {"A2"}, "200"},
            {"injection stays a name", "x' OR 'a'='a", none, none, {}, "0"},
            {"underscore matches one character", "分_公", none, none, {"A5", "A6"}, "90.1"},
            {"percent matches anything", "张%材", none, none, {"A3"}, "300"},
            {"both edge days", QString(), first, last, {"A2", "A3", "A5", "A6"}, "590.1"},
            {"last day alone", QString(), last, none, {"A3", "A4"}, "300"},
            {"up to the first day", QString(), none, first, {"A1", "A2"}, "300"},
            {"one day with a time", QString(), last, last, {"A3"}, "300"},
            {"name and first day", "张三", first, none, {"A3"}, "300"},
            {"start after end", QString(), last, first, {}, "0"},
        };
        for (const char *kind : {"应收", "应付"}) {
            const bool ys = QLatin1String(kind) == QLatin1String("应收");
            for (const Case &c : cases)
                QTest::newRow(qPrintable(QString::fromUtf8(kind) + QLatin1Char(' ') + QLatin1String(c.tag)))
                    << (ys ? "d_cx_wlxs_ys" : "d_cx_wlcg_yf") << (ys ? "xsys" : "rkyf")
                    << (ys ? "yepx" : "fqbz") << c.name << c.from << c.to << c.rows << c.due;
        }
    }
    void narrowed_by_name_and_days()
    {
        QFETCH(QString, list);
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, rows);
        QFETCH(QString, due);
        QVERIFY(seed(table));
        ListStore s;
        QCOMPARE(query(s, list, name, from, to), rows.size());
        QStringList got = column_of(s, QStringLiteral("ykdh"));
        got.sort();
        QCOMPARE(got, rows);
        if (!rows.isEmpty())
            QCOMPARE(s.display_text(1, QStringLiteral("compute_2")), due);
    }

    // The condition itself: nothing but two blanks without input, and never a text that ends
    // a literal early.
    void condition_text()
    {
        QCOMPARE(company_ledger_where(QStringLiteral(" "), QDate(1900, 1, 1), QDate()), QStringLiteral("  "));
        QCOMPARE(company_ledger_where(QStringLiteral("a'b"), QDate(2026, 12, 1), QDate(2026, 12, 31)),
                 QStringLiteral(" where  gysmc  like '%a''b%' and date(sj) >= '2026-12-01' and date(sj) <= '2026-12-31'"));
        QCOMPARE(company_ledger_where(QString(), QDate(), QDate(2026, 12, 31)),
                 QStringLiteral(" where   date(sj) <= '2026-12-31'"));
    }
};

TUVO_TEST(TestCompanyLedgerLists);
#include "tst_company_ledger_lists.moc"
