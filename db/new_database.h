#pragma once

#include <QString>

// Creates a new database file at `path` with every table, marked with the program's
// application id and schema version. Refuses a path where a file exists already; on failure
// nothing is left behind and `error` says why.
bool create_database(const QString &path, QString *error = nullptr);
