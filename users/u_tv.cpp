/*
 * Keeps a tree of items reached by handle, where m_nodes[h - 1] is the item with handle h. Each
 * item's fields live in its own data roles, and apply and get_item copy a TreeItem in and out of
 * them. StateDelegate reads the state role at paint time and draws the state picture in an
 * 18-pixel strip before the item picture. mousemove's hit test sets ib_stateclick. A press on a
 * state picture is then swallowed, so the current item stays, and the release over the same item
 * calls clicked, which switches the state through of_selectitem.
 */
#include "u_tv.h"

#include "state_pictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Roles follow on from Qt::UserRole, so they never collide with Qt's own roles such as the text or
// the icon.
enum Role { DataRole = Qt::UserRole, StateRole, HandleRole, PictureRole, SelectedPictureRole };

// Paints the state picture in a strip before the item picture and the label.
class StateDelegate : public QStyledItemDelegate {
public:
    explicit StateDelegate(u_tv *tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The picture is looked up from the state role at every paint, so changing the state
        // pictures or an item's state needs only a repaint.
        const QPixmap pm = m_tree->state_picture(index.data(StateRole).toInt());
        const QRect r = option.rect;
        if (!pm.isNull())
            p->drawPixmap(r.left() + 1, r.top() + (r.height() - pm.height()) / 2, pm);
        QStyleOptionViewItem rest = option;
        // The base painter gets the rectangle minus the state strip, so the item picture and the
        // label start after it.
        rest.rect.setLeft(r.left() + u_tv::state_width);
        QStyledItemDelegate::paint(p, rest, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.rwidth() += u_tv::state_width;
        // Rows are at least 18 high, room for a 16-pixel state picture with a pixel above and
        // below.
        s.setHeight(qMax(s.height(), 18));
        return s;
    }

private:
    u_tv *m_tree;
};

QVector<QPixmap> load_pictures(const QStringList &names)
{
    QVector<QPixmap> out;
    for (const QString &n : names)
        out.append(tree_picture(n));
    return out;
}

} // namespace

u_tv::u_tv(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    setItemDelegate(new StateDelegate(this));
    setIconSize(QSize(16, 16));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(10);
    setFont(f);
    // Defaults, so a tree that never sets its own lists still shows the item picture and both
    // check boxes.
    set_picture_names({QStringLiteral("Menu5!")});
    set_state_picture_names({QStringLiteral("yes.bmp"), QStringLiteral("no.bmp")});
}

void u_tv::set_picture_names(const QStringList &names)
{
    m_pictures = load_pictures(names);
    // Each existing item is read back and applied again, so its icon is rebuilt from the new list;
    // items whose index is now beyond the list lose that picture.
    for (QTreeWidgetItem *it : qAsConst(m_nodes)) {
        TreeItem item;
        get_item(handle_of(it), item);
        apply(it, item);
    }
}

void u_tv::set_state_picture_names(const QStringList &names)
{
    m_state_names = names;
    m_states = load_pictures(names);
    // The viewport is only repainted because state pictures are not stored in the items; the
    // delegate fetches them when painting.
    viewport()->update();
}

QPixmap u_tv::state_picture(int state) const
{
    // 1-based: state 1 takes the first picture. State 0, a negative state or one past the list
    // gives a null pixmap, so nothing is drawn and the strip is not clickable.
    return state >= 1 && state <= m_states.size() ? m_states[state - 1] : QPixmap();
}

// --- items ----------------------------------------------------------------------------------

QTreeWidgetItem *u_tv::tree_item(long handle) const
{
    // Handle h sits at index h - 1; 0, negatives and handles past the count give null.
    return handle >= 1 && handle <= m_nodes.size() ? m_nodes[int(handle - 1)] : nullptr;
}

long u_tv::handle_of(const QTreeWidgetItem *item) const
{
    // Read from the item's own handle role, so a null item gives -1 just as an unknown handle
    // does.
    return item ? item->data(0, HandleRole).toLongLong() : -1;
}

