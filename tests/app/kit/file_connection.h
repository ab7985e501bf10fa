#pragma once

// A test's own connection, without session or window, each time on a new database file in a
// temporary directory.

#include "new_database.h"
#include "transaction.h"

#include <QStringList>
#include <QTemporaryDir>

namespace testkit {

// Rows as texts: columns joined by "/", each cell as `cell` writes it.
template <class Cell>
QStringList joined_rows(const QVector<QVariantList> &rows, Cell cell)
{
    QStringList out;
    for (const QVariantList &r : rows) {
        QStringList cells;
        for (const QVariant &v : r)
            cells << cell(v);
        out << cells.join(QLatin1Char('/'));
    }
    return out;
}

// Rows as texts: columns joined by "/", "-" for null; a real number with `places` decimals
// when given.
inline QStringList row_texts(const QVector<QVariantList> &rows, int places = -1)
{
    return joined_rows(rows, [places](const QVariant &v) {
        return v.isNull() ? QStringLiteral("-")
               : places >= 0 && v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', places)
                                                                : v.toString();
    });
}

struct FileConnection {
    QTemporaryDir dir;
    Transaction t;
    int count = 0;

    // A new database file, connected, with `seed` run on it; false at the first refusal.
    bool open(const QStringList &seed)
    {
        const QString path = dir.filePath(QStringLiteral("f%1.db").arg(++count));
        if (!create_database(path) || !t.connect(path))
            return false;
        for (const QString &sql : seed)
            if (!t.exec(sql))
                return false;
        return true;
    }

    // The rows of a query, columns joined by "/", "-" for null; a real number with `places`
    // decimals when given.
    QStringList rows(const QString &sql, int places = -1)
    {
        QVector<QVariantList> got;
        return t.exec(sql, {}, &got) ? row_texts(got, places) : QStringList();
    }
};

} // namespace testkit
