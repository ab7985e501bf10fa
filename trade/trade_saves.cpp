/*
 * Runs the trade sheets' list saves on ListSave: write_list adds optional checks and follow-up
 * statements and tells the user of a refusal or failure, while update_with hands the database's
 * reason back to its caller.
 */
#include "trade_saves.h"

#include "dialog_service.h"
#include "list_save.h"

void warn_save_failed(const QString &why)
{
    message_box(QStringLiteral("警告"), save_failure_text(why));
}

bool write_list(ListControl *list, const std::function<QString(Transaction &)> &check,
                const std::function<bool(Transaction &)> &after,
                const std::function<QString(Transaction &)> &check_written)
{
    // Both texts are copied out so the save ends at the block's close, before any message box
    // opens.
    QString refusal, why;
    {
        ListSave save(list);
        save.check = check;
        save.after_update = after;
        save.check_written = check_written;
        if (save.write())
            return true;
        refusal = save.refusal();
        why = save.reason();
        save.rollback();
    }
    if (!refusal.isEmpty())
        message_box(QStringLiteral("提示"), refusal);
    else
        warn_save_failed(why);
    return false;
}

bool update_with(ListControl *list, const std::function<bool()> &more, QString *why)
{
    ListSave save(list);
    save.after_update = [&more](Transaction &) { return more(); };
    if (save.write())
        return true;
    *why = save.reason();
    save.rollback();
    return false;
}