void u_tv::apply(QTreeWidgetItem *it, const TreeItem &item)
{
    it->setText(0, item.label);
    it->setData(0, DataRole, item.data);
    // The state is stored as given, even when no picture exists for it.
    it->setData(0, StateRole, item.state_picture_index);
    // Screen readers hear the state the picture shows.
    const int st = item.state_picture_index;
    it->setData(0, Qt::AccessibleDescriptionRole,
                st == 2 || st == 4 ? QStringLiteral("已选中")
                : st == 1 || st == 3 ? QStringLiteral("未选中") : QString());
    it->setData(0, PictureRole, item.picture_index);
    it->setData(0, SelectedPictureRole, item.selected_picture_index);
    QIcon icon;
    // Picture indexes are 1-based like state indexes. 0 or an index past the list yields a null
    // pixmap, which leaves that mode out of the icon.
    auto pic = [this](int i) { return i >= 1 && i <= m_pictures.size() ? m_pictures[i - 1] : QPixmap(); };
    if (!pic(item.picture_index).isNull())
        icon.addPixmap(pic(item.picture_index), QIcon::Normal);
    if (!pic(item.selected_picture_index).isNull())
        icon.addPixmap(pic(item.selected_picture_index), QIcon::Selected);
    it->setIcon(0, icon);
}

long u_tv::insert_item_last(long parent, const TreeItem &item)
{
    QTreeWidgetItem *under = nullptr;
    if (parent != 0) {
        under = tree_item(parent);
        // An unknown parent creates nothing and uses up no handle.
        if (!under)
            return -1;
    }
    auto *it = new QTreeWidgetItem;
    // Handles are the count plus one, taken before appending: with three nodes the new item gets
    // 4, which is also its index plus one in m_nodes.
    const long handle = long(m_nodes.size()) + 1;
    it->setData(0, HandleRole, qlonglong(handle));
    apply(it, item);
    if (under)
        under->addChild(it);
    else
        addTopLevelItem(it);
    m_nodes.append(it);
    return handle;
}

int u_tv::get_item(long handle, TreeItem &item) const
{
    const QTreeWidgetItem *it = tree_item(handle);
    if (!it)
        return -1;
    item.label = it->text(0);
    item.data = it->data(0, DataRole);
    item.state_picture_index = it->data(0, StateRole).toInt();
    item.picture_index = it->data(0, PictureRole).toInt();
    item.selected_picture_index = it->data(0, SelectedPictureRole).toInt();
    // Whether children exist is read from the tree at each call; set_item ignores this field.
    item.children = it->childCount() > 0;
    return 1;
}

int u_tv::set_item(long handle, const TreeItem &item)
{
    QTreeWidgetItem *it = tree_item(handle);
    if (!it)
        return -1;
    apply(it, item);
    return 1;
}

int u_tv::state_of(long handle) const
{
    const QTreeWidgetItem *it = tree_item(handle);
    return it ? it->data(0, StateRole).toInt() : -1;
}

long u_tv::find_item(Navigation code, long handle) const
{
    if (code == RootTreeItem)
        return topLevelItemCount() > 0 ? handle_of(topLevelItem(0)) : -1;
    const QTreeWidgetItem *it = tree_item(handle);
    if (!it)
        return -1;
    QTreeWidgetItem *parent = it->parent();
    auto sibling = [&](int delta) -> long {
        // The item's position is looked up among its parent's children, or among the root-level
        // items when it has no parent. Stepping past either end gives -1: the first child with
        // delta -1 has j = -1.
        const int i = parent ? parent->indexOfChild(const_cast<QTreeWidgetItem *>(it))
                             : indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(it));
        const int j = i + delta;
        const int n = parent ? parent->childCount() : topLevelItemCount();
        if (j < 0 || j >= n)
            return -1;
        return handle_of(parent ? parent->child(j) : topLevelItem(j));
    };
    switch (code) {
    case NextTreeItem: return sibling(1);
    case PreviousTreeItem: return sibling(-1);
    case ParentTreeItem: return parent ? handle_of(parent) : -1;
    // Only the first child; the rest are reached through NextTreeItem from it.
    case ChildTreeItem: return it->childCount() > 0 ? handle_of(it->child(0)) : -1;
    case RootTreeItem: break;
    }
    return -1;
}

int u_tv::select_item(long handle)
{
    QTreeWidgetItem *it = tree_item(handle);
    if (!it)
        return -1;
    setCurrentItem(it);
    return 1;
}

