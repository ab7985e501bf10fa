/*
 * Tests the expression engine against an in-memory table. `TableColumns` serves named columns and
 * 1-based rows through the `ExprColumns` interface, `ledger()` fills it with three rows, and
 * `CellColumns` hands the same cells over through `cell()`. Each test parses text with
 * `Expression::parse`, binds it to the table so names resolve to columns, and then evaluates it
 * for one row. The tests check the value and the ok flag. They cover operators, NULL rules, text
 * ordering, functions, aggregates and their cache, decimal arithmetic, parse and bind failures,
 * and the ordering used by `expr_compare` and `expr_equal`.
 */
#include "test_registry.h"
#include "dw/expression.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTest>

#include <cmath>

// A small list as the expression sees it: named columns, rows of values.
class TableColumns : public ExprColumns {
public:
    // Column names in column order; a name's position is the column index used by `value()` and
    // `cell()`.
    QStringList names;
    // One list per row, indexed by column; a missing or invalid entry reads as NULL.
    QVector<QVariantList> rows;
    QHash<QString, QString> display;  // code table of the column "code"
    // Returned by `current_row()` whatever row is being evaluated, so currentrow() and getrow()
    // can differ.
    int current = 0;
    // Returned by `generation()`. The aggregate test shows that 0 makes aggregates recompute on
    // every evaluation, while any other value lets a result be reused until it changes.
    quint64 gen = 0;

    // Resolves a name to a 0-based index, or -1 when none matches. Plain names match without
    // regard to case, so "XMBH" finds "xmbh".
    int column_index(const QString &name) const override
    {
        // "#n" picks the n-th column counting from 1, so "#2" gives index 1 ("ysje"). "#0", "#12"
        // (there are 11 names) and "#abc" (toInt gives 0) all give -1.
        if (name.startsWith(QLatin1Char('#'))) {
            const int n = name.mid(1).toInt();
            return n >= 1 && n <= names.size() ? n - 1 : -1;
        }
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    int row_count() const override { return rows.size(); }
    QVariant value(int row, int column) const override
    {
        // Rows count from 1, so row 1 is `rows[0]`. A row outside 1..`rows.size()` gives an
        // invalid QVariant, and `QVariantList::value` does the same for a column past the end of
        // the row.
        return row >= 1 && row <= rows.size() ? rows[row - 1].value(column) : QVariant();
    }
    int current_row() const override { return current; }
    QVariant lookup_display(int row, int column) const override
    {
        // Looks the cell's text up in `display` and falls back to the text itself, so code "2"
        // gives its entry and code "9", which has none, comes back as "9".
        const QString data = value(row, column).toString();
        return display.value(data, data);
    }
    quint64 generation() const override { return gen; }
};

namespace {

// Invalid QVariant used both for NULL cells and for an expected NULL result.
const QVariant null;

// Builds the table the tests share. Row 1 has every type filled in, row 2 has NULL in "ssje" and a
// time of 08:30, and row 3 is mostly NULL. Column "n" is NULL in every row.
TableColumns ledger()
{
    TableColumns t;
    t.names = {"xmbh", "ysje", "ssje", "rq", "sj", "name", "n", "txt_date", "txt_dt", "ye", "code"};
    t.rows = {
        {"P001", 100.5, 20.25, QDate(2026, 12, 1), QDateTime(QDate(2026, 12, 1), QTime(0, 0)),
         "  abc ", null, "2026-12-01", "2026-12-01 00:00:00", 0.0, "1"},
        {"P002", 50.0, null, QDate(2026, 12, 31), QDateTime(QDate(2026, 12, 31), QTime(8, 30)),
         "def", null, "2026-12-31", "2026-12-31 08:30:00", 12.0, "2"},
        {"P003", null, 10.0, null, null, null, null, null, null, null, "9"},
    };
    t.display = {{"1", QStringLiteral("现金")}, {"2", QStringLiteral("银行存款")}};
    // Makes currentrow() report 2 even when row 1 is evaluated.
    t.current = 2;
    return t;
}

// The same list handing its cells over through the fast path.
class CellColumns : public TableColumns {
public:
    // Writes the cell into `out` without a QVariant result: numbers as doubles, dates as Julian
    // days, date-times as milliseconds. A null cell is accepted as Null. Any other type (an int or
    // bool, say) returns false, with the type still set to Null.
    bool cell(int row, int column, ExprCell *out) const override
    {
        const QVariant v = value(row, column);
        switch (v.typeId()) {
        case QMetaType::Double:
            out->type = ExprCell::Number;
            out->number = v.toDouble();
            return true;
        case QMetaType::QString:
            out->type = ExprCell::Text;
            // Points at the QString held inside `rows` rather than at the local copy `v`, which
            // dies when the function returns. The pointer stays usable only while that row's data
            // is left unchanged.
            out->text = static_cast<const QString *>(rows[row - 1][column].constData());
            return true;
        case QMetaType::QDate:
            out->type = ExprCell::Date;
            out->stamp = v.toDate().toJulianDay();
            return true;
        case QMetaType::QDateTime:
            out->type = ExprCell::DateTime;
            // Milliseconds since Julian day 0: the day number times 86,400,000 (ms per day) plus
            // the time of day. Row 2's 08:30 adds 30,600,000.
            out->stamp = v.toDateTime().date().toJulianDay() * 86400000
                         + v.toDateTime().time().msecsSinceStartOfDay();
            return true;
        default:
            out->type = ExprCell::Null;
            return !v.isValid();
        }
    }
};

} // namespace

class TestExpression : public QObject {
    Q_OBJECT

private slots:
    void evaluate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<bool>("ok");

