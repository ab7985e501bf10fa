#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class ListStore;
class MenuItem;

// One row of a user's menu rights: the class name of the item it grants or refuses and
// its `useable` text, NULL kept as a null QVariant.
struct MenuRight {
    QVariant item_class;
    QVariant useable;
};

// The rows of a store holding the list object `dw_output`, in its row order.
QVector<MenuRight> menu_rights_of(const ListStore &ds_menu);

// The rights walk: decides `visible` of `amenu` and of every item below it by the first
// row for the item's class name: hidden without a row, or when `useable` is "no" (exactly),
// NULL, empty or blanks; shown otherwise. Each item is decided by its own row alone.
// An item hidden this way also loses its toolbar button, so the toolbar does not open
// what the menu hides; the command menu's items, which no right concerns, keep theirs.
void set_user_menu(MenuItem *amenu, const QVector<MenuRight> &rows);

// The help menu with 帮助, its first separator and 关于, shown to every user.
void show_help_menu(MenuItem *menu);

// For the built-in user "sys": the rights menu with its two items and the help menu's
// second separator. Other user numbers change nothing.
void show_rights_menu_for(MenuItem *menu, const QString &zybh);
