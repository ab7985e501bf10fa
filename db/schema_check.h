#pragma once

#include <QString>

// True when `path` is a readable SQLite database that lacks this system's tables, with
// the reason in `why`. A missing or unreadable file is not judged here: the connection
// reports those itself. The file is only read.
bool is_foreign_database(const QString &path, QString *why = nullptr);
