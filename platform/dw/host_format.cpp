/*
 * Turns values into text under the host's format codes, and reads typed text back into typed
 * values, with the rounding helpers those conversions share. host_string dispatches on the
 * QVariant's type: NULL goes to format_null, text to format_string, dates, date-times and times to
 * format_stamp, and anything convertible to a double to format_number. Each of these splits the
 * format into ';' sections with sections_of, which relies on scan_codes to pass over quoted and
 * backslash-escaped characters. A number section is parsed into a NumberPattern (literal prefix,
 * one placeholder run, literal suffix) and drawn by format_digits after round_half_up. host_parse
 * goes the other way, through host_typed_number, parse_stamp or a small time pattern.
 */
#include "host_format.h"

#include "amounts.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <cfloat>
#include <cmath>

namespace {

bool is_quote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// Calls `f(i)` for each character of the format that stands outside quotes and is not
// escaped with a backslash.
template <class F> void scan_codes(const QString &format, F f)
{
    // The character that opened the current quoted run, null outside one; only that same character
    // closes it, so a ' inside "…" stays literal.
    QChar quote;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (is_quote(c)) {
            quote = c;
        } else if (c == QLatin1Char('\\')) {
            // Skips the escaped character so it never reaches `f`; a trailing backslash simply
            // ends the loop.
            ++i;
        } else {
            f(i);
        }
    }
}

// The sections of a format ("positive;negative;zero;null"), split at ';' outside quotes.
QStringList sections_of(const QString &format)
{
    QStringList out;
    int from = 0;
    scan_codes(format, [&](int i) {
        if (format.at(i) == QLatin1Char(';')) {
            out.append(format.mid(from, i - from));
            from = i + 1;
        }
    });
    // The text after the last ';' is always appended, so the list has at least one entry and
    // callers may read sec.at(0); "a;b;" gives three sections, the last empty.
    out.append(format.mid(from));
    return out;
}

// Whether `letters` occur in the format outside quotes, case-insensitive.
bool has_code(const QString &format, const char *letters)
{
    bool found = false;
    scan_codes(format, [&](int i) {
        // `letters` must be given in lower case, since each format character is lowered before the
        // compare.
        const char l = char(format.at(i).toLower().unicode());
        for (const char *p = letters; *p; ++p)
            found = found || l == *p;
    });
    return found;
}

bool is_general(const QString &format)
{
    // Blanks alone, or "[general]" in any case with blanks around it, mean no formatting at all.
    const QString f = format.trimmed();
    return f.isEmpty() || f.compare(QLatin1String("[general]"), Qt::CaseInsensitive) == 0;
}

// Replaces the named formats outside quotes.
QString expand_named(QString format, bool has_date, bool has_time)
{
    struct Named {
        const char *name;
        const char *codes;
    };
    // What "[general]" expands to follows the parts the value has: a date-time gets day and clock,
    // a time only the clock, a date only the day.
    const char *general = has_date && has_time ? "yyyy-mm-dd hh:mm:ss"
                          : has_time           ? "hh:mm:ss"
                                               : "yyyy-mm-dd";
    const Named names[] = {{"[shortdate]", "yyyy-mm-dd"}, {"[date]", "yyyy-mm-dd"},
                           {"[longdate]", "yyyy年m月d日"}, {"[time]", "hh:mm:ss"},
                           {"[general]", general}};
    // Without a '[' no named format can occur, so the five replacements are skipped.
    if (!format.contains(QLatin1Char('[')))
        return format;
    for (const Named &n : names)
        format.replace(QLatin1String(n.name), QString::fromUtf8(n.codes), Qt::CaseInsensitive);
    return format;
}