        // Adds one case: expression text, row to evaluate (1-based), expected value (null for
        // NULL) and the expected ok flag, which defaults to true.
        auto row = [](const char *name, const QString &text, int r, const QVariant &v, bool ok = true) {
            QTest::newRow(name) << text << r << v << ok;
        };
        // operators and NULL
        row("precedence", "1 + 2 * 3", 1, 7.0);
        row("parentheses", "(1 + 2) * 3", 1, 9.0);
        // 64 shows `^` groups from the left: (2^3)^2 = 8^2. Grouping from the right would give 2^9
        // = 512.
        row("power", "2 ^ 3 ^ 2", 1, 64.0);
        row("division", "7 / 2", 1, 3.5);
        // Unary minus binds before `+`: -100.5 + 1.
        row("unary minus", "-ysje + 1", 1, -99.5);
        row("column difference", "ysje - ssje", 1, 80.25);
        // Row 2 has NULL in "ssje", so the result is NULL while ok stays true. NULL is not an
        // error.
        row("NULL propagates", "ysje - ssje", 2, null);
        row("NULL times", "n * 0", 1, null);
        // Run-time errors give NULL and clear ok, unlike the NULL cases above.
        row("division by zero", "1 / 0", 1, null, false);
        row("text plus number", "'a' + 1", 1, null, false);
        row("concatenation", "xmbh + '-' + \"x\"", 1, "P001-x");
        row("exponent literal", "1.5e2 + .5", 1, 150.5);
        row("overflow", "10 ^ 400", 1, null, false);
        // comparisons
        row("greater", "ysje > 100", 1, true);
        row("case-insensitive name", "XMBH = 'P001'", 1, true);
        row("not equal", "xmbh <> 'P001'", 2, true);
        // Row 2's "ysje" is 50, so both bounds hold.
        row("le ge", "ysje <= 50 and ysje >= 50", 2, true);
        row("compare NULL", "n = 1", 1, null);
        row("number with text", "1 = 'a'", 1, null, false);
        row("date with ISO text", "rq = '2026-12-01'", 1, true);
        row("date with date-time", "rq = sj", 1, true);
        row("ISO date text with date-time text", "txt_date = txt_dt", 1, true);
        // Row 1's txt_dt "2026-12-01 00:00:00" equals the date text read as midnight, so the first
        // day is inside the range.
        row("range keeps the first day", "txt_dt >= '2026-12-01' and txt_dt <= '2026-12-31'", 1, true);
        // Row 2 is 2026-12-31 08:30. A date-only text compares as midnight of that day, so the
        // comparison is false.
        row("date-time after the last day", "sj <= '2026-12-31'", 2, false);
        row("date-time with date-time text", "sj < '2026-12-31 09:00'", 2, true);
        row("date with bad text", "rq = 'yesterday'", 1, null, false);
        row("text order", "'abc' < 'abd'", 1, true);
        row("Chinese by pinyin", "'甲工程' < '乙工程' and '安装' < '钢管'", 1, true);
        // Order shown here and below: digits, then Latin letters, then Chinese by pinyin.
        row("digits, Latin, then Chinese", "'9号' < 'a' and 'Zebra' < '阿' and 'A组' < '安装'", 1, true);
        row("digits before Chinese", "'2026' < '安装'", 1, true);
        row("equal Chinese texts", "'钢管' = '钢管' and not '钢管' <> '钢管'", 1, true);
        row("Chinese texts of two lengths", "'钢管' = '钢管厂'", 1, false);
        row("larger of two texts by pinyin", "max('乙工程', '甲工程')", 1, "乙工程");
        // logic
        row("and with NULL", "true and n = 1", 1, null);
        // AND with a false side is false even when the other side is NULL, and OR with a true side
        // is true, as the next case shows.
        row("false and NULL", "false and n = 1", 1, false);
        row("true or NULL", "n = 1 or true", 1, true);
        row("not", "not ysje > 100", 1, false);
        row("not NULL", "not n = 1", 1, null);
        row("text as condition", "'x' and true", 1, null, false);
        row("if", "if( ye = 0,0,1)", 1, 0.0);
        row("if else", "if(ye = 0, 0, 1)", 2, 1.0);
        // A NULL condition takes the else branch and does not raise an error.
        row("if NULL condition", "if(n = 1, 'a', 'b')", 1, "b");
        // Only the chosen branch is evaluated, so the 1 / 0 never runs and ok stays true.
        row("if skips the other branch", "if(true, 1, 1 / 0)", 1, 1.0);
        // strings
        row("escapes", "'~'a~'' + \"~\"b~\"\" + 'c~~d' + 'e~tf'", 1, "'a'\"b\"c~de\tf");
        // Row 1's name is "  abc " (two spaces before, one after), so the length is 6.
        row("len", "len(name)", 1, 6.0);
        row("len of number", "len(5)", 1, null, false);
        row("trim", "trim(name)", 1, "abc");
        row("lefttrim", "lefttrim(name)", 1, "abc ");
        row("righttrim", "righttrim(name)", 1, "  abc");
        row("left", "left(xmbh, 2)", 1, "P0");
        row("right", "right(xmbh, 3)", 1, "001");
        row("left beyond the end", "left(xmbh, 10)", 1, "P001");
        // Positions count from 1, so start 2 of "P001" gives "001". Start 0 yields an empty text.
        row("mid", "mid(xmbh, 2)", 1, "001");
        row("mid with length", "mid(xmbh, 2, 2)", 1, "00");
        row("mid from 0", "mid(xmbh, 0)", 1, "");
        // pos answers 1-based positions: the first '0' in "P001" is at 2, a search starting at 3
        // finds 3, and no match gives 0.
        row("pos", "pos(xmbh, '0')", 1, 2.0);
        row("pos from", "pos(xmbh, '0', 3)", 1, 3.0);
        row("pos missing", "pos(xmbh, 'x')", 1, 0.0);
        row("upper lower", "upper('ab') + lower('CD')", 1, "ABcd");
        // Repeats the pattern until the result has 5 characters: "*-*-*".
        row("fill", "fill('*-', 5)", 1, "*-*-*");
        row("space", "'a' + space(3) + 'b'", 1, "a   b");
        // Replaces 3 characters starting at position 2: "abcdef" keeps "a", drops "bcd" for "X",
        // then keeps "ef".
        row("replace", "replace('abcdef', 2, 3, 'X')", 1, "aXef");
        row("string NULL", "string(n)", 1, null);
        row("string number", "string(ysje)", 1, "100.5");
        row("string format", "string(1234.5, '###,###,##0.00')", 1, "1,234.50");
        row("string date", "string(rq, 'yyyy年mm月dd日')", 1, QStringLiteral("2026年12月01日"));
        // The "for all" sums skip NULL: ysje 100.5 + 50 = 150.5, ssje 20.25 + 10 = 30.25, giving
        // 120.25.
        row("balance text", "'       余额： ' + string(sum(ysje for all) - sum(ssje for all), '###,###,##0.00')",
            1, QStringLiteral("       余额： 120.25"));
        // numbers
        row("number", "number('12.5') + 1", 1, 13.5);
        // Non-numeric text converts to 0 rather than to NULL or an error.
        row("number of words", "number('abc')", 1, 0.0);
        row("integer", "integer(3.7) + integer(-3.7)", 1, 0.0);
        // 40000 lies outside what integer() accepts, so it is an error, not a clipped value.
        row("integer out of range", "integer(40000)", 1, null, false);
        row("long of text", "long('123')", 1, 123.0);
        row("abs", "abs(-2)", 1, 2.0);
        // Rounds half away from zero on the written digits: 2.675 gives 2.68 and -2.5 gives -3.
        row("round half up", "round(2.675, 2)", 1, 2.68);
        row("round negative", "round(-2.5, 0)", 1, -3.0);
        row("truncate", "truncate(0.29, 2)", 1, 0.29);
        row("mod", "mod(7, 3)", 1, 1.0);
        row("mod by zero", "mod(1, 0)", 1, null, false);
        row("max of two", "max(1, 2)", 1, 2.0);
        row("min of two texts", "min('b', 'a')", 1, "a");
        // dates
        row("year month day", "year(rq) * 10000 + month(rq) * 100 + day(rq)", 1, 20261201.0);
        row("year of text", "year('2026-05-06')", 1, 2026.0);
        row("hour minute", "hour(sj) * 100 + minute(sj)", 2, 830.0);
        row("relativedate", "relativedate(rq, 31)", 1, QDate(2027, 1, 1));
        row("relativedate back", "relativedate(rq, -1)", 1, QDate(2026, 11, 30));
        // 30 days from 2026-12-01 to 2026-12-31.
        row("daysafter", "daysafter(rq, date('2026-12-31'))", 1, 30.0);
        // An impossible date is NULL without an error, while date(5) below is an error because a
        // number is the wrong type.
        row("date of impossible text", "date('2026-02-30')", 1, null);
        row("date of parts", "date(2026, 12, 1)", 1, QDate(2026, 12, 1));
        row("date of impossible parts", "date(2026, 2, 30)", 1, null);
        row("date of date-time", "date(sj)", 2, QDate(2026, 12, 31));
        row("datetime of date", "datetime(rq)", 1, QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
        row("date of number", "date(5)", 1, null, false);
        row("isdate", "isdate('2026-12-01')", 1, true);
        row("isdate no", "isdate('2026-13-01')", 1, false);
        row("isnumber", "isnumber('1e3')", 1, true);
        row("isnumber no", "isnumber('12abc')", 1, false);
        row("isnull", "isnull(n) and not isnull(xmbh)", 1, true);
        // rows
        row("getrow", "getrow()", 2, 2.0);
        row("currentrow", "currentrow()", 1, 2.0);
        row("rowcount", "rowcount()", 1, 3.0);
        // page() and pagecount() give 0 outside printing. Function names ignore case, and blanks
        // inside the empty parentheses are allowed.
        row("no page outside printing", "string(page()) + '/' + string(PageCount ( ))", 1, "0/0");
        row("lookupdisplay", "lookupdisplay(code)", 2, QStringLiteral("银行存款"));
        row("lookupdisplay without entry", "LookupDisplay(code)", 3, "9");
        // "#2" names the second column, "ysje", which is 100.5 in row 1.
        row("column number", "#2 > 100", 1, true);
        // A table name before the dot is accepted, and "ysje" is still found.
        row("table.column", "ystz.ysje", 1, 100.5);
        // aggregates
        row("sum skips NULL", "sum(ysje for all)", 1, 150.5);
        // Row 1 gives 80.25. Row 2 (ssje NULL) and row 3 (ysje NULL) give NULL and are skipped,
        // whatever row is evaluated.
        row("sum of differences", "sum( ysje -   ssje  for all)", 3, 80.25);
        row("sum of products", "sum( ysje * 2  for all)", 1, 301.0);
        // Without "for all" the sum still covers all rows here: 20.25 + 10 = 30.25.
        row("sum without for all", "sum(ssje)", 1, 30.25);
        row("count", "count(ssje for all)", 1, 2.0);
        row("max", "max(ysje for all)", 1, 100.5);
        row("min date", "min(rq for all)", 1, QDate(2026, 12, 1));
        row("avg", "avg(ysje for all)", 1, 75.25);
        // A sum over only NULLs is 0, but an average over only NULLs is NULL, as the next case
        // shows.
        row("sum of NULLs", "sum(n for all)", 1, 0.0);
        row("avg of NULLs", "avg(n for all)", 1, null);
        row("sum of texts", "sum(xmbh for all)", 1, null, false);
        // An aggregate mixes with row values: row 2 gives 50 / 150.5 * 100.
        row("share of the total", "ysje / sum(ysje for all) * 100", 2, 50.0 / 150.5 * 100);
    }
    void evaluate()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(QVariant, expected);
        QFETCH(bool, ok);
        const TableColumns t = ledger();
        QString error;
        auto e = Expression::parse(text, &error);
        QVERIFY2(e, qPrintable(error));
        QVERIFY2(e->bind(t, &error), qPrintable(error));
        // Starts ok at the opposite of the expectation, so the check passes only if `evaluate`
        // writes the flag.
        bool good = !ok;
        const QVariant v = e->evaluate(t, row, &good);
        QCOMPARE(good, ok);
        QCOMPARE(v.isValid(), expected.isValid());
        if (!expected.isValid())
            return;
        // Doubles are compared within 1e-9 after checking the type is double; every other type
        // must match exactly.
        if (expected.typeId() == QMetaType::Double) {
            QCOMPARE(v.typeId(), int(QMetaType::Double));
            QVERIFY2(qAbs(v.toDouble() - expected.toDouble()) < 1e-9,
                     qPrintable(QString::number(v.toDouble(), 'g', 17)));
        } else {
            QCOMPARE(v, expected);
        }
    }

