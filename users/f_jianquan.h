#pragma once

#include <QString>

// The rights test: true when `user_menu` holds a row granting ("yes") the menu item whose
// class name is `p_menu_id` to the user number `p_user_id`. False for no such row, for a
// NULL argument and when the statement fails (no connection, no table).
bool f_jianquan(const QString &p_user_id, const QString &p_menu_id);
