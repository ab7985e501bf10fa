/*
 * Holds what the sheets with their own buttons share: picking the row to delete, saving the list
 * through a ListSave unit of work with a refusal check, and closing the sheet.
 */
#include "sheet_buttons.h"

#include "inventory_controls.h"
#include "list_save.h"

#include <QMdiSubWindow>

int row_to_delete(InventoryList *list)
{
    const int row = list->get_row();
    // An empty list returns 0 without a box, before the current row is looked at.
    if (list->row_count() <= 0)
        return 0;
    if (row <= 0) {
        message_box(QStringLiteral("提示信息"), QStringLiteral("请选择将要删除的数据行!"),
                    MsgIcon::Information);
        return 0;
    }
    return row;
}

bool save_sheet_list(InventoryList *list, const std::function<QString()> &refusal,
                     MsgIcon refusal_icon)
{
    if (list->accept_text() != 1)
        return false;
    // With nothing modified or deleted, the save counts as done and no unit of work is opened.
    if (list->modified_count() <= 0 && list->deleted_count() <= 0)
        return true;
    QString refused, reason;
    {
        // The refusal is asked inside the save's unit of work, so what it read still holds
        // at the COMMIT; the unit ends before any box opens.
        ListSave save(list);
        // The lambda holds `refusal` by reference. This is valid because `save` lives only inside
        // this block.
        save.check = [&refusal](Transaction &) { return refusal(); };
        if (save.write())
            return true;
        // The rollback and both texts are taken while `save` still exists. The boxes below open
        // only after it is gone.
        save.rollback();
        refused = save.refusal();
        reason = save.reason();
    }
    // A refusal text takes precedence over the write's failure reason.
    if (!refused.isEmpty())
        message_box(QStringLiteral("提示"), refused, refusal_icon);
    else
        message_box(QStringLiteral("警告"), save_failure_text(reason), MsgIcon::Information);
    return false;
}

void close_sheet(QWidget *sheet)
{
    // A sheet shown in a workspace frame is closed through that frame, so no empty frame is left
    // behind.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(sheet->parentWidget()))
        frame->close();
    else
        sheet->close();
}
