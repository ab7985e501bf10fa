// libFuzzer target: the expression parser and evaluator and the display formats must answer
// any input with a result or an error, never a crash, a hang or a leak.
//
// Input: an expression, optionally followed by a newline and a display format.

#include "dw/expression.h"
#include "dw/host_format.h"

#include <QDate>
#include <QDateTime>
#include <cstddef>
#include <cstdint>

namespace {

// A fixed table of three rows and five columns that gives the parser and evaluator known names,
// nulls, texts, dates and datetimes.
class FuzzColumns : public ExprColumns {
public:
    int column_index(const QString &name) const override
    {
        // Seven names map to five columns without regard to case: "#1" gives 5%5 = 0 and "#2"
        // gives 6%5 = 1, so they alias a and b. Unknown names give -1.
        static const char *const names[] = {"a", "b", "c", "d", "e", "#1", "#2"};
        for (int i = 0; i < 7; ++i)
            if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
                return i % 5;
        return -1;
    }
    int row_count() const override { return 3; }
    QVariant value(int row, int column) const override
    {
        switch (column) {
        // Row 1 gives -0.5 and row 2 is null. Column 1 is null on row 3, and its text holds a
        // tilde and a quote.
        case 0: return row == 2 ? QVariant() : QVariant(row * 1.5 - 2);
        case 1: return row == 3 ? QVariant() : QVariant(QStringLiteral("abc~'%1").arg(row));
        // Rows 0 and 1 both give 2026-12-01 and row 4 gives 2026-12-04, so rows outside 1..3 still
        // produce valid dates.
        case 2: return QVariant(QDate(2026, 12, row > 0 ? row : 1));
        case 3: return QVariant(QDateTime(QDate(2026, 12, 1), QTime(row, 30)));
        default: return QVariant(QStringLiteral("2026-12-0%1").arg(row));
        }
    }
    // Numbers and dates also come through the fast path, texts only through value().
    bool cell(int row, int column, ExprCell *out) const override
    {
        // Only non-null numbers and dates are answered here, with dates as Julian days; returning
        // false sends texts and nulls to value().
        if (column == 0 && row != 2) {
            out->type = ExprCell::Number;
            out->number = row * 1.5 - 2;
            return true;
        }
        if (column == 2) {
            out->type = ExprCell::Date;
            out->stamp = QDate(2026, 12, row > 0 ? row : 1).toJulianDay();
            return true;
        }
        return false;
    }
    int current_row() const override { return 1; }
    quint64 generation() const override { return 1; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The text before the first newline is the expression and the rest is the format; with no
    // newline the format is empty.
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const int cut = input.indexOf(QLatin1Char('\n'));
    const QString text = cut < 0 ? input : input.left(cut);
    const QString format = cut < 0 ? QString() : input.mid(cut + 1);

    const FuzzColumns columns;
    QString error;
    if (auto e = Expression::parse(text, &error)) {
        e->bind(columns, &error);
        // Evaluates rows 0 to 4, one more at each end than row_count, and compares each result
        // with the value of column row % 5.
        for (int row = 0; row <= 4; ++row) {
            bool ok = false;
            const QVariant v = e->evaluate(columns, row, &ok);
            e->evaluate_bool(columns, row, &ok);
            host_string(v, format);
            expr_compare(v, columns.value(row, row % 5));
        }
        e->column_names();
    }
    // A non-empty format is also applied to a negative fraction, a datetime, the expression text
    // and a null.
    if (!format.isEmpty()) {
        host_string(QVariant(-1234.5678), format);
        host_string(QVariant(QDateTime(QDate(2026, 12, 1), QTime(13, 5, 9))), format);
        host_string(QVariant(text), format);
        host_string(QVariant(), format);
    }
    // The expression text is also parsed as each host type on its own, whether or not it parsed as
    // an expression.
    for (HostType t : {HostType::Number, HostType::Long, HostType::Date, HostType::DateTime, HostType::Time})
        host_parse(text, t);
    return 0;
}
