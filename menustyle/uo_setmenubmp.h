#pragma once

#include <QObject>
#include <QPixmap>
#include <QSize>

class MenuItem;
class QAction;
class QMainWindow;
class QWidget;

// Puts bitmap files beside menu items without drawing the items: every shown item whose
// `tag` names a bitmap file gets that picture, stretched to the size of the menu's check
// mark, in place of its check mark whether it is checked or not; the items of every
// submenu are treated the same way. The picture shows beside the entries of the
// drop-downs that keep the usual look. An entry the menu painter draws shows what the
// painter draws, and an entry of the menu bar shows its text alone, as a bar shows no
// check marks.
//
// The pictures stay with the entries until the menu is built anew; a tag that names no
// readable bitmap gives the entry back its usual check mark.
class uo_setmenubmp : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // `amenu`'s items as `mhandle` (a menu bar or a drop-down) shows them: one entry per
    // shown item, in order, so a hidden item takes no place and its submenu is not visited.
    void uf_setmenubmp(MenuItem *amenu, QWidget *mhandle);
    // The same for a window's menu bar and the menu `menuid` it shows.
    void uf_setmenu(QMainWindow *mwindow, MenuItem *menuid);

    // The picture given to an entry; null when it has none.
    static QPixmap item_bitmap(const QAction *entry);
    // The size of a check mark in `menu`, as its style gives it now.
    static QSize check_mark_size(const QWidget *menu);
};
