#pragma once

#include <QString>

#include <functional>

class ListControl;
class Transaction;

// The saves the trade sheets share, on ListSave; their lists are bound to sqlca.

// The warning of a failed save: the fixed sentence and, on a line of its own, `why`.
void warn_save_failed(const QString &why);

// Writes the list's changes, then `after`'s statements, in a unit of work of their own; a
// failure is undone and warned of once that unit has ended. A non-empty answer of `check`,
// asked in that unit before anything is written, or of `check_written`, asked once all is
// written, refuses the save with that text under "提示" and nothing stays.
bool write_list(ListControl *list, const std::function<QString(Transaction &)> &check = {},
                const std::function<bool(Transaction &)> &after = {},
                const std::function<QString(Transaction &)> &check_written = {});

// The list's changes (when it has any), then `more`, in one unit of work; on success the list
// forgets its changes. On false nothing stays and `why` holds the database's reason (empty
// when it gave none).
bool update_with(ListControl *list, const std::function<bool()> &more, QString *why);
