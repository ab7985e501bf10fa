#pragma once

#include <QString>

// The connection parameter text of `sqlca`. It names the data source, the default user,
// the database password and the database file below the current directory, exactly as
// the program has always composed it. Here the named file is reached as the SQLite file
// standing beside it: the same directory and name, suffix ".db".

// The parameter text for a current directory, used unchanged (no separator is added).
QString make_dbparm(const QString &current_dir);

// The SQLite file that a parameter text names; empty when it names none.
QString dbparm_database_file(const QString &dbparm);