long u_tv::current_handle() const
{
    return currentItem() ? handle_of(currentItem()) : -1;
}

QRect u_tv::state_icon_rect(long handle) const
{
    QTreeWidgetItem *it = tree_item(handle);
    if (!it || state_picture(state_of(handle)).isNull())
        return {};
    const QRect r = visualItemRect(it);
    // A collapsed-away or scrolled-out item has an invalid rectangle here, and an empty one is
    // returned.
    if (!r.isValid())
        return {};
    // Assumes a 16 × 16 picture, centred as the delegate centres it.
    return QRect(r.left() + 1, r.top() + (r.height() - 16) / 2, 16, 16);
}

// --- events -------------------------------------------------------------------------------

bool u_tv::on_state_icon(const QPoint &pos, long *handle) const
{
    QTreeWidgetItem *it = itemAt(pos);
    *handle = handle_of(it);
    if (!it)
        return false;
    const QRect r = visualItemRect(it);
    // A hit needs both the strip, x in [left, left + 18), and a state picture for the item's
    // state; items with state 0 never report a hit.
    return pos.x() >= r.left() && pos.x() < r.left() + state_width
           && !state_picture(it->data(0, StateRole).toInt()).isNull();
}

void u_tv::mousemove(const QPoint &pos)
{
    long handle = -1;
    const bool on_icon = on_state_icon(pos, &handle);
    // Over empty space the flag keeps its last value; over an item it becomes whether the pointer
    // is on the state picture.
    if (handle > 0)
        ib_stateclick = on_icon;
}

int u_tv::selectionchanging(long, long newhandle)
{
    // 1 only for a real item while the last hit test found the state picture.
    return newhandle > 0 && ib_stateclick ? 1 : 0;
}

int u_tv::clicked(long handle)
{
    if (!ib_stateclick)
        return 0;
    // Switches in both directions: a cleared item is set and a set one is cleared, with
    // of_selectitem's rules for parents and siblings.
    return of_selectitem(handle, !of_isselected(handle));
}

void u_tv::mouseMoveEvent(QMouseEvent *event)
{
    mousemove(event->position().toPoint());
    QTreeWidget::mouseMoveEvent(event);
}

