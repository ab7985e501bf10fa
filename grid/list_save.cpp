#include "list_save.h"

#include "amounts.h"
#include "dw/list_control.h"
#include "db_failure.h"
#include "dialog_service.h"
#include "globals.h"

Transaction &list_transaction(ListControl *list)
{
    Transaction *t = list ? list->store()->trans_object() : nullptr;
    return t ? *t : sqlca;
}

QString save_failure_text(const QString &reason, const QString &db_file)
{
    // A locked or full file, or a row another copy changed, is said as such on the first
    // line: it is not wrong input.
    const QString file = db_file.isEmpty() ? sqlca.path() : db_file;
    if (db_failure_kind(reason, file) != DbFailure::Other)
        return QStringLiteral("存储失败! ") + explain_db_error(reason, file);
    QString text = QStringLiteral("存储失败! ,请检查输入的关键数据是否正确");
    if (!reason.trimmed().isEmpty())
        text += QLatin1Char('\n') + reason.trimmed();
    return text;
}

ListSave::ListSave(ListControl *list) : m_list(list), m_t(list_transaction(list)), m_work(m_t) {}

bool ListSave::failed()
{
    m_reason = m_t.SQLErrText;
    return false;
}

bool ListSave::write()
{
    m_refusal.clear();
    m_reason.clear();
    if (!m_list)
        return false;
    // An amount its column cannot hold is refused before anything is written; callers that
    // show only the reason show it too.
    m_refusal = list_amount_refusal(m_list->store());
    if (!m_refusal.isEmpty()) {
        m_reason = m_refusal;
        return false;
    }
    if (!m_work.started())
        return failed();
    if (check) {
        m_refusal = check(m_t);
        if (!m_refusal.isEmpty())
            return false;
    }
    if (m_list->update(true, false) != 1)
        return failed();
    if (after_update && !after_update(m_t))
        return failed();
    if (check_written) {
        m_refusal = check_written(m_t);
        if (!m_refusal.isEmpty())
            return false;
    }
    m_t.commit();
    if (m_t.SQLCode != 0)
        return failed();
    m_list->store()->reset_update();
    return true;
}

void ListSave::rollback()
{
    if (m_work.started())
        m_t.rollback();
}

bool save_list_and_say(ListControl *list, const std::function<QString(Transaction &)> &check,
                       const std::function<bool(Transaction &)> &after,
                       const std::function<QString(Transaction &)> &check_written)
{
    const bool changed = list->modified_count() > 0 || list->deleted_count() > 0;
    bool saved;
    QString refusal, reason;
    {
        // The unit of work ends before any box opens, so no lock is held while the user
        // reads it.
        ListSave save(list);
        if (changed)
            save.check = check;
        save.after_update = after;
        save.check_written = check_written;
        saved = save.write();
        if (!saved) {
            save.rollback();
            refusal = save.refusal();
            reason = save.reason();
        }
    }
    if (!refusal.isEmpty())
        message_box(QStringLiteral("提示"), refusal);
    else if (!saved)
        message_box(QStringLiteral("警告"), save_failure_text(reason, list_transaction(list).path()));
    else if (changed)
        message_box(QStringLiteral("提示"), QStringLiteral("成功保存"));
    return saved;
}
