#pragma once

#include "transaction.h"

class ListControl;

// One save of a list's changes, as a unit of work of its own, nested in whatever action runs
// it: a failure undoes this save's statements only, never other work of the connection.
// The list's row statuses are reset only once the COMMIT has succeeded, so a save that
// failed, at any step, leaves the rows and their changed state for the next attempt.
class ListSave {
public:
    explicit ListSave(ListControl *list);
    ListSave(const ListSave &) = delete;
    ListSave &operator=(const ListSave &) = delete;

    // Update (taking the pending edit) and COMMIT. True when the changes are saved.
    bool write();
    // Undoes what this save wrote; for after a failed write.
    void rollback();

private:
    ListControl *m_list;
    Transaction &m_t;
    UnitOfWork m_work;
};

// The connection the list is bound to (sqlca when it is bound to none).
Transaction &list_transaction(ListControl *list);