// The host's text of a number without a format: whole numbers without a point, others with
// up to 15 significant digits.
QString general_number(double v)
{
    // Tested first so that -0.0 also prints "0".
    if (v == 0)
        return QStringLiteral("0");
    // Below 1e15 a whole double fits qint64 exactly, so 42.0 gives "42"; 2.5 or 1e20 fall through
    // to 15 significant digits, giving "2.5" and "1e+20".
    if (std::isfinite(v) && std::fabs(v) < 1e15 && v == std::trunc(v))
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// One number section: literal text around one run of digit placeholders.
struct NumberPattern {
    // Literal text before and after the placeholder run; anything after the run ends, placeholders
    // included, goes into the suffix.
    QString prefix, suffix;
    bool digits = false;   // has a placeholder run at all
    int int_zeros = 0;     // '0's before the point: digits always shown
    bool grouping = false;
    int dec_zeros = 0;     // '0's after the point: decimals always shown
    int dec_places = 0;    // all placeholders after the point
    bool percent = false;
};

NumberPattern parse_number_section(const QString &section)
{
    NumberPattern p;
    // Before: literals go to the prefix; In: inside the placeholder run; After: literals go to the
    // suffix. The run starts at the first '#' or '0' and takes placeholders, ',' and one '.'.
    enum { Before, In, After } state = Before;
    bool after_point = false;
    QString *lit = &p.prefix;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        const ushort u = c.unicode();
        const bool placeholder = u == '#' || u == '0';
        // Any other character, or a second '.', closes the run: "0.00 kg" gets the suffix " kg",
        // the space included.
        if (state == In && !(placeholder || u == ',' || (u == '.' && !after_point))) {
            state = After;
            lit = &p.suffix;
        }
        // Once the run has closed, later '#' and '0' are plain suffix text; only one run is read
        // per section.
        if (state != After && placeholder) {
            state = In;
            p.digits = true;
        }
        if (state == In) {
            if (u == '.') {
                after_point = true;
            } else if (u == ',') {
                p.grouping = true;
            } else if (after_point) {
                // ".0#" gives dec_places 2 and dec_zeros 1; ".#0" gives 2 and 2.
                ++p.dec_places;
                if (u == '0')
                    p.dec_zeros = p.dec_places;  // a '0' makes every decimal before it shown
            } else if (u == '0') {
                ++p.int_zeros;
            }
            // Characters inside the run are never copied into prefix or suffix.
            continue;
        }
        if (is_quote(c)) {
            int j = i + 1;
            while (j < section.size() && section.at(j) != c)
                lit->append(section.at(j++));
            // Leaves `i` on the closing quote, which the loop's ++i passes; an unclosed quote
            // takes the rest of the section as literal.
            i = j;
        } else if (u == '\\' && i + 1 < section.size()) {
            lit->append(section.at(++i));
        } else if (u == '[') {
            // colour and condition brackets are not drawn as text
            const int close = section.indexOf(QLatin1Char(']'), i);
            // An unclosed '[' drops the rest of the section.
            i = close < 0 ? section.size() : close;
        } else {
            // A '%' among the literals marks the section as a percent and still appears as text.
            if (u == '%')
                p.percent = true;
            lit->append(c);
        }
    }
    return p;
}

