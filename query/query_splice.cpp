/*
 * Builds the SQL text for query conditions and inserts it into a list's SELECT. condition_sql
 * checks a field, a relation and a value, then writes one condition using value_kind,
 * text_literal, parse_date and a local number normaliser. splice scans the SELECT's top-level
 * words, skipping quoted pieces, comments and parenthesised parts. From them it finds the first
 * WHERE, or the place where the trailing clauses begin, and wraps or inserts the condition there.
 */
#include "query_splice.h"

#include "text_order.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace query_sql {

const QStringList &relations()
{
    static const QStringList all{QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">"),
                                 QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>")};
    return all;
}

ValueKind value_kind(const QString &type)
{
    const QString t = type.toLower();
    // The order of the tests matters, since any type containing "char" is read as text before the
    // date test is tried.
    if (t.contains(QLatin1String("char")))
        return ValueKind::Text;
    if (t.contains(QLatin1String("date")))
        return ValueKind::Date;
    return ValueKind::Number;
}

QString text_literal(const QString &text)
{
    QString s = text;
    // Example: it's becomes 'it''s'.
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QDate parse_date(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})\\s*[-/.年]\\s*(\\d{1,2})\\s*[-/.月]\\s*(\\d{1,2})\\s*日?"
        "(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?)?\\s*$"));
    static const QRegularExpression compact(QStringLiteral("^\\s*(\\d{4})(\\d{2})(\\d{2})\\s*$"));
    QRegularExpressionMatch m = re.match(text);
    // The separated form is tried first, then eight bare digits; a time after the day is matched
    // but plays no part in the result.
    if (!m.hasMatch())
        m = compact.match(text);
    if (!m.hasMatch())
        return {};
    // QDate rejects impossible days, so a month of 13 fits the pattern but still gives an invalid
    // date.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

namespace {

bool is_quote(QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); }

// abc, 'abc' and "abc" all mean abc: one enclosing quote at either end is dropped.
QString unquoted(QString v)
{
    if (!v.isEmpty() && is_quote(v.front()))
        v.remove(0, 1);
    if (!v.isEmpty() && is_quote(v.back()))
        v.chop(1);
    return v;
}

QString number_text(const QString &value, bool *ok)
{
    const QString v = value.trimmed();
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    *ok = plain.match(v).hasMatch();
    if (!*ok)
        return {};
    const double d = QLocale::c().toDouble(v, ok);
    if (!*ok || !std::isfinite(d)) {
        *ok = false;
        return {};
    }
    // Whole values below 1e15 print without a decimal point, and others keep 17 significant
    // digits. Example: "12.0" gives 12, "1e3" gives 1000, and "0.5" stays 0.5.
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 17);
}

} // namespace

ConditionResult condition_sql(const QString &field, const QString &relation, const QString &value,
                              const QString &type, QString *sql)
{
    const QString f = field.trimmed();
    const QString op = relation.trimmed();
    const QString v = value.trimmed();
    // A null field or value counts as missing, just like one that is blank after trimming.
    if (field.isNull() || f.isEmpty() || op.isEmpty() || value.isNull() || v.isEmpty()
        || !relations().contains(op))
        return ConditionResult::Incomplete;
    QString literal;
    switch (value_kind(type)) {
    case ValueKind::Text:
        // Example: the value 'abc' becomes the literal 'abc', not '''abc'''.
        literal = text_literal(unquoted(v));
        *sql = f + QLatin1Char(' ') + op + QLatin1Char(' ') + literal;
        // Before and after as the lists order texts (digits, Latin, Chinese by pinyin), not
        // by code point; equal is equal either way.
        if (op != QLatin1String("=") && op != QLatin1String("<>"))
            *sql += QStringLiteral(" COLLATE ") + QLatin1String(text_collation);
        return ConditionResult::Complete;
    case ValueKind::Date: {
        const QDate d = parse_date(unquoted(v));
        if (!d.isValid())
            return ConditionResult::BadValue;
        *sql = QStringLiteral("date(") + f + QStringLiteral(") ") + op + QLatin1Char(' ')
               + text_literal(d.toString(Qt::ISODate));
        return ConditionResult::Complete;
    }
    case ValueKind::Number: {
        bool ok = false;
        literal = number_text(unquoted(v), &ok);
        if (!ok)
            return ConditionResult::BadValue;
        *sql = f + QLatin1Char(' ') + op + QLatin1Char(' ') + literal;
        return ConditionResult::Complete;
    }
    }
    // Every kind has already returned inside the switch; this line keeps the function's return
    // defined.
    return ConditionResult::Incomplete;
}

