#include "f_savemodify_data.h"

#include "db_failure.h"
#include "dialog_service.h"
#include "dw/list_control.h"
#include "list_save.h"
#include "u_datawindow.h"

int f_savemodify_data(ListControl *p_dw)
{
    if (!p_dw)
        return 0;
    p_dw->accept_text();
    if (p_dw->deleted_count() <= 0 && p_dw->modified_count() <= 0)
        return 0;
    const int li_ret = message_box(QStringLiteral("注意"), QStringLiteral("数据已经被修改，是否存盘？"),
                                   MsgIcon::Question, MsgButtons::YesNoCancel);
    switch (li_ret) {
    case 1: {
        QString refusal, reason;
        {
            ListSave save(p_dw);
            // The list's own check refuses here as it does at its save button.
            if (auto *dw = qobject_cast<u_datawindow *>(p_dw))
                save.check = dw->save_check;
            if (save.write())
                return 0;
            // Here the rollback comes before the message.
            save.rollback();
            refusal = save.refusal();
            reason = save.reason().trimmed();
        }
        if (!refusal.isEmpty()) {
            message_box(QStringLiteral("提示"), refusal);
            return 1;
        }
        // A locked or full file, or a row another copy changed, is named first: it is not
        // wrong data. Otherwise the database's reason stands on a second line.
        const QString file = list_transaction(p_dw).path();
        if (db_failure_kind(reason, file) != DbFailure::Other)
            message_box(QStringLiteral("出错"), QStringLiteral("存盘时出错！") + explain_db_error(reason, file));
        else
            message_box(QStringLiteral("出错"), QStringLiteral("存盘时出错！请检查数据的正确性.")
                                                   + (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason));
        return 1;
    }
    case 3:
        return 1;
    default:
        return 0;
    }
}
