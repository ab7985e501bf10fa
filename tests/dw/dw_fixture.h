#pragma once

#include "sqlite_fixture.h"
#include "transaction.h"

#include <QTemporaryDir>
#include <QTest>

// A fresh SQLite file with the tables the test lists read: `item` (a counter id, a unique
// code, a date kept as ISO text) and the pick list `kind`.
struct DwDatabase {
    QTemporaryDir dir;
    Transaction sqlca;
    int serial = 0;

    bool open()
    {
        return open_fresh_sqlite(
            sqlca, dir.filePath(QStringLiteral("t%1.db").arg(++serial)), {
            "CREATE TABLE item (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL UNIQUE,"
            " name TEXT, qty INTEGER, price REAL, rq TEXT, kind TEXT)",
            "CREATE TABLE kind (kind_code TEXT PRIMARY KEY, kind_name TEXT)",
            "INSERT INTO item (code, name, qty, price, rq, kind) VALUES"
            " ('A', '甲', 1, 1.5, '2026-12-01', '01'),"
            " ('B', '乙', 2, 2.5, '2026-12-15', '02'),"
            " ('C', NULL, 3, 3.25, '2026-12-31', NULL)",
            "INSERT INTO kind VALUES ('01', '材料'), ('02', '人工')",
        });
    }

    // The table as text, one "id|code|name|qty|price|rq" line per row, NULL as "-".
    QStringList rows(const QString &sql = QStringLiteral(
                         "SELECT id, code, name, qty, price, rq FROM item ORDER BY id"))
    {
        QVector<QVariantList> out;
        sqlca.exec(sql, {}, &out);
        QStringList lines;
        for (const QVariantList &r : out) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << (v.isNull() ? QStringLiteral("-") : v.toString());
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }
};
