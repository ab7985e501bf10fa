#pragma once

#include "globals.h"
#include "sqlite_fixture.h"
#include "transaction.h"

#include <QTemporaryDir>
#include <QTest>

// A fresh SQLite file behind the program's connection `sqlca`, with the table of the test
// lists: `t_zy` (a counter id, a unique summary, a quantity, an amount, a date as ISO text
// and a kind that must name a row of `t_lx` when the transaction commits).
struct GridDatabase {
    QTemporaryDir dir;
    QString path;

    bool open()
    {
        path = dir.filePath(QStringLiteral("grid.db"));
        return open_fresh_sqlite(sqlca, path, {
            "CREATE TABLE t_lx (lx TEXT PRIMARY KEY)",
            "CREATE TABLE t_zy (id INTEGER PRIMARY KEY AUTOINCREMENT, zy TEXT NOT NULL UNIQUE,"
            " sl INTEGER, je REAL, rq TEXT,"
            " lx TEXT REFERENCES t_lx (lx) DEFERRABLE INITIALLY DEFERRED)",
            "INSERT INTO t_lx VALUES ('1'), ('2')",
            "INSERT INTO t_zy (zy, sl, je, rq, lx) VALUES"
            " ('乙', 2, 2.5, '2012-05-08', '2'),"
            " ('甲', 1, 1.5, '2012-05-07', '1'),"
            " ('丙', 3, NULL, NULL, NULL)",
        });
    }

    ~GridDatabase() { sqlca.disconnect(); }

    // The summaries stored in the file, read through a connection of its own, in id order.
    QStringList stored(const QString &column = QStringLiteral("zy")) const
    {
        Transaction other;
        if (!other.connect(path))
            return {QStringLiteral("(cannot open)")};
        QVector<QVariantList> rows;
        other.exec(QStringLiteral("SELECT %1 FROM t_zy ORDER BY id").arg(column), {}, &rows);
        QStringList out;
        for (const QVariantList &r : rows)
            out << (r.value(0).isNull() ? QStringLiteral("-") : r.value(0).toString());
        return out;
    }
};
