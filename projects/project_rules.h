#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class Transaction;

// The rules of the project window that need no widget: the project number, the removal of
// rows left without their project or contract, and the material cost of a contract.

// The number of a project added on `today`: "yyyyMM" followed by one more than the highest
// sequence number of that month among `numbers` (every number the database and the list
// hold, saved or not), written with at least two digits ("01", "09", "10", "100"). A number
// belongs to the month when, blanks removed, it is "yyyyMM" followed only by digits; the
// bare "yyyyMM" counts as sequence 0. The first project of an empty list, when the month
// has no number yet, gets "yyyyMM" alone.
QString next_project_number(const QDate &today, const QStringList &numbers, bool list_was_empty);

// Every project number the database holds (blanks kept; NULLs left out).
QStringList saved_project_numbers(Transaction &t);

// The number a new project is stored with, asked inside the save's unit of work: `number`
// itself while the database does not hold it; when another copy of the program stored it
// meanwhile and it is a number of this month, the next free one of the month (`in_list`:
// the numbers the list holds as well); any other number as typed, for the database to refuse.
QString confirmed_project_number(Transaction &t, const QString &number, const QDate &today,
                                 const QStringList &in_list);

class ListStore;
// Inside a save's unit of work: the refusal for the list's first changed row whose project
// (and contract, from `xybh_column`) the database no longer holds, another copy of the program
// having deleted it; empty when every changed row still has its parent. A parent the user
// has typed and not saved yet (`unsaved` holds it) is no refusal: the window lets its rows
// be written before it.
QString missing_project(Transaction &t, const ListStore *rows, const ListStore *unsaved);
QString missing_contract(Transaction &t, const ListStore *rows, const QString &xybh_column,
                         const ListStore *unsaved);

// After the projects were saved: contracts and budget items whose project is gone, then
// every row hung on a contract that is gone. After the contracts were saved: only the
// second part. Rows whose own project or contract number is NULL are left alone; receipts,
// payments, issued and returned material are never touched. Each statement is checked:
// false with the transaction's SQLErrText at the first that fails (the caller's unit of
// work then rolls back).
bool delete_orphans_of_projects(Transaction &t);
bool delete_orphans_of_contracts(Transaction &t);

// Sum of quantity × unit price of the material issued to one contract; 0 when none.
double material_cost(Transaction &t, const QString &xmbh, const QString &xybh);
// The cost page's label: after a contract click, and its text after a project click.
QString material_cost_text(double cost);
QString material_cost_text_none();
