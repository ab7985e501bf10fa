#pragma once

#include <QString>
#include <functional>

// What went wrong with the database, told apart by the texts SQLite gives (fixed texts of
// its result codes), so that the user reads a Chinese sentence naming the cause and not the
// database's English words alone.
enum class DbFailure {
    Other,                // none of those below: the caller's own sentence stands alone
    InUse,                // another program holds the file's lock
    DiskFull,
    DiskError,
    ReadOnly,
    RowChangedElsewhere,  // an update or delete found its row changed or gone
    MissingTable,         // a table or column the program uses is not in the file
    NotADatabase,
    CannotOpen,
};

// The kind of failure a database text names. `db_file`, when given, lets an I/O error on a
// disk without room count as a full disk (SQLite says only "disk I/O error" when the shared
// memory file beside the database cannot grow).
DbFailure db_failure_kind(const QString &text, const QString &db_file = QString());
// The sentence for a kind; empty for Other.
QString db_failure_sentence(DbFailure kind);
// The sentence, then the database's text on a line of its own (the text alone where no
// sentence applies, and the sentence alone for a row changed elsewhere, whose text is ours).
QString explain_db_error(const QString &text, const QString &db_file = QString());

// The list engine's reason for an update that found no row by its key (and read values).
QString row_changed_elsewhere_text();

// Free bytes on the disk of a folder. Tests stand in for a full disk with a probe of their
// own (no small file system can be mounted there); a null function restores the real one.
using FreeSpaceProbe = std::function<qint64(const QString &folder)>;
void set_free_space_probe(FreeSpaceProbe probe);
