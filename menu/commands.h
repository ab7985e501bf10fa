#pragma once

class ListStore;
class MenuItem;
class QMainWindow;
class QObject;
class QWidget;

// The commands behind the toolbar's buttons, each on the target it is given. The buttons
// pass the global command target; a target that is gone or was never set is null, and
// a command then does nothing to any list.

// 删除: asks first; only yes goes on to the list's own `user_shanchu`.
void command_delete(QObject *target);
// 修改: makes the list editable, gives it the focus, then triggers `user_xiugai`.
void command_modify(QWidget *target);
// 打印 (direct): the list's own print.
void command_print_directly(QWidget *target);
// 导出数据: the save dialog, then the workbook export of the list's rows.
void command_export(QWidget *target);
// 关闭窗口: closes the frame's active sheet, or the frame when no sheet is open or the
// active sheet is the background picture window.
void command_close_window(QMainWindow *frame);
// The rows behind a command target; null when it has none.
ListStore *command_store_of(QWidget *target);

// Appends the hidden command menu 控制命令 with its 19 items to the frame menu.
void add_command_menu(MenuItem *menu);