    // A list that hands its cells over without QVariant gives the same results.
    void fast_path_gives_the_same_values()
    {
        const TableColumns slow = ledger();
        CellColumns fast;
        // Copies the ledger's names, rows and settings into the `CellColumns` through its base
        // class, so both tables hold the same data.
        static_cast<TableColumns &>(fast) = slow;
        const char *const texts[] = {
            "ysje - ssje", "xmbh + name", "rq = sj", "sj <= '2026-12-31'", "txt_dt >= '2026-12-01'",
            "sum(ysje for all)", "max(rq for all)", "if(isnull(n), 'x', 'y')", "string(sj, 'yyyy-mm-dd hh:mm')",
        };
        for (const char *text : texts) {
            auto e = Expression::parse(QString::fromUtf8(text));
            // Binds against the slow table only. The fast one has the same names, so the bound
            // column indices fit it too.
            QVERIFY2(e && e->bind(slow), text);
            for (int row = 1; row <= 3; ++row) {
                bool ok_slow = false, ok_fast = false;
                const QVariant a = e->evaluate(slow, row, &ok_slow);
                const QVariant b = e->evaluate(fast, row, &ok_fast);
                QCOMPARE(ok_fast, ok_slow);
                QVERIFY2(a == b, text);
            }
        }
    }

