#pragma once

#include "transaction.h"

#include <QFile>
#include <initializer_list>

// Makes `path` a new, empty SQLite file, connects `trans` to it and runs the `setup`
// statements in order. False at the first step that fails.
inline bool open_fresh_sqlite(Transaction &trans, const QString &path,
                              std::initializer_list<const char *> setup)
{
    trans.disconnect();
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.close();
    if (!trans.connect(path))
        return false;
    for (const char *sql : setup)
        if (!trans.exec(QString::fromUtf8(sql)))
            return false;
    return true;
}
