#pragma once

#include "dialog_service.h"
#include "sqlite_fixture.h"
#include "transaction.h"

#include <QTemporaryDir>
#include <QTest>

// A fresh SQLite file with the tables the visual list tests show: `item` (a counter key,
// a code, a name, a quantity, a price, a date as ISO text, a kind from the pick list `kind`,
// a flag) and `kind`.
struct ViewDatabase {
    QTemporaryDir dir;
    Transaction sqlca;
    int serial = 0;

    // `rows` items: the first three are fixed, the rest "A004", "A005" … .
    bool open(int rows = 3)
    {
        const bool made = open_fresh_sqlite(
            sqlca, dir.filePath(QStringLiteral("v%1.db").arg(++serial)), {
            "CREATE TABLE item (id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL UNIQUE,"
            " name TEXT, qty INTEGER, price REAL, rq TEXT, kind TEXT, flag INTEGER)",
            "CREATE TABLE kind (kind_code TEXT PRIMARY KEY, kind_name TEXT)",
            "INSERT INTO kind VALUES ('01', '材料'), ('02', '人工')",
            "INSERT INTO item (code, name, qty, price, rq, kind, flag) VALUES"
            " ('A001', '甲', 1, 1.5, '2026-12-01', '01', 1),"
            " ('A002', '乙', 2, 2.5, '2026-12-15', '02', 0),"
            " ('A003', NULL, 3, 3.25, '2026-12-31', NULL, NULL)",
        });
        if (!made)
            return false;
        if (rows > 3
            && !sqlca.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                   " INSERT INTO item (code, name, qty, price, rq, kind, flag)"
                   " SELECT printf('A%03d', i), '物品' || i, i, 1.0, '2026-12-01', '01', 0 FROM n"),
                   {rows}))
            return false;
        return true;
    }

    QString value(const QString &sql)
    {
        QVariantList row;
        sqlca.select_into(sql, {}, row);
        return row.value(0).toString();
    }
};

// Records every message box and answers it with the first button.
struct MessageLog {
    QList<MessageBoxCall> calls;
    MessageLog()
    {
        set_message_box_responder([this](const MessageBoxCall &c) {
            calls.append(c);
            return 1;
        });
    }
    ~MessageLog() { set_message_box_responder(nullptr); }
};
