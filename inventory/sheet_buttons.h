#pragma once

#include "dialog_service.h"

#include <QString>

#include <functional>

class InventoryList;
class QWidget;

// What the sheets kept with their own buttons (no command toolbar) share.

// The current row for 删除/拆除, or 0: nothing in an empty list, and a box asking for a row
// when none is current.
int row_to_delete(InventoryList *list);

// The save of 保存操作: the typed text taken in, then, when anything changed, one unit of
// work that asks `refusal()` first (a refusal shown in a box "提示" with `refusal_icon`,
// nothing written) and writes the changes; a failed write is rolled back and shown with the
// database's reason. True when committed or when there was nothing to save.
bool save_sheet_list(InventoryList *list, const std::function<QString()> &refusal,
                     MsgIcon refusal_icon);

// 退出: closes the sheet's frame in the workspace, or the sheet alone.
void close_sheet(QWidget *sheet);