void u_tv::mousePressEvent(QMouseEvent *event)
{
    // The pointer came here on its way to the press, so the hit test is current.
    const QPoint pos = event->position().toPoint();
    // The hit test runs again here, so ib_stateclick reflects the press point even without a move
    // event since the last one.
    mousemove(pos);
    m_pressed = -1;
    const long handle = handle_of(itemAt(pos));
    if (event->button() == Qt::LeftButton && handle > 0
        && selectionchanging(current_handle(), handle) == 1) {
        // The press is kept from the base class, so the current item does not change and the item
        // does not expand; only the release decides the click.
        m_pressed = handle;
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void u_tv::mouseReleaseEvent(QMouseEvent *event)
{
    const long pressed = m_pressed;
    m_pressed = -1;
    if (pressed > 0 && event->button() == Qt::LeftButton) {
        // The state switches only when the button comes up over the item it went down on;
        // releasing elsewhere cancels silently, and the base class still does not see the release.
        if (handle_of(itemAt(event->position().toPoint())) == pressed)
            clicked(pressed);
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void u_tv::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second click on a state picture switches it again; it neither expands the
    // item nor makes it current.
    long handle = -1;
    if (event->button() == Qt::LeftButton && on_state_icon(event->position().toPoint(), &handle)) {
        // The second press of a double click arrives as this event instead of a press. Recording
        // the item here lets the release that follows switch the state again.
        ib_stateclick = true;
        m_pressed = handle;
        event->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

void u_tv::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        const long h = current_handle();
        // Space is taken even with no current item, so the base class never sees a plain space.
        if (h > 0)
            of_selectitem(h, !of_isselected(h));
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// --- functions ----------------------------------------------------------------------------

bool u_tv::of_isselected(long al_handle) const
{
    const int s = state_of(al_handle);
    // Both set states count: the check (2) and the choice (4). -1 for an unknown handle counts as
    // not selected.
    return s == 2 || s == 4;
}

int u_tv::of_selectitem(long al_handle, bool ab_switch)
{
    TreeItem item;
    if (al_handle <= 0 || get_item(al_handle, item) != 1)
        return 0;
    const int state = item.state_picture_index;
    if (ab_switch) {
        // Setting a check also sets its direct parent to state 2, whatever the parent's state was;
        // grandparents are not touched.
        if (state == 1) {
            item.state_picture_index = 2;
            set_item(al_handle, item);
            const long parent = find_item(ParentTreeItem, al_handle);
            TreeItem p;
            if (parent > 0 && get_item(parent, p) == 1) {
                p.state_picture_index = 2;
                set_item(parent, p);
            }
            return 1;
        }
        if (state == 3) {
            item.state_picture_index = 4;
            set_item(al_handle, item);
            // Setting a choice clears every other set choice among its siblings, walking both ways
            // from the item, which keeps at most one set choice among them.
            for (Navigation dir : {PreviousTreeItem, NextTreeItem})
                for (long h = find_item(dir, al_handle); h > 0; h = find_item(dir, h)) {
                    TreeItem s;
                    if (get_item(h, s) == 1 && s.state_picture_index == 4) {
                        s.state_picture_index = 3;
                        set_item(h, s);
                    }
                }
            return 1;
        }
        return 0;
    }
    // Clearing changes only a set check (2 to 1); set choices, cleared items and state 0 return 0
    // unchanged.
    if (state == 2) {
        item.state_picture_index = 1;
        set_item(al_handle, item);
        return 1;
    }
    return 0;
}

template <class Visit>
int u_tv::walk_children(long al_root, Visit visit) const
{
    if (al_root <= 0)
        return 0;
    // Only the direct children of al_root are visited, in order; the result is always 0.
    for (long h = find_item(ChildTreeItem, al_root); h > 0; h = find_item(NextTreeItem, h))
        visit(h);
    return 0;
}

template <class Visit>
int u_tv::walk_roots(Visit visit) const
{
    long r = find_item(RootTreeItem, 0);
    if (r <= 0)
        return 0;
    for (; r > 0; r = find_item(NextTreeItem, r))
        visit(r);
    // 1 when at least one root-level item was visited, else 0.
    return 1;
}

int u_tv::of_selectall(long al_root)
{
    // Goes through of_selectitem, so each cleared child is set and, as a check, sets al_root to
    // state 2 as well.
    return walk_children(al_root, [this](long h) { of_selectitem(h, true); });
}

int u_tv::of_selectall()
{
    return walk_roots([this](long r) { of_selectall(r); });
}

int u_tv::of_deselectall(long al_root)
{
    return walk_children(al_root, [this](long h) {
        TreeItem item;
        // Only set checks are cleared; set choices are left as they are.
        if (get_item(h, item) == 1 && item.state_picture_index == 2) {
            item.state_picture_index = 1;
            set_item(h, item);
        }
    });
}

int u_tv::of_deselectall()
{
    return walk_roots([this](long r) { of_deselectall(r); });
}

int u_tv::of_getselecteditems(long al_root, QVariantList &aa_data) const
{
    return walk_children(al_root, [&](long h) {
        if (of_isselected(h))
            aa_data.append(tree_item(h)->data(0, DataRole));
    });
}

int u_tv::of_getselecteditems(QVariantList &aa_data) const
{
    return walk_roots([&](long r) { of_getselecteditems(r, aa_data); });
}

int u_tv::of_getselecteditems(long al_root, QList<long> &al_handles) const
{
    return walk_children(al_root, [&](long h) {
        if (of_isselected(h))
            al_handles.append(h);
    });
}

int u_tv::of_getselecteditems(QList<long> &al_handles) const
{
    return walk_roots([&](long r) { of_getselecteditems(r, al_handles); });
}

int u_tv::of_getselecteditems(long al_root, QStringList &as_strings) const
{
    return walk_children(al_root, [&](long h) {
        if (of_isselected(h))
            as_strings.append(tree_item(h)->text(0));
    });
}

int u_tv::of_getselecteditems(QStringList &as_strings) const
{
    return walk_roots([&](long r) { of_getselecteditems(r, as_strings); });
}
