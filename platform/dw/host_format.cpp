#include "host_format.h"

#include <cmath>

QString host_string(const QVariant &value, const QString &) { return value.toString(); }
QString display_text(const QVariant &value, const QString &format) { return host_string(value, format); }
HostType host_type_from_name(const QString &) { return HostType::String; }
QVariant host_parse(const QString &text, HostType, bool *ok)
{
    if (ok)
        *ok = true;
    return text;
}
QDate host_to_date(const QVariant &value) { return value.toDate(); }
QDateTime host_to_datetime(const QVariant &value) { return value.toDateTime(); }
double round_half_up(double value, int places)
{
    const double f = std::pow(10.0, places);
    return std::round(value * f) / f;
}
int host_integer_wrap(qint64 value) { return int(qint16(value)); }