QString format_digits(double v, const NumberPattern &p)
{
    // A section without placeholders shows only its literals, whatever the value.
    if (!p.digits)
        return QString();
    if (p.percent)
        v *= 100;
    // Infinity and NaN are printed plainly instead of through the pattern.
    if (!std::isfinite(v))
        return QString::number(v);
    const int places = std::min(p.dec_places, 15);
    // Worked through "#,##0.00" with 1234.5: places 2 gives "1234.50", whole "1234", frac "50"
    // kept because dec_zeros is 2, grouping gives "1,234.50".
    const QString fixed = QString::number(round_half_up(v, places), 'f', places);
    const int point = fixed.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? fixed : fixed.left(point);
    QString frac = point < 0 ? QString() : fixed.mid(point + 1);
    // Trailing zeros beyond dec_zeros are dropped: under "0.##" 3.10 gives "3.1", and 3.00 gives
    // an empty fraction, so the point goes too and the result is "3".
    while (frac.size() > p.dec_zeros && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // With no '0' before the point ("#.##"), a zero whole part is left out: 0.5 shows ".5".
    if (whole == QLatin1String("0") && p.int_zeros == 0)
        whole.clear();
    while (whole.size() < p.int_zeros)
        whole.prepend(QLatin1Char('0'));
    // Callers pass only 0 or a magnitude, so `whole` carries no sign. Commas go in from the right:
    // "1234567" gets one at 4 and then at 1, giving "1,234,567".
    if (p.grouping)
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    return frac.isEmpty() ? whole : whole + QLatin1Char('.') + frac;
}

QString format_number(double v, const QString &format)
{
    if (is_general(format))
        return general_number(v);
    const QStringList sec = sections_of(format);
    const NumberPattern first = parse_number_section(sec.at(0));
    // A zero takes the third section when one exists, and a negative the second. Both are drawn
    // from the magnitude with no '-' added, so any sign must be literal text in that section.
    if (v == 0 && sec.size() >= 3) {
        const NumberPattern p = parse_number_section(sec.at(2));
        return p.prefix + format_digits(0, p) + p.suffix;
    }
    if (v < 0 && sec.size() >= 2) {
        const NumberPattern p = parse_number_section(sec.at(1));
        return p.prefix + format_digits(-v, p) + p.suffix;
    }
    // With one section, or for a positive value, the magnitude is drawn and a '-' is put in front
    // of the prefix.
    const QString digits = format_digits(std::fabs(v), first);
    // A negative value that rounds to zero shows no sign.
    bool shown_zero = true;
    // -0.004 under "0.00" draws "0.00": no digit other than 0 is shown, so no '-' is added.
    for (QChar c : digits)
        if (c.isDigit() && c != QLatin1Char('0'))
            shown_zero = false;
    const QString sign = v < 0 && !shown_zero ? QStringLiteral("-") : QString();
    return sign + first.prefix + digits + first.suffix;
}

// Month and weekday names for mmm and ddd codes come from the Chinese locale.
QLocale chinese() { return QLocale(QLocale::Chinese, QLocale::China); }

// Pads with leading zeros only. A longer number is not cut, so year 12345 under yyyy keeps five
// digits.
QString pad(int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

QString format_stamp(const QDate &date, const QTime &time, bool has_date, bool has_time,
                     const QString &format_in)
{
    // A blank format becomes "[general]", which expand_named turns into the form that matches the
    // parts the value has.
    const QString format = expand_named(is_general(format_in) ? QStringLiteral("[general]")
                                                              : format_in,
                                        has_date, has_time);
    struct Code {
        QChar letter;  // lower case; 0 for literal text; 'a' for AM/PM
        int count = 0;
        QString text;
    };
    QVector<Code> codes;
    // One AM/PM or A/P code anywhere in the format switches every hour code to the 12-hour clock.
    bool twelve = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar l = c.toLower();
        if (is_quote(c)) {
            int j = i + 1;
            QString lit;
            while (j < format.size() && format.at(j) != c)
                lit.append(format.at(j++));
            codes.append({QChar(), 0, lit});
            // Moves past the closing quote; an unclosed quote makes the rest of the format
            // literal.
            i = j + 1;
        } else if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            codes.append({QChar(), 0, QString(format.at(i + 1))});
            i += 2;
        } else if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            codes.append({QLatin1Char('a'), 5, QString()});
            twelve = true;
            i += 5;
        } else if (format.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            codes.append({QLatin1Char('a'), 3, QString()});
            twelve = true;
            i += 3;
        } else if (QStringLiteral("ymdhsf").contains(l)) {
            int j = i;
            while (j < format.size() && format.at(j).toLower() == l)
                ++j;
            codes.append({l, j - i, QString()});
            i = j;
        } else {
            codes.append({QChar(), 0, QString(c)});
            ++i;
        }
    }
    // "m" after an hour or before seconds is minutes.
    for (int i = 0; i < codes.size(); ++i) {
        // Runs of three or more m are month names and never minutes.
        if (codes[i].letter != QLatin1Char('m') || codes[i].count > 2)
            continue;
        int prev = i - 1, next = i + 1;
        // Literal codes between are passed over, so in "yyyy-mm-dd hh:mm" the ':' does not hide
        // the hour, and the second "mm" becomes minutes ('n').
        while (prev >= 0 && codes[prev].letter.isNull())
            --prev;
        while (next < codes.size() && codes[next].letter.isNull())
            ++next;
        if ((prev >= 0 && codes[prev].letter == QLatin1Char('h'))
            || (next < codes.size() && codes[next].letter == QLatin1Char('s')))
            codes[i].letter = QLatin1Char('n');
    }
    const QLocale zh = chinese();
    QString out;
    for (const Code &c : codes) {
        const int n = c.count;
        switch (c.letter.unicode()) {
        case 0: out += c.text; break;
        // One or two y give the year modulo 100, padded; three or more give it padded to four
        // digits.
        case 'y': out += n <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4); break;
        case 'm':
            // m and mm give the month number; mmm gives the locale's short month name; four or
            // more give the long name.
            out += n == 1   ? QString::number(date.month())
                   : n == 2 ? pad(date.month(), 2)
                            : zh.monthName(date.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'd':
            // ddd and longer give the weekday name, not the day of the month.
            out += n == 1   ? QString::number(date.day())
                   : n == 2 ? pad(date.day(), 2)
                            : zh.dayName(date.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'h': {
            int h = time.hour();
            // On the 12-hour clock both hour 0 and hour 12 show as 12.
            if (twelve)
                h = h % 12 == 0 ? 12 : h % 12;
            out += n == 1 ? QString::number(h) : pad(h, 2);
            break;
        }
        case 'n': out += n == 1 ? QString::number(time.minute()) : pad(time.minute(), 2); break;
        case 's': out += n == 1 ? QString::number(time.second()) : pad(time.second(), 2); break;
        // Milliseconds as three digits, then cut or zero-filled to the run's length: 45 ms under
        // "ff" gives "04", under "ffff" gives "0450".
        case 'f': out += pad(time.msec(), 3).left(n).leftJustified(n, QLatin1Char('0')); break;
        case 'a':
            if (n == 5)
                out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            else
                out += time.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            break;
        default: break;
        }
    }
    return out;
}