    // Brackets the evaluation with two reads of the clock, so a day change during the test still
    // matches one of them.
    void today_and_now()
    {
        const TableColumns t = ledger();
        // In expression formats "mm" after a year is the month, while Qt's format below needs
        // "MM". The trailing "01" is literal text.
        auto e = Expression::parse(QStringLiteral("string(today(), 'yyyymmdd01')"));
        QVERIFY(e);
        const QString before = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + "01";
        const QString got = e->evaluate(t, 1).toString();
        const QString after = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + "01";
        QVERIFY(got == before || got == after);
        // now() must fall between midnight today and midnight two days ahead.
        e = Expression::parse(QStringLiteral("now() >= datetime(today()) and now() < relativedate(today(), 2)"));
        QVERIFY(e);
        QCOMPARE(e->evaluate(t, 1), QVariant(true));
    }

    void parse_errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "   ";
        QTest::newRow("dangling operator") << "1 +";
        QTest::newRow("open parenthesis") << "(1";
        QTest::newRow("close parenthesis") << "1)";
        QTest::newRow("unknown function") << "foo(1)";
        QTest::newRow("argument count") << "len('a', 2)";
        QTest::newRow("if with two") << "if(true, 1)";
        // An aggregate inside an aggregate is rejected at parse time, as is a "for group" range.
        QTest::newRow("nested aggregate") << "sum(sum(ysje for all) for all)";
        QTest::newRow("group range") << "sum(ysje for group 1)";
        QTest::newRow("unterminated text") << "'abc";
        QTest::newRow("stray character") << "1 $ 2";
        QTest::newRow("two values") << "1 2";
        QTest::newRow("keyword as value") << "and";
        // lookupdisplay() needs a column argument, not a literal.
        QTest::newRow("lookupdisplay of a value") << "lookupdisplay('x')";
        // 300 levels of nesting, or a chain of 3000 operators, must be refused with an error
        // rather than parsed.
        QTest::newRow("too deep") << QString(300, '(') + "1" + QString(300, ')');
        QTest::newRow("too deep unary") << QString(300, '-') + "1";
        QString chain = "1";
        for (int i = 0; i < 3000; ++i)
            chain += " + 1";
        QTest::newRow("too long") << chain;
    }
    void parse_errors()
    {
        QFETCH(QString, text);
        QString error;
        auto e = Expression::parse(text, &error);
        QVERIFY(!e);
        QVERIFY(!error.isEmpty());
    }

    void unknown_column_fails_bind()
    {
        const TableColumns t = ledger();
        QString error;
        auto e = Expression::parse(QStringLiteral("ysje + nosuch"), &error);
        QVERIFY(e);
        bool ok = true;
        // Evaluating before any bind clears ok.
        e->evaluate(t, 1, &ok);
        QVERIFY(!ok);  // not bound yet
        QVERIFY(!e->bind(t, &error));
        // The bind error names the unknown column.
        QVERIFY(error.contains(QLatin1String("nosuch")));
        e->evaluate(t, 1, &ok);
        QVERIFY(!ok);
        // column_names() lists names in the order written, including ones that failed to bind.
        // text() returns the source unchanged.
        QCOMPARE(e->column_names(), QStringList({"ysje", "nosuch"}));
        QCOMPARE(e->text(), QStringLiteral("ysje + nosuch"));
    }

    void evaluate_bool_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<bool>("ok");
        QTest::newRow("true") << "xmbh = 'P001'" << true << true;
        // For evaluate_bool a NULL result counts as false with ok true, and a number counts as
        // true. A text result is an error.
        QTest::newRow("NULL is false") << "n = 1" << false << true;
        QTest::newRow("number") << "ysje" << true << true;
        QTest::newRow("text is an error") << "xmbh" << false << false;
        QTest::newRow("run-time error") << "1 / 0 = 1" << false << false;
        // Row 1's "P001" differs from "sys", so the condition holds; no blank is needed after
        // `<>`.
        QTest::newRow("filter of the account list") << "xmbh <>\"sys\"" << true << true;
    }
    void evaluate_bool()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QFETCH(bool, ok);
        const TableColumns t = ledger();
        auto e = Expression::parse(text);
        QVERIFY(e);
        QVERIFY(e->bind(t));
        bool good = !ok;
        QCOMPARE(e->evaluate_bool(t, 1, &good), expected);
        QCOMPARE(good, ok);
    }

    void aggregate_reused_while_generation_holds()
    {
        TableColumns t = ledger();
        auto e = Expression::parse(QStringLiteral("sum(ysje for all)"));
        QVERIFY(e && e->bind(t));
        QVERIFY(e->has_aggregate());
        // generation 0: always computed afresh
        QCOMPARE(e->evaluate(t, 1).toDouble(), 150.5);
        t.rows[1][1] = 60.0;
        // With generation 0 the edit to row 2 is seen at once: 100.5 + 60 = 160.5.
        QCOMPARE(e->evaluate(t, 1).toDouble(), 160.5);
        // a generation: computed once, again only when it changes
        t.gen = 7;
        QCOMPARE(e->evaluate(t, 1).toDouble(), 160.5);
        t.rows[1][1] = 70.0;
        // The generation is still 7, so the cached 160.5 is returned although row 2 now holds 70.
        QCOMPARE(e->evaluate(t, 2).toDouble(), 160.5);
        t.gen = 8;
        // A new generation recomputes: 100.5 + 70 = 170.5.
        QCOMPARE(e->evaluate(t, 2).toDouble(), 170.5);
        // another list with the same generation is not mistaken for this one
        TableColumns other = ledger();
        other.gen = 8;
        // The cache is tied to the table as well as the generation, so a different table with
        // generation 8 gives its own 150.5.
        QCOMPARE(e->evaluate(other, 1).toDouble(), 150.5);
        auto plain = Expression::parse(QStringLiteral("ysje * 2"));
        QVERIFY(plain && !plain->has_aggregate());
    }

    // Literals written without an exponent are decimals: + − × give the decimal result, as
    // the double nearest to it; beyond 15 digits or 18 places, and with an exponent, division
    // or a power, the arithmetic is that of doubles, as it always was.
    void decimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("cents near zero") << "999.99 - 1000.00" << -0.01;
        QTest::newRow("0.1 + 0.2 - 0.3") << "0.1 + 0.2 - 0.3" << 0.0;
        QTest::newRow("equal to 0") << "if(0.1 + 0.2 - 0.3 = 0, 1, 0)" << 1.0;
        QTest::newRow("negated") << "-(0.1 + 0.2) + 0.3" << 0.0;
        // The product must be plain 0, not -0; `decimals()` checks the sign bit.
        QTest::newRow("no negative zero") << "0 * -0.5" << 0.0;
        QTest::newRow("product at the sum of places") << "1.1 * 1.1" << 1.21;
        QTest::newRow("product of a whole number") << "1.005 * 100" << 100.5;
        QTest::newRow("three places and two") << "0.005 + 0.01" << 0.015;
        QTest::newRow("step after step") << "(0.1 + 0.2) * 3 - 0.9" << 0.0;
        QTest::newRow("product of three") << "1.1 * 1.1 * 1.1" << 1.331;
        QTest::newRow("18 places") << "0.000000001 * 0.000000001 * 10" << 1e-17;
        // The product needs 20 places, past the 18 kept, so doubles are used.
        QTest::newRow("beyond 18 places: doubles") << "0.0000000001 * 0.0000000001 * 3" << 1e-10 * 1e-10 * 3;
        QTest::newRow("15 digits") << "1234567890123.45 + 0.001" << 1234567890123.451;
        // Two values of 13 and 5 digits make 17: exact, as the host's 18 digits are, where
        // doubles would end at ...223.5, shown as ...224.
        QTest::newRow("17 digits from a product") << "7992014116.09 * 84465 - 2081486318.43"
                                                 << 675043390829223.42;
        QTest::newRow("17 digits negated") << "-(7992014116.09 * 84465) + 1000000.05"
                                          << -675045471315541.80;
        QTest::newRow("17 digits made positive") << "abs(-7992014116.09 * 84465) - 1000000.05"
                                                << 675045471315541.80;
        QTest::newRow("beyond 18 digits: doubles") << "99999999999.99 * 99999999999.99 - 0.01"
                                                  << 99999999999.99 * 99999999999.99 - 0.01;
        QTest::newRow("beyond 15 digits: doubles") << "99999999999999.99 + 0.01 - 0.3"
                                                   << 99999999999999.99 + 0.01 - 0.3;
        QTest::newRow("with an exponent: doubles") << "1e-1 + 2e-1 - 3e-1" << 1e-1 + 2e-1 - 3e-1;
        QTest::newRow("division: doubles") << "1 / 10 + 0.2 - 0.3" << 1.0 / 10 + 0.2 - 0.3;
        QTest::newRow("power: doubles") << "0.1 ^ 1 + 0.2 - 0.3" << 0.1 + 0.2 - 0.3;
        QTest::newRow("round gives its places") << "round(2.675, 2) - 2.68" << 0.0;
        QTest::newRow("truncate gives its places") << "truncate(0.29, 2) - 0.3 + 0.01" << 0.0;
        QTest::newRow("abs keeps them") << "abs(-0.1) + 0.2 - 0.3" << 0.0;
        QTest::newRow("if passes a decimal through") << "if(true, 0.1, 0) + 0.2 - 0.3" << 0.0;
        QTest::newRow("other functions: doubles") << "number('0.1') + 0.2 - 0.3" << 0.1 + 0.2 - 0.3;
        // "ysje" holds a double, so the arithmetic falls back to doubles: 100.5 - 100.4 as
        // doubles.
        QTest::newRow("a double column: doubles") << "ysje - 100.4" << 100.5 - 100.4;
    }
    void decimals()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const TableColumns t = ledger();
        QString error;
        auto e = Expression::parse(text, &error);
        QVERIFY2(e && e->bind(t, &error), qPrintable(error));
        bool ok = false;
        const QVariant v = e->evaluate(t, 1, &ok);
        QVERIFY(ok);
        // Compares all 17 significant digits as text, so even a one-bit difference fails; the sign
        // check catches -0 against 0.
        QCOMPARE(QString::number(v.toDouble(), 'g', 17), QString::number(expected, 'g', 17));
        QCOMPARE(std::signbit(v.toDouble()), std::signbit(expected));
    }

    void compare_orders_values_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<int>("expected");
        // NULL sorts before every other value, and two NULLs are equal.
        QTest::newRow("NULL first") << null << QVariant(1.0) << -1;
        QTest::newRow("NULLs equal") << null << null << 0;
        // A double and an int compare as numbers: 2 < 10.
        QTest::newRow("numbers") << QVariant(2.0) << QVariant(10) << -1;
        QTest::newRow("texts") << QVariant("b") << QVariant("a") << 1;
        QTest::newRow("Chinese by pinyin") << QVariant("乙工程") << QVariant("甲工程") << 1;
        QTest::newRow("pinyin, not code points") << QVariant("安装") << QVariant("钢管") << -1;
        QTest::newRow("equal Chinese texts") << QVariant("钢管") << QVariant("钢管") << 0;
        QTest::newRow("Latin before Chinese") << QVariant("Zebra") << QVariant("安装") << -1;
        QTest::newRow("Chinese after Latin") << QVariant("甲") << QVariant("A组") << 1;
        QTest::newRow("digits before Latin") << QVariant("2号楼") << QVariant("apple") << -1;
        // Letters compare without case first, so "apple" < "B". Only on a tie does lower case come
        // first, making "Apple" > "apple".
        QTest::newRow("lower case first on a tie") << QVariant("Apple") << QVariant("apple") << 1;
        QTest::newRow("case after letters") << QVariant("apple") << QVariant("B") << -1;
        // A date equals the date-time at midnight of the same day, and ISO date texts compare as
        // dates.
        QTest::newRow("date and midnight")
            << QVariant(QDate(2026, 12, 1)) << QVariant(QDateTime(QDate(2026, 12, 1), QTime(0, 0))) << 0;
        QTest::newRow("date and ISO text") << QVariant(QDate(2026, 12, 2)) << QVariant("2026-12-01") << 1;
        QTest::newRow("ISO texts") << QVariant("2026-12-01") << QVariant("2026-12-01 00:00:00") << 0;
        // Values of unrelated types order by type: a number before a text, either way round.
        QTest::newRow("unrelated types by type") << QVariant(5.0) << QVariant("abc") << -1;
        QTest::newRow("unrelated types reversed") << QVariant("abc") << QVariant(5.0) << 1;
    }
    void compare_orders_values()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(int, expected);
        QCOMPARE(expr_compare(a, b), expected);
        // `expr_equal` must agree with `expr_compare` returning 0 on every pair.
        QCOMPARE(expr_equal(a, b), expected == 0);
    }
};

TUVO_TEST(TestExpression);
#include "tst_expression.moc"
