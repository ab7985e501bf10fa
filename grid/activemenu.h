#pragma once

#include <QString>

class QWidget;

// The command buttons of the frame's toolbar, switched per sheet.
//
// `menu` holds two-digit codes (01 添加, 02 删除, 03 存储, 04 刷新, 05 打印, 07 Excel, 08 排序,
// 09 计算, 10 上一步, 11 下一步, 12 更改, 14 打印): the n-th code shows its button at toolbar
// order 19 + n, so the buttons stand in the order of the string; a code that names no button
// still uses up its place. A non-empty string also shows the two group markers. `dw` becomes
// the command target g_datawindow. Only toolbar buttons change, never menu entries.
void activemenu(const QString &menu, QWidget *dw);

// Hides every command button and both markers (help and close stay). Does nothing while the
// frame has no menu; g_datawindow keeps its value.
void closebutton();