// A string section: each '@' takes the next character of the value (a lone '@' the whole
// value); quoted and other text stands as written.
QString format_text(const QString &value, const QString &section)
{
    // With exactly one '@', it stands for the whole value. With several, each takes one character
    // and any past the value's end give nothing: "AB12" under "@@-@@" gives "AB-12".
    const int ats = int(section.count(QLatin1Char('@')));
    QString out;
    int next = 0;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (is_quote(c)) {
            int j = i + 1;
            while (j < section.size() && section.at(j) != c)
                out.append(section.at(j++));
            i = j;
        } else if (c == QLatin1Char('\\') && i + 1 < section.size()) {
            out.append(section.at(++i));
        } else if (c == QLatin1Char('@')) {
            if (ats == 1)
                out += value;
            else if (next < value.size())
                out.append(value.at(next++));
        } else {
            out.append(c);
        }
    }
    return out;
}

bool has_digit_placeholder(const QString &format) { return has_code(format, "#0"); }

QString format_null(const QString &format)
{
    if (is_general(format))
        return QString();
    const QStringList sec = sections_of(format);
    // NULL under a number format shows the fourth section's prefix, the literal text before any
    // placeholder; otherwise the second section is drawn as a string section of an empty value.
    if (has_digit_placeholder(sec.at(0)))
        return sec.size() >= 4 ? parse_number_section(sec.at(3)).prefix : QString();
    return sec.size() >= 2 ? format_text(QString(), sec.at(1)) : QString();
}

QString format_string(const QString &value, const QString &format)
{
    if (is_general(format))
        return value;
    const QStringList sec = sections_of(format);
    if (has_digit_placeholder(sec.at(0))) {
        double d = 0;
        // Text that reads as a number is formatted as one when the first section has digit
        // placeholders; other text falls through to the date and string tries.
        if (host_text_to_number(value, &d))
            return format_number(d, format);
    }
    if (has_code(sec.at(0), "ymdhs")) {
        const QDateTime dt = host_to_datetime(value);
        if (dt.isValid()) {
            // Trimmed text longer than ten characters, longer than "yyyy-mm-dd", is taken to carry
            // a time of day.
            const bool has_time = value.trimmed().size() > 10;
            return format_stamp(dt.date(), dt.time(), true, has_time, sec.at(0));
        }
    }
    // The first section is applied as a string section only when it holds '@' or a quote; any
    // other format leaves the text unchanged.
    if (sec.at(0).contains(QLatin1Char('@')) || sec.at(0).contains(QLatin1Char('\''))
        || sec.at(0).contains(QLatin1Char('"')))
        return format_text(value, sec.at(0));
    return value;
}

struct ParsedStamp {
    QDate date;
    QTime time;
};

