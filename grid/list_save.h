#pragma once

#include "transaction.h"

#include <functional>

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

    // A changed decimal value that its column cannot hold (list_amount_refusal) refuses the
    // save first, as refusal() and reason() alike.
    // Asked inside the unit of work before the list's statements run, so what it reads
    // cannot change before the COMMIT (another copy of the program may share the file):
    // a non-empty answer refuses the save with that text.
    std::function<QString(Transaction &)> check;
    // Further statements of the same save, run after the list's and committed with them.
    std::function<bool(Transaction &)> after_update;
    // Asked after those statements, still inside the unit of work, for what only the written
    // rows can tell (a sum of amounts beyond its column): a non-empty answer refuses the save
    // as check does, and nothing of it stays.
    std::function<QString(Transaction &)> check_written;

    // Update (taking the pending edit) and COMMIT. True when the changes are saved.
    bool write();
    // Undoes what this save wrote; for after a failed write.
    void rollback();

    // After a failed write: the check's refusal, or empty when the database failed.
    QString refusal() const { return m_refusal; }
    // After a failed write: the database's own reason, when it gave one.
    QString reason() const { return m_reason; }

private:
    bool failed();

    ListControl *m_list;
    Transaction &m_t;
    UnitOfWork m_work;
    QString m_refusal;
    QString m_reason;
};

// The connection the list is bound to (sqlca when it is bound to none).
Transaction &list_transaction(ListControl *list);

// "存储失败! ,请检查输入的关键数据是否正确", and `reason` on a second line when there is one;
// where the reason is a locked, read-only or full database file (`db_file`, sqlca's when
// empty) or a row another copy changed or deleted, "存储失败! " and that cause come first.
QString save_failure_text(const QString &reason, const QString &db_file = QString());

// A save button's whole work: the list's changes with `check` (asked only when there are
// changes), `after` and `check_written` (always) in one unit of work, then a box once that
// unit has ended: a refusal under "提示", a failure under "警告", "成功保存" when rows were
// saved. The pending edit must have been taken. True when the unit committed.
bool save_list_and_say(ListControl *list, const std::function<QString(Transaction &)> &check,
                       const std::function<bool(Transaction &)> &after,
                       const std::function<QString(Transaction &)> &check_written = {});
