#pragma once

#include <QString>

// Small services the accounting windows share.

// Runs the activate event of the frame's active sheet again, so its command buttons come
// back after a window above it hid them on closing.
void reactivate_active_sheet();

// What 万能查询 narrows on a list whose SELECT groups: the grouped SELECT as a table of its
// own, so conditions (on its sums too) go into an outer SELECT … WHERE.
QString outer_select(const QString &select);