// Dates as people type them: 2026-12-01, 2026/12/1, 2026.12.01, 20261201, 2026年12月1日,
// optionally followed by a time of day.
bool parse_stamp(const QString &text, ParsedStamp *out, bool *has_time)
{
    // Group 1 is the year; groups 2 and 3 the month and day after a separator, or groups 4 and 5
    // for the compact yyyymmdd form; groups 6 to 9 are hour, minute, second and fraction. The two
    // date separators need not match.
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})(?:[-/.年](\\d{1,2})[-/.月](\\d{1,2})日?|(\\d{2})(\\d{2}))"
        "(?:[ T]+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.(\\d{1,3}))?)?)?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    // An empty group 2 means the compact form matched.
    const bool compact = m.capturedLength(2) == 0;
    const QDate d(m.captured(1).toInt(), m.captured(compact ? 4 : 2).toInt(),
                  m.captured(compact ? 5 : 3).toInt());
    // QDate rejects impossible days, so 2026-02-30 fails here, not later.
    if (!d.isValid())
        return false;
    QTime t(0, 0);
    *has_time = m.capturedLength(6) > 0;
    if (*has_time) {
        QString ms = m.captured(9);
        // The fraction is filled on the right to milliseconds: ".5" becomes 500 and ".05" becomes
        // 50; an absent one stays empty and reads as 0.
        while (!ms.isEmpty() && ms.size() < 3)
            ms.append(QLatin1Char('0'));
        t = QTime(m.captured(6).toInt(), m.captured(7).toInt(), m.captured(8).toInt(), ms.toInt());
        if (!t.isValid())
            return false;
    }
    out->date = d;
    out->time = t;
    return true;
}

} // namespace

QString host_string(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return format_null(format);
    switch (value.typeId()) {
    case QMetaType::QString:
        return format_string(value.toString(), format);
    case QMetaType::QDate:
        return format_stamp(value.toDate(), QTime(0, 0), true, false, format);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return format_stamp(dt.date(), dt.time(), true, true, format);
    }
    case QMetaType::QTime:
        // A time has no date: 1900-01-01 fills the slot, and has_date false keeps "[general]" to
        // the clock alone.
        return format_stamp(QDate(1900, 1, 1), value.toTime(), false, true, format);
    case QMetaType::Bool:
        // Bools give fixed words, whatever the format.
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        break;
    }
    bool ok = false;
    // Any other type that converts to a double (integers, floats) is formatted as a number; the
    // rest fall back to their string form.
    const double d = value.toDouble(&ok);
    if (ok)
        return format_number(d, format);
    return format_string(value.toString(), format);
}

QString display_text(const QVariant &value, const QString &format)
{
    return host_string(value, format);
}

double shown_number(double value, const QString &format)
{
    if (!std::isfinite(value))
        return value;
    // A round trip through 15 significant digits: 699.9000000000001 comes back as 699.9.
    auto significant = [](double v) { return QString::number(v, 'g', 15).toDouble(); };
    // A format holding an 'e' or 'E' in any case is not read as a pattern and only gets the
    // 15-digit rounding.
    if (is_general(format) || format.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        return significant(value);
    const QStringList sec = sections_of(format);
    if (value == 0)
        return 0;
    // A negative value uses the second section when one exists, as format_number does. Zero has
    // already returned, so the zero and null sections play no part.
    const QString &section = value < 0 && sec.size() >= 2 ? sec.at(1) : sec.at(0);
    const NumberPattern p = parse_number_section(section);
    if (!p.digits)
        return significant(value);
    // A percent format shows value × 100 with dec_places decimals, so the value itself keeps two
    // more: 0.12345 under "0.0%" shows 12.3% and gives 0.123.
    return round_half_up(value, std::min(p.dec_places + (p.percent ? 2 : 0), 15));
}

HostType host_type_from_name(const QString &type_name)
{
    const QString t = type_name.trimmed().toLower();
    auto starts = [&t](const char *p) { return t.startsWith(QLatin1String(p)); };
    // The order of tests matters: "datetime" also starts with "date", and "timestamp" with "time",
    // so these two are caught first.
    if (starts("datetime") || starts("timestamp"))
        return HostType::DateTime;
    if (starts("date"))
        return HostType::Date;
    if (starts("time"))
        return HostType::Time;
    if (starts("decimal") || starts("dec") || starts("numeric"))
        return HostType::Decimal;
    if (starts("long") || starts("ulong") || starts("int") || starts("uint"))
        return HostType::Long;
    if (starts("number") || starts("real") || starts("double") || starts("float"))
        return HostType::Number;
    // Anything unmatched, such as "char(20)", is String.
    return HostType::String;
}

QVariant host_parse(const QString &text, HostType type, bool *ok)
{
    if (ok)
        *ok = true;
    // String keeps the text untrimmed; every other type trims it, and blank text is NULL with ok
    // still true.
    if (type == HostType::String)
        return text;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool good = false;
    QVariant out;
    switch (type) {
    case HostType::Number:
    case HostType::Decimal:
    case HostType::Long: {
        double d = 0;
        good = host_typed_number(t, &d);
        // Long takes only whole numbers in the signed 32-bit range.
        if (good && type == HostType::Long)
            good = d == std::trunc(d) && d >= -2147483648.0 && d <= 2147483647.0;
        if (good)
            out = d;
        break;
    }
    case HostType::Date:
    case HostType::DateTime: {
        ParsedStamp p;
        bool has_time = false;
        good = parse_stamp(t, &p, &has_time);
        if (good)
            out = type == HostType::Date ? QVariant(p.date) : QVariant(QDateTime(p.date, p.time));
        break;
    }
    case HostType::Time: {
        static const QRegularExpression re(
            QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
        const QRegularExpressionMatch m = re.match(t);
        // Without seconds, group 3 is empty and reads as 0; QTime then rejects hours over 23 or
        // minutes over 59.
        const QTime time = m.hasMatch() ? QTime(m.captured(1).toInt(), m.captured(2).toInt(),
                                                m.captured(3).toInt())
                                        : QTime();
        good = time.isValid();
        if (good)
            out = time;
        break;
    }
    case HostType::String:
        break;
    }
    if (ok)
        *ok = good;
    return good ? out : QVariant();
}

QDate host_to_date(const QVariant &value)
{
    return host_to_datetime(value).date();
}

QDateTime host_to_datetime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QString: {
        ParsedStamp p;
        bool has_time = false;
        // Text is read with parse_stamp, so every typed date form counts, not ISO alone; numbers
        // and other types give an invalid result.
        return parse_stamp(value.toString(), &p, &has_time) ? QDateTime(p.date, p.time) : QDateTime();
    }
    default:
        return QDateTime();
    }
}

