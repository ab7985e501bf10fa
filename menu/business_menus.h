#pragma once

#include <QString>
#include <functional>

class MenuItem;

// What choosing an item that opens a window does: open the window class as a sheet of the
// frame with the item's arrange value.
using SheetOpener = std::function<void(const QString &window_class, int arrange)>;

// Appends the six business menus (项目管理, 物料管理, 企业流水, 查询, 统计, 权限管理) with
// their twenty-eight items to `menu`. The frame menu and the rights template carry them
// under the same class names, captions and places, because stored rights are keyed by
// class name; building both from this one table keeps them so.
void add_business_menus(MenuItem *menu, const SheetOpener &open);
