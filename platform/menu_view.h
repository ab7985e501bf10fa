#pragma once

#include <QHash>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>

class MenuItem;
class QAction;
class QMenuBar;
class QToolBar;

// A drop-down menu of the menu bar. It remembers the entry whose look it last asked for,
// so that a style set on it can tell which entry it is measuring or drawing (the menu
// asks for an entry's look right before it measures or draws that entry).
class MenuPopup : public QMenu {
    Q_OBJECT

public:
    using QMenu::QMenu;
    QAction *styled_action() const { return m_styled; }

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;

private:
    mutable QPointer<QAction> m_styled;
};

// Shows a MenuItem tree as a window's menu bar and as its one toolbar, and keeps both in
// step with the items' properties.
//
// Menu bar: the root's children from left to right; a child with items of its own drops
// down a menu, a child without items is chosen directly on the bar. An item's `visible`
// decides whether its entry shows; the root's own flag plays no part.
//
// Drop-downs are MenuPopups, at every depth.
//
// Toolbar: one button per item that has a picture and whose toolbar visibility is on,
// whatever the item's menu visibility, ordered by toolbaritemorder (menu order among
// equals), with a gap before a button whose toolbaritemspace is above 0. The toolbar is
// rebuilt whenever those properties change. The user can neither move, float nor hide it.
class MenuView : public QObject {
    Q_OBJECT

public:
    // `bar` or `toolbar` may be null when the window shows only one of them.
    MenuView(MenuItem *menu, QMenuBar *bar, QToolBar *toolbar, QObject *parent = nullptr);
    ~MenuView() override;

    // The items whose buttons the toolbar shows, in their order.
    QList<MenuItem *> toolbar_items() const;
    // The entry of an item in the menu bar or its drop-down, and its toolbar button.
    QAction *menu_action(MenuItem *item) const { return m_menu_actions.value(item); }
    QAction *toolbar_action(MenuItem *item) const { return m_tb_actions.value(item); }
    // Width in pixels of one unit of toolbaritemspace.
    static int gap_unit_px();

private:
    void build_menu_bar();
    void add_entries(QMenu *menu, MenuItem *parent);
    QAction *make_menu_action(MenuItem *item, QObject *owner);
    void update_menu_entry(MenuItem *item);
    QAction *toolbar_action_for(MenuItem *item);
    void update_toolbar_action(MenuItem *item);
    void rebuild_toolbar();
    void on_menu_changed(MenuItem *item);
    void on_toolbar_changed(MenuItem *item);

    QPointer<MenuItem> m_menu;
    QPointer<QMenuBar> m_bar;
    QPointer<QToolBar> m_toolbar;
    QHash<MenuItem *, QAction *> m_menu_actions;
    QList<QPointer<QMenu>> m_menus;   // drop-downs; they go with the menu bar
    QHash<MenuItem *, QAction *> m_tb_actions;
    QHash<MenuItem *, QAction *> m_gap_actions;
};