namespace {

// Cutting to `places` decimals. A product that misses the next step by rounding noise only
// counts as on it: 0.29 is held as 0.28999… and still cuts to 0.29.
double cut_places(double value, int places)
{
    // Worked example with 0.29 and 2 places: scaled is 28.999999999999996, whole 28 and frac
    // almost 1. The gap 1 − frac is about 3.6e-15, under 16·DBL_EPSILON·29 ≈ 1.0e-13, so r becomes
    // 29 and the result is 0.29.
    const double f = std::pow(10.0, places);
    const double scaled = value * f;
    // From 2^52 on a double has no fraction bits left, so the value is returned uncut.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0)
        return value;
    const double whole = std::trunc(scaled);
    const double frac = std::fabs(scaled - whole);
    double r = whole;
    if (1.0 - frac <= 16 * DBL_EPSILON * std::fabs(scaled))
        r = whole + (scaled < 0 ? -1 : 1);
    const double out = r / f;
    // A negative value that cuts to nothing gives -0.0, which compares equal to 0 and is replaced
    // by positive zero.
    return out == 0 ? 0 : out;  // no negative zero
}

} // namespace

// From the value's decimal form, so that the rounding holds up to the columns' bounds
// (amounts.h), where a tolerance of a few binary units would no longer be small.
double round_half_up(double value, int places) { return round_decimal(value, places); }
double truncate_places(double value, int places) { return cut_places(value, places); }

bool host_int16(double value, qint16 *out)
{
    if (!std::isfinite(value))
        return false;
    // The fraction is cut before the range test, so -32768.9 becomes -32768 and fits, while 32768
    // does not.
    const double t = std::trunc(value);
    if (t < -32768 || t > 32767)
        return false;
    *out = qint16(t);
    return true;
}

bool host_text_to_number(const QString &text, double *out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || u == '.' || u == '+' || u == '-' || u == 'e' || u == 'E'))
            return false;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    *out = d;
    return true;
}

bool host_typed_number(const QString &text, double *out)
{
    QString t = text;
    // Full-width ASCII (U+FF01..U+FF5E) and the ideographic blank, as a Chinese input method
    // in full-width mode gives them, stand for the characters they look like.
    for (QChar &c : t) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = QLatin1Char(' ');
    }
    t = t.trimmed();
    if (t.contains(QLatin1Char(','))) {
        static const QRegularExpression grouped(
            QStringLiteral("^[+-]?\\d{1,3}(?:,\\d{3})+(?:\\.\\d*)?(?:[eE][+-]?\\d+)?$"));
        if (!grouped.match(t).hasMatch())
            return false;
        t.remove(QLatin1Char(','));
    }
    // With the commas gone, the text must still pass the plain number rules.
    return host_text_to_number(t, out);
}

double host_number(const QString &text)
{
    double d = 0;
    // Text that is not a number reads as 0.
    return host_text_to_number(text, &d) ? d : 0;
}
