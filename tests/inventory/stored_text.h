#pragma once

#include "file_connection.h"

#include <QLatin1Char>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Stored values as texts to compare, with every digit the file holds: a real number in its
// shortest exact form with at least 2 decimals (2 → "2.00", 2.009804 → "2.009804", binary
// noise such as 2.0098039215686274 shows as it stands), NULL as "-".
inline QString stored_text(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("-");
    if (v.typeId() != QMetaType::Double)
        return v.toString();
    QString s = QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    const int point = s.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(s.size()) - point - 1;
    if (point < 0)
        s += QLatin1Char('.');
    for (int i = decimals; i < 2; ++i)
        s += QLatin1Char('0');
    return s;
}

// Rows of a query, columns joined by "/".
inline QStringList stored_rows(const QVector<QVariantList> &rows) { return testkit::joined_rows(rows, stored_text); }
