#pragma once

#include <QString>

class Transaction;

// Brings a database made by an earlier version of the program up to the present schema,
// in one unit of work, on a connection that can write: every table the program uses that
// the file lacks is created with its indexes, and every index that is missing or differs
// from its definition is made anew. A unique index over rows that already repeat its
// columns is left as it is (project numbers held twice are the user's to mend; the
// project window still never stores a new duplicate). A file that lacks nothing is not
// written. False, with the reason in `why`, when a statement failed; nothing is changed
// then.
bool upgrade_schema(Transaction &t, QString *why = nullptr);

// True when project numbers are unique in the file's schema.
bool project_numbers_unique(Transaction &t);
