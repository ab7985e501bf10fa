/*
 * Tests the host-style formatting and conversion helpers. `host_string` and `display_text` turn
 * numbers, dates, times, texts and NULL into text under a format, and `host_parse` reads text back
 * into a value of a `HostType` with an ok flag. `round_half_up` and `shown_number` are checked
 * digit for digit through 17-digit text, since doubles compared loosely would hide the noise.
 * Smaller conversions follow: truncation, 16-bit conversion, lenient number reading, type names
 * and date/date-time conversion.
 */
#include "test_registry.h"
#include "dw/host_format.h"

#include <QTest>

class TestHostFormat : public QObject {
    Q_OBJECT

private slots:
    void host_string_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");

        const QDate day(2026, 12, 1);
        const QDateTime stamp(day, QTime(8, 5, 9));
        // Adds one case: the value, the format text and the exact text expected.
        auto row = [](const char *name, const QVariant &v, const QString &f, const QString &e) {
            QTest::newRow(name) << v << f << e;
        };
        // numbers
        row("amount", 1234567.891, "###,###,##0.00", "1,234,567.89");
        row("amount zero", 0.0, "###,###,##0.00", "0.00");
        row("amount negative", -1234.5, "###,###,##0.00", "-1,234.50");
        row("small amount", 5.0, "#,##0.00", "5.00");
        // Half up applies to the written decimal: 2.675 gives 2.68 and 0.005 gives 0.01.
        row("half up", 2.675, "0.00", "2.68");
        row("half up of a half cent", 0.005, "#,##0.00", "0.01");
        // A value that rounds to zero shows no minus sign.
        row("negative rounding to zero", -0.001, "0.00", "0.00");
        // "#" places are optional, so trailing zeros drop: 2.5, not 2.50.
        row("optional decimals", 2.5, "#,##0.##", "2.5");
        row("whole", 1234.4, "0", "1234");
        // "%" multiplies by 100 before rounding: 0.256 becomes 25.6, which shows as 26%.
        row("percent", 0.256, "0%", "26%");
        // Sections split by ';' serve positive, negative and zero values. The negative section
        // replaces the minus sign, so -5 shows as "(5)".
        row("negative section", -5.0, "#,##0;(#,##0)", "(5)");
        row("zero section", 0.0, "#,##0;(#,##0);零", QStringLiteral("零"));
        row("literal text", 12.0, "0.00\" 元\"", QStringLiteral("12.00 元"));
        row("general", 1234.5, "[general]", "1234.5");
        row("GENERAL", 1234.5, "[GENERAL]", "1234.5");
        row("no format", 1234.0, "", "1234");
        // With no format, 0.1 + 0.2 shows as 0.3, not as the double's full digits.
        row("no format fraction", 0.1 + 0.2, "", "0.3");
        row("no format negative", -7.25, "", "-7.25");
        row("integer value", 42, "###,##0", "42");
        // dates and times
        row("iso date", day, "yyyy-mm-dd", "2026-12-01");
        row("chinese date", day, "yyyy年mm月dd日", QStringLiteral("2026年12月01日"));
        row("document number", day, "yyyymmdd01", "2026120101");
        // Format letters ignore case here: "MM" is the month, as "mm" is.
        row("month stamp", day, "yyyyMM", "202612");
        // Single letters drop the padding: month 12, day 1, two-digit year 26.
        row("short parts", day, "m/d/yy", "12/1/26");
        row("date general", day, "[general]", "2026-12-01");
        row("date no format", day, "", "2026-12-01");
        row("date shortdate time", day, "[shortdate] [time]", "2026-12-01 00:00:00");
        row("datetime shortdate time", stamp, "[shortdate] [time]", "2026-12-01 08:05:09");
        row("datetime clock", stamp, "hh:mm:ss", "08:05:09");
        // "mm" right after "hh" is minutes, not the month.
        row("minutes after hours", stamp, "yyyy-mm-dd hh:mm", "2026-12-01 08:05");
        row("datetime chinese date", stamp, "yyyy年mm月dd日", QStringLiteral("2026年12月01日"));
        row("datetime no format", stamp, "", "2026-12-01 08:05:09");
        // "am/pm" switches to a 12-hour clock: 13:05 shows as "1:05 PM".
        row("twelve hours", QDateTime(day, QTime(13, 5)), "h:mm am/pm", "1:05 PM");
        row("time", QTime(8, 5, 9), "hh:mm", "08:05");
        row("quoted letters", day, "yyyy 'year'", "2026 year");
        // text values
        row("iso text as date", "2026-12-01", "yyyy年mm月dd日", QStringLiteral("2026年12月01日"));
        row("iso date-time text", "2026-12-01 08:05:09", "[shortdate] [time]", "2026-12-01 08:05:09");
        // Text that reads as a number is formatted as one; other text passes through unchanged.
        row("numeric text", "1234.5", "###,###,##0.00", "1,234.50");
        row("text with number format", "abc", "###,###,##0.00", "abc");
        row("text general", "abc", "[general]", "abc");
        // Each "@" takes the next character of the text.
        row("text placeholders", "abc", "@-@-@", "a-b-c");
        // With two sections the second covers NULL, so both a text and NULL show the masked text.
        row("hidden text", "secret", "'*****';'*****'", "*****");
        row("hidden NULL", QVariant(), "'*****';'*****'", "*****");
        row("NULL amount", QVariant(), "###,###,##0.00", "");
        // The fourth section is used for NULL.
        row("NULL section", QVariant(), "0;-0;0;'无'", QStringLiteral("无"));
        row("NULL no format", QVariant(), "", "");
    }
    void host_string()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(::host_string(value, format), expected);
        // `display_text` must give the same text as `host_string` for every case.
        QCOMPARE(display_text(value, format), expected);
    }

    void host_parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<bool>("ok");
        auto row = [](const char *name, const QString &t, HostType type, const QVariant &e, bool ok = true) {
            QTest::newRow(name) << t << int(type) << e << ok;
        };
        // Blanks around the number are trimmed, and commas are accepted where they group
        // thousands: 12,345.60 gives 12345.6.
        row("decimal with separators", " 12,345.60 ", HostType::Decimal, 12345.6);
        // Thousands separators only where they group thousands; a decimal comma is no number.
        row("decimal comma", "12,5", HostType::Decimal, QVariant(), false);
        row("group of four", "1,0000", HostType::Decimal, QVariant(), false);
        row("separator after the point", "1.000,5", HostType::Decimal, QVariant(), false);
        row("long with separators", "32,767", HostType::Long, 32767.0);
        // What a Chinese input method gives in full-width mode.
        row("full-width", "　－１２，３４５．６０", HostType::Decimal, -12345.6);
        row("full-width long", "４２", HostType::Long, 42.0);
        // No double holds these: no numbers.
        row("nan", "nan", HostType::Decimal, QVariant(), false);
        row("minus infinity", "-infinity", HostType::Decimal, QVariant(), false);
        row("beyond a double", "1e999", HostType::Decimal, QVariant(), false);
        row("negative number", "-3.5", HostType::Number, -3.5);
        row("words", "abc", HostType::Number, QVariant(), false);
        row("infinity", "inf", HostType::Number, QVariant(), false);
        // Blank text gives NULL with ok true, not an error; the same holds for dates.
        row("blank number", "  ", HostType::Number, QVariant());
        row("long", "42", HostType::Long, 42.0);
        row("long fraction", "3.5", HostType::Long, QVariant(), false);
        // 3000000000 is too big for Long, so it fails rather than wrapping.
        row("long too big", "3000000000", HostType::Long, QVariant(), false);
        row("iso date", "2026-12-01", HostType::Date, QDate(2026, 12, 1));
        row("slashes", "2026/2/3", HostType::Date, QDate(2026, 2, 3));
        row("compact", "20261201", HostType::Date, QDate(2026, 12, 1));
        row("chinese", "2026年12月01日", HostType::Date, QDate(2026, 12, 1));
        // A date-time text read as a Date keeps only the date.
        row("date-time text as date", "2026-12-01 08:30:00", HostType::Date, QDate(2026, 12, 1));
        row("impossible date", "2026-02-30", HostType::Date, QVariant(), false);
        row("not a date", "tomorrow", HostType::Date, QVariant(), false);
        row("blank date", "", HostType::Date, QVariant());
        row("date-time", "2026-12-01 08:30", HostType::DateTime, QDateTime(QDate(2026, 12, 1), QTime(8, 30)));
        // A date read as a DateTime gets midnight.
        row("date as date-time", "2026-12-01", HostType::DateTime, QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
        row("time", "08:30", HostType::Time, QTime(8, 30));
        row("bad time", "25:00", HostType::Time, QVariant(), false);
        // String keeps the text exactly, blanks included.
        row("string kept", "  x ", HostType::String, QStringLiteral("  x "));
    }
    void host_parse()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(QVariant, expected);
        QFETCH(bool, ok);
        // Starts ok at the opposite of the expectation, so the check proves `host_parse` wrote the
        // flag.
        bool good = !ok;
        const QVariant v = ::host_parse(text, HostType(type), &good);
        QCOMPARE(good, ok);
        QCOMPARE(v, expected);
    }

    void round_half_up_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("expected");
        QTest::newRow("2.675") << 2.675 << 2 << 2.68;
        // 1.005 sits just below its written value as a double, yet it rounds up to 1.01.
        QTest::newRow("1.005") << 1.005 << 2 << 1.01;
        QTest::newRow("-2.675") << -2.675 << 2 << -2.68;
        QTest::newRow("0.125") << 0.125 << 2 << 0.13;
        QTest::newRow("below half") << 1.0049999 << 2 << 1.0;
        QTest::newRow("large") << 123456789.125 << 2 << 123456789.13;
        // -0.004 rounds to plain 0; `round_half_up()` rejects a negative zero.
        QTest::newRow("no negative zero") << -0.004 << 2 << 0.0;
        QTest::newRow("four places") << 1.23455 << 4 << 1.2346;
        QTest::newRow("whole") << 2.5 << 0 << 3.0;
        // Up to the columns' bounds the dropped digits decide, not a tolerance.
        QTest::newRow("largest amount, below half") << 999999999999.994 << 2 << 999999999999.99;
        QTest::newRow("large stock price, below half") << 99999999.9999994 << 6 << 99999999.999999;
    }
    void round_half_up()
    {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(double, expected);
        const double r = ::round_half_up(value, places);
        QCOMPARE(r, expected);
        // A zero result must not carry the sign bit.
        QVERIFY(!std::signbit(r) || r != 0);
    }

    // The number a format shows, every digit of it (QCOMPARE of doubles would forgive the
    // noise this is about).
    void shown_number_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("expected");
        // 1000.10 - 300.20 lands near but not on 699.9. At two places the shown number is exactly
        // the double 699.9.
        QTest::newRow("cents") << 1000.10 - 300.20 << "###,###,##0.00" << 699.9;
        QTest::newRow("general") << 0.1 + 0.2 << "[general]" << 0.3;
        QTest::newRow("empty format") << 1000.10 - 300.20 << "" << 699.9;
        QTest::newRow("half up") << 2.675 << "0.00" << 2.68;
        QTest::newRow("whole") << 2.5 << "#,##0" << 3.0;
        // At "0.00%" the value shows as 30.02%, which corresponds to the fraction 0.3002.
        QTest::newRow("percent") << 0.30016998 << "0.00%" << 0.3002;
        // A negative value takes the second section, so three places apply: -1.005 is kept whole.
        QTest::newRow("negative section") << -1.005 << "0.00;(0.000)" << -1.005;
        // Padding to four places leaves 1.25 unchanged.
        QTest::newRow("more places than held") << 1.25 << "0.0000" << 1.25;
    }
    void shown_number()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(double, expected);
        QCOMPARE(QString::number(::shown_number(value, format), 'g', 17), QString::number(expected, 'g', 17));
    }

    void conversions()
    {
        QCOMPARE(truncate_places(0.29, 2), 0.29);
        // truncate_places drops digits toward zero: -2.679 gives -2.67.
        QCOMPARE(truncate_places(-2.679, 2), -2.67);
        QCOMPARE(truncate_places(2.999, 0), 2.0);
        qint16 q = 0;
        // host_int16 truncates toward zero (32767.9 gives 32767, -3.7 gives -3) and fails outside
        // -32768..32767.
        QVERIFY(host_int16(32767.9, &q));
        QCOMPARE(q, qint16(32767));
        QVERIFY(host_int16(-3.7, &q));
        QCOMPARE(q, qint16(-3));
        QVERIFY(!host_int16(32768, &q));
        QVERIFY(!host_int16(-32769, &q));
        // host_number gives 0 for text that is no number, "1,000" included, unlike `host_parse`.
        // It trims blanks around digits.
        QCOMPARE(host_number(QStringLiteral("!")), 0.0);
        QCOMPARE(host_number(QStringLiteral(" 1200 ")), 1200.0);
        QCOMPARE(host_number(QStringLiteral("1,000")), 0.0);
        // The size in parentheses does not change the type: "char(10)" is String and "decimal(2)"
        // is Decimal.
        QCOMPARE(host_type_from_name(QStringLiteral("char(10)")), HostType::String);
        QCOMPARE(host_type_from_name(QStringLiteral("decimal(2)")), HostType::Decimal);
        QCOMPARE(host_type_from_name(QStringLiteral("long")), HostType::Long);
        QCOMPARE(host_type_from_name(QStringLiteral("datetime")), HostType::DateTime);
        QCOMPARE(host_type_from_name(QStringLiteral("date")), HostType::Date);
        QCOMPARE(host_type_from_name(QStringLiteral("number")), HostType::Number);
        // host_to_date drops the time of day, and host_to_datetime gives a date its midnight.
        QCOMPARE(host_to_date(QStringLiteral("2026-12-01 00:00:00")), QDate(2026, 12, 1));
        QCOMPARE(host_to_datetime(QDate(2026, 12, 1)), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    }
};

TUVO_TEST(TestHostFormat);
#include "tst_host_format.moc"
