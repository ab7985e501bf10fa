#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Transaction;

// Brings this program's database file up to the present schema and marks it with the
// program's application id and schema version, in one unit of work, on a connection that
// can write: every table the file lacks is created with its indexes, every index it lacks is
// made, and an index that still stands in a form an earlier build gave it is made anew. An
// index the program does not know is left as it is. A UNIQUE index over rows that already
// repeat its columns is not made, and nothing in its place (project numbers held twice are
// the user's to mend; the project window still never stores a new duplicate): `held_back`,
// when given, receives a sentence in Chinese for each, naming the repeated values. A file
// that lacks nothing else and carries the mark is not written. Meant for a file
// check_database_file() took for the program's own: a file marked by another program or by a
// newer version is not touched. False, with the reason in `why`, when it was not done;
// nothing is changed then.
bool upgrade_schema(Transaction &t, QString *why = nullptr, QStringList *held_back = nullptr);

// True when project numbers are unique in the file's schema.
bool project_numbers_unique(Transaction &t);

// Tests stand between two statements of the upgrade (to end the program there): called after
// each statement with the count done and the count in all. Null for none.
using UpgradeStepHook = std::function<void(int done, int total)>;
void set_upgrade_step_hook(UpgradeStepHook hook);
