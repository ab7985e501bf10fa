#pragma once

#include <QDate>
#include <QString>

// The condition the company receivables and payables queries append to their list's saved
// SELECT (which has no WHERE of its own): the name as a part of `gysmc`, the first and the
// last day of `sj`, each only when given. A name is trimmed and written as a literal with
// every ' doubled; % and _ in it still match as LIKE wildcards. A null date or 1900-01-01
// (an empty date field) sets no bound. Days compare as date(sj), so a value stored with a
// time of day still counts on its day and both bounds include their day. Without any
// condition the text is two blanks.
QString company_ledger_where(const QString &name, const QDate &from, const QDate &to);
