#pragma once

#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>
#include <QVariantList>
#include <QVector>

// A tree view whose items carry a small state picture in front of their item picture.
// A click on the state picture switches the item's state (with the parent and sibling rules
// of of_selectitem) and leaves the current item where it was; a click elsewhere acts as in
// a plain tree. The space key switches the current item the same way, for keyboard users.
//
// Items are reached by handle: the nodes are numbered 1, 2, 3 … in the order they are
// inserted, and a handle stays valid while the tree lives (items are never removed one by
// one). -1 means "no such item".
//
// States, as indexes into the list of state pictures: 0 none; 1 check, cleared; 2 check,
// set; 3 choice, cleared; 4 choice, set (at most one set choice among siblings). An item is
// "selected" in the of_* functions' sense when its state is 2 or 4.
class u_tv : public QTreeWidget {
    Q_OBJECT

public:
    enum Navigation { RootTreeItem = 0, NextTreeItem = 1, PreviousTreeItem = 2,
                      ParentTreeItem = 3, ChildTreeItem = 4 };

    // The fields of an item, as read and written by handle.
    struct TreeItem {
        QString label;
        QVariant data;
        int picture_index = 0;            // 1-based into the item pictures; 0 none
        int selected_picture_index = 0;   // shown while the item is the current one
        int state_picture_index = 0;
        bool children = false;            // read only: whether the item has children
    };

    explicit u_tv(QWidget *parent = nullptr);   // constructor

    // Picture lists by picture name (state_pictures.h): the item pictures and the state
    // pictures (the first for state 1, the second for state 2 …).
    void set_picture_names(const QStringList &names);
    void set_state_picture_names(const QStringList &names);
    QStringList state_picture_names() const { return m_state_names; }

    // Inserts an item as the last child of `parent` (0: as the last root-level item).
    // Returns its handle, or -1 when the parent does not exist.
    long insert_item_last(long parent, const TreeItem &item);
    // 1, or -1 when there is no such item.
    int get_item(long handle, TreeItem &item) const;
    int set_item(long handle, const TreeItem &item);
    // From `handle` (0 for RootTreeItem) to the item the code names; -1 when none.
    long find_item(Navigation code, long handle) const;
    // Makes the item the current (highlighted) one. 1 or -1.
    int select_item(long handle);
    long current_handle() const;
    int item_count() const { return int(m_nodes.size()); }

    QTreeWidgetItem *tree_item(long handle) const;
    long handle_of(const QTreeWidgetItem *item) const;
    int state_of(long handle) const;   // -1 when the item cannot be read
    // Where the item's state picture stands, in viewport coordinates (empty when hidden).
    QRect state_icon_rect(long handle) const;

    // --- events ----------------------------------------------------------------------------
    // Hit test at every move of the pointer: remembers whether the pointer is on an item's
    // state picture; over no item the flag keeps its value.
    virtual void mousemove(const QPoint &viewport_pos);
    // 1 refuses the change of the current item (while the pointer is on a state picture).
    virtual int selectionchanging(long oldhandle, long newhandle);
    // A click on an item: switches its state when the click hit its state picture.
    virtual int clicked(long handle);

    // --- functions ---------------------------------------------------------------------------
    bool of_isselected(long al_handle) const;
    // Sets (ab_switch true) or clears the item; 1 when its state changed, else 0.
    int of_selectitem(long al_handle, bool ab_switch);
    // Over the direct children of al_root; the forms without it over every root-level item.
    int of_selectall(long al_root);
    int of_selectall();
    int of_deselectall(long al_root);
    int of_deselectall();
    int of_getselecteditems(long al_root, QVariantList &aa_data) const;
    int of_getselecteditems(QVariantList &aa_data) const;
    int of_getselecteditems(long al_root, QList<long> &al_handles) const;
    int of_getselecteditems(QList<long> &al_handles) const;
    int of_getselecteditems(long al_root, QStringList &as_strings) const;
    int of_getselecteditems(QStringList &as_strings) const;

    bool ib_stateclick = false;

    static constexpr int state_width = 18;   // room for a state picture before the item picture

    QPixmap state_picture(int state) const;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool on_state_icon(const QPoint &viewport_pos, long *handle) const;
    void apply(QTreeWidgetItem *it, const TreeItem &item);
    template <class Visit>
    int walk_children(long al_root, Visit visit) const;
    template <class Visit>
    int walk_roots(Visit visit) const;

    QVector<QTreeWidgetItem *> m_nodes;
    QVector<QPixmap> m_pictures;
    QVector<QPixmap> m_states;
    QStringList m_state_names;
    long m_pressed = -1;   // the item whose state picture the button went down on
};
