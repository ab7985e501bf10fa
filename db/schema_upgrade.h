#pragma once

#include <QString>

class Transaction;

// Brings a database made by an earlier version of the program up to the present schema,
// in one unit of work, on a connection that can write. Today: project numbers become
// unique, unless the file already holds a number twice (those rows are the user's to
// mend; the project window still never stores a new duplicate). False, with the reason in
// `why`, when a statement failed; nothing is changed then.
bool upgrade_schema(Transaction &t, QString *why = nullptr);

// True when project numbers are unique in the file's schema.
bool project_numbers_unique(Transaction &t);
