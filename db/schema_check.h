#pragma once

#include <QString>

// The look at the database file before the program writes anything to it: whose file it
// is, whether it is whole, and whether the program knows its version.
enum class FileVerdict {
    NotThere,   // missing or not to be opened at all: the connection says why
    Current,    // this program's file, of the present schema
    Older,      // this program's file of an earlier build: the start-up upgrades and stamps it
    InUse,      // another program holds it; `why` has the database's words
    Refused,    // not to be opened: `why` says why, in Chinese
};

enum class Refusal {
    None,
    Foreign,        // another program's file
    Empty,          // zero bytes
    NotADatabase,   // not an SQLite file, or its header is damaged
    Damaged,        // the integrity check found faults
    Unfinished,     // a write of another program was cut off and waits in its journal
    Newer,          // made by a newer version of this program
    Unrecognised,   // holds what no build of this program made: another program's or a newer version's
    DiskError,      // the file could not be read
};

struct FileCheck {
    FileVerdict verdict = FileVerdict::NotThere;
    Refusal refusal = Refusal::None;
    QString why;
};

// Looks at `path` as SQLite would open it (committed work still in its -wal counts) through a
// read-only connection, and leaves the file and everything beside it as it found them: no
// journal is written and no -wal or -shm is made; it holds SQLite's shared lock on the file
// while it reads, and a read that another program's save may have changed underneath is
// made again. Runs the integrity check (quick check) on a file it takes for this program's own.
FileCheck check_database_file(const QString &path);
