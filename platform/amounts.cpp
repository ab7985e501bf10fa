#include "amounts.h"

#include "dw/list_def.h"
#include "dw/list_store.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

double column_limit(int places)
{
    return std::pow(10.0, 14 - places);
}

double round_decimal(double value, int places)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    // A value already at its places (an amount as kept, the usual case on the screen) is the
    // nearest double to its decimal of at most 15 digits: its decimal form would give it back.
    if (places >= 0) {
        const double f = std::pow(10.0, places);
        if (std::fabs(value) * f < 1e15 && std::round(value * f) / f == value)
            return value;
    }
    // "-d.dddddddddddddde±x": the double's 15 significant digits, correctly rounded.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const bool negative = buf[0] == '-';
    const char *m = buf + (negative ? 1 : 0);
    char digits[16];
    digits[0] = m[0];
    std::memcpy(digits + 1, m + 2, 14);
    digits[15] = 0;
    const int exponent = std::atoi(std::strchr(m, 'e') + 1);
    // How many of the 15 digits stand before the place that is rounded away.
    const int keep = exponent + 1 + places;
    if (keep >= 15)
        return std::strtod(buf, nullptr);   // no more places than asked: already exact
    if (keep < 0)
        return 0;
    QByteArray kept(digits, keep);
    if (digits[keep] >= '5') {
        int i = keep - 1;
        for (; i >= 0 && kept[i] == '9'; --i)
            kept[i] = '0';
        if (i >= 0)
            kept[i] = char(kept[i] + 1);
        else
            kept.prepend('1');
    }
    if (kept.isEmpty() || kept.count('0') == kept.size())
        return 0;
    const QByteArray text = (negative ? QByteArray("-") : QByteArray()) + kept + 'e' + QByteArray::number(-places);
    return std::strtod(text.constData(), nullptr);
}

bool fits_column(double value, int places)
{
    // The column keeps the rounded value: that is what must fit.
    return std::isfinite(value) && std::fabs(round_decimal(value, places)) < column_limit(places);
}

QString amount_refusal(const QString &field, double value, int places)
{
    if (fits_column(value, places))
        return {};
    return QStringLiteral("%1超出范围：绝对值须小于 %2。")
        .arg(field, QLocale(QLocale::English).toString(qint64(column_limit(places))));
}

QString amount_refusal(const QString &field, const QVariant &value, int places)
{
    if (value.isNull() || !value.isValid())
        return {};
    return amount_refusal(field, value.toDouble(), places);
}

QString column_amount_refusal(const ListDef &def, int column, const QVariant &value)
{
    const ListObject *col = def.column(column);
    if (!col || col->column.type != HostType::Decimal || value.isNull()
        || fits_column(value.toDouble(), col->column.scale))
        return {};
    // The column's header is looked up only for the value refused.
    const ListObject *header = def.object(col->name + QStringLiteral("_t"));
    const QString field = header && !header->text.trimmed().isEmpty() ? header->text.trimmed() : col->name;
    return amount_refusal(field, value.toDouble(), col->column.scale);
}

QString list_amount_refusal(const ListStore *list)
{
    if (!list)
        return {};
    const ListDef &def = list->definition();
    for (ListBuffer buffer : {ListBuffer::Primary, ListBuffer::Filter}) {
        const int rows = buffer == ListBuffer::Primary ? list->row_count() : list->filtered_count();
        for (int r = 1; r <= rows; ++r) {
            const ItemStatus row_status = list->get_item_status(r, 0, buffer);
            if (row_status != ItemStatus::DataModified && row_status != ItemStatus::NewModified)
                continue;
            for (int c = 1; c <= def.column_count(); ++c) {
                const ListObject *col = def.column(c);
                if (!col || col->column.type != HostType::Decimal)
                    continue;
                // A value as it was retrieved is the file's own; only what is written now counts.
                if (row_status == ItemStatus::DataModified
                    && list->get_item_status(r, c, buffer) != ItemStatus::DataModified)
                    continue;
                const QString why = column_amount_refusal(def, c, list->get_item(r, c, buffer));
                if (why.isEmpty())
                    continue;
                return buffer == ListBuffer::Primary ? QStringLiteral("第%1行：").arg(r) + why : why;
            }
        }
    }
    return {};
}