namespace {

bool word_char(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

struct Keyword {
    int at = -1;      // where the keyword starts
    int length = 0;   // of the keyword (and BY)
};

// Top-level words of the statement (outside quotes, quoted names and parentheses), with where
// each starts, in order.
QVector<QPair<int, QString>> top_level_words(const QString &s)
{
    QVector<QPair<int, QString>> out;
    int depth = 0;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        QChar close;
        // Backticks and brackets quote names; the scan jumps to the matching closer without
        // looking inside.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
            close = c;
        else if (c == QLatin1Char('['))
            close = QLatin1Char(']');
        if (!close.isNull()) {
            ++i;
            while (i < n && s.at(i) != close)
                ++i;
            ++i;   // a doubled quote simply opens the next quoted piece
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
            continue;
        }
        if (c == QLatin1Char(')')) {
            // An unmatched ) never drives the depth below zero.
            depth = qMax(0, depth - 1);
            ++i;
            continue;
        }
        if (word_char(c)) {
            const int from = i;
            // Dots stay inside the word, so a qualified name such as t.where is the single word
            // T.WHERE, not the keyword.
            while (i < n && (word_char(s.at(i)) || s.at(i) == QLatin1Char('.')))
                ++i;
            // Words inside parentheses are left out, so a subquery's WHERE or ORDER BY is ignored.
            if (depth == 0)
                out.append({from, s.mid(from, i - from).toUpper()});
            continue;
        }
        ++i;
    }
    return out;
}

} // namespace

QString splice(const QString &select, const QString &condition)
{
    if (condition.trimmed().isEmpty())
        return select;
    const auto words = top_level_words(select);
    int where = -1;
    int clause = -1;
    for (int k = 0; k < words.size(); ++k) {
        const QString &w = words[k].second;
        const bool by_next = k + 1 < words.size() && words[k + 1].second == QLatin1String("BY");
        // Only the first top-level WHERE, and only one seen before any trailing clause, is taken.
        if (w == QLatin1String("WHERE") && where < 0 && clause < 0) {
            where = k;
            continue;
        }
        // GROUP and ORDER count only when BY follows them. `clause` keeps a character offset,
        // whereas `where` keeps a word index.
        if (((w == QLatin1String("GROUP") || w == QLatin1String("ORDER")) && by_next)
            || w == QLatin1String("HAVING") || w == QLatin1String("LIMIT")
            || w == QLatin1String("WINDOW")) {
            clause = words[k].first;
            break;
        }
    }
    const int end = clause < 0 ? select.size() : clause;
    QString tail = clause < 0 ? QString() : QLatin1Char(' ') + select.mid(clause);
    if (where >= 0) {
        const int at = words[where].first;
        // The five letters of WHERE are skipped to take the existing condition up to the trailing
        // clause. Example: "SELECT * FROM t WHERE a=1 ORDER BY b" with "c=2" gives "SELECT * FROM
        // t WHERE (a=1) AND (c=2) ORDER BY b".
        const QString base = select.mid(at + 5, end - at - 5).trimmed();
        return select.left(at) + QStringLiteral("WHERE (") + base + QStringLiteral(") AND (")
               + condition + QLatin1Char(')') + tail;
    }
    QString head = select.left(end);
    // Trailing blanks are dropped so that exactly one space comes before WHERE. Example: "SELECT a
    // FROM t " with "b>1" gives "SELECT a FROM t WHERE b>1".
    while (!head.isEmpty() && head.back().isSpace())
        head.chop(1);
    return head + QStringLiteral(" WHERE ") + condition + tail;
}

} // namespace query_sql
