#pragma once

#include "new_database.h"

#include <QTemporaryDir>

// New database files with every table, each in a folder of its own below one temporary
// directory.
struct NewFiles {
    QTemporaryDir dir;
    int count = 0;

    // The new file's path; empty when it could not be made.
    QString make()
    {
        const QString path = dir.filePath(QStringLiteral("d%1/db/tuvo.db").arg(++count));
        return create_database(path) ? path : QString();
    }
};
