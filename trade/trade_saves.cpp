#include "trade_saves.h"

#include "dialog_service.h"
#include "dw/list_control.h"
#include "globals.h"
#include "list_save.h"
#include "transaction.h"

void warn_save_failed(const QString &why)
{
    message_box(QStringLiteral("警告"), QStringLiteral("存储失败! ,请检查输入的关键数据是否正确")
                                            + (why.isEmpty() ? QString() : QStringLiteral("\r\n") + why));
}

bool write_list(ListControl *list)
{
    ListSave save(list);
    if (save.write())
        return true;
    const QString why = sqlca.SQLErrText;
    save.rollback();
    warn_save_failed(why);
    return false;
}

bool update_with(ListControl *list, const std::function<bool()> &more, QString *why)
{
    const bool changed = list->modified_count() > 0 || list->deleted_count() > 0;
    bool ok;
    {
        UnitOfWork work(sqlca);
        ok = work.started();
        if (ok && changed)
            ok = list->update(true, false) == 1;
        if (ok)
            ok = more();
        if (!ok) {
            *why = sqlca.SQLErrText;
            work.fail();
        }
        const bool committed = work.finish();
        if (ok && !committed)
            *why = sqlca.SQLErrText;
        ok = ok && committed;
    }
    if (ok && changed)
        list->store()->reset_update();
    return ok;
}
