/*
 * Renders a MenuItem tree as a menu bar of drop-downs and a toolbar of buttons, and keeps both in
 * step through the root's two signals. Each item maps to one menu action and, with a toolbar
 * button, to a separate toolbar action plus an optional gap action; triggering either kind closes
 * open drop-downs and then runs the item's clicked event. A change to an item the bar has not seen
 * rebuilds the whole bar, other menu changes update one entry, and each toolbar change recomputes
 * the toolbar while reusing existing actions.
 */
#include "menu_view.h"

#include "menu_item.h"
#include "pictures.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidgetAction>
#include <algorithm>

namespace {

// The gap before a toolbar button: a fixed width with a sunken line in its middle.
class ToolbarGap : public QWidgetAction {
public:
    // Qt calls createWidget for each toolbar the action is added to; the width is fixed at
    // construction, so a changed spacing needs a new action.
    ToolbarGap(int width, QObject *parent) : QWidgetAction(parent), m_width(width) {}

protected:
    QWidget *createWidget(QWidget *parent) override
    {
        auto *holder = new QWidget(parent);
        holder->setFixedWidth(m_width);
        auto *layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 2, 0, 2);
        auto *line = new QFrame(holder);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->addWidget(line, 0, Qt::AlignHCenter);
        return holder;
    }

private:
    int m_width;
};

// The menu item's own visibility decides what is shown: Qt would otherwise drop a separator
// that ends a menu (the help menu's second one for the system manager).
void show_every_separator(QMenu *menu)
{
    menu->setSeparatorsCollapsible(false);
}

// A click or Enter closes the drop-downs before the entry acts; an entry triggered another
// way (a screen reader's or a test tool's press) would leave them open over the sheet it
// opens, taking the next click. Closes every open drop-down that holds `action`, with the
// drop-downs it hangs from.
void close_drop_downs(QAction *action)
{
    // Climbs from each menu holding the action through its parent widgets while they are open
    // menus; the menu bar is not a QMenu, so the climb stops there.
    for (QObject *o : action->associatedObjects())
        for (auto *m = qobject_cast<QMenu *>(o); m && m->isVisible();
             m = qobject_cast<QMenu *>(m->parentWidget()))
            m->hide();
}

} // namespace

void MenuPopup::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    // Records the action Qt is styling before the standard styling runs.
    m_styled = const_cast<QAction *>(action);
    QMenu::initStyleOption(option, action);
}

// A spacing of 3 gives a 24 pixel gap.
int MenuView::gap_unit_px() { return 8; }

MenuView::MenuView(MenuItem *menu, QMenuBar *bar, QToolBar *toolbar, QObject *parent)
    : QObject(parent), m_menu(menu), m_bar(bar), m_toolbar(toolbar)
{
    // Without a menu the view connects to nothing and builds nothing.
    if (!m_menu)
        return;
    connect(m_menu, &MenuItem::menu_changed, this, &MenuView::on_menu_changed);
    connect(m_menu, &MenuItem::toolbar_changed, this, &MenuView::on_toolbar_changed);
    if (m_bar) {
        m_bar->setContextMenuPolicy(Qt::PreventContextMenu);
        build_menu_bar();
    }
    if (m_toolbar) {
        // The frame's toolbar stays where it is: no dragging, no floating, and no
        // context menu through which it could be hidden.
        m_toolbar->setMovable(false);
        m_toolbar->setFloatable(false);
        m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
        m_toolbar->toggleViewAction()->setEnabled(false);
        m_toolbar->toggleViewAction()->setVisible(false);
        rebuild_toolbar();
    }
}

MenuView::~MenuView()
{
    // Only the toolbar actions this view made are taken off; key returns null for any other
    // action.
    if (m_toolbar)
        for (QAction *a : m_toolbar->actions())
            if (m_tb_actions.key(a) || m_gap_actions.key(a))
                m_toolbar->removeAction(a);
    if (m_bar) {
        for (QAction *a : m_bar->actions())
            m_bar->removeAction(a);
    }
    // QPointer skips drop-downs Qt already deleted with their parent, and deleting null does
    // nothing.
    for (const QPointer<QMenu> &m : std::as_const(m_menus))
        delete m.data();
}

QAction *MenuView::make_menu_action(MenuItem *item, QObject *owner)
{
    auto *action = new QAction(owner);
    // If the item is gone when the action fires, the drop-downs still close but nothing else runs.
    QPointer<MenuItem> guard(item);
    connect(action, &QAction::triggered, this, [guard, action] {
        close_drop_downs(action);
        if (guard)
            guard->clicked();
    });
    return action;
}

void MenuView::build_menu_bar()
{
    for (QAction *a : m_bar->actions())
        m_bar->removeAction(a);
    // Only bar entries parented to this view are deleted here; entries inside drop-downs are owned
    // by their menu and go with it below.
    for (QAction *a : std::as_const(m_menu_actions))
        if (a->parent() == this)
            delete a;   // entries chosen directly on the bar
    for (const QPointer<QMenu> &m : std::as_const(m_menus))
        delete m.data();
    m_menus.clear();
    m_menu_actions.clear();
    for (MenuItem *top : m_menu->items()) {
        QAction *entry = nullptr;
        if (!top->items().isEmpty()) {
            auto *drop = new MenuPopup(m_bar);
            show_every_separator(drop);
            m_menus << drop;
            add_entries(drop, top);
            entry = drop->menuAction();
        } else {
            entry = make_menu_action(top, this);
        }
        m_menu_actions.insert(top, entry);
        m_bar->addAction(entry);
        update_menu_entry(top);
    }
}

void MenuView::add_entries(QMenu *menu, MenuItem *parent)
{
    for (MenuItem *child : parent->items()) {
        QAction *entry = nullptr;
        if (!child->items().isEmpty()) {
            // Parented to the enclosing menu, so it is deleted with the top drop-down and needs no
            // place in m_menus.
            auto *sub = new MenuPopup(menu);
            menu->addMenu(sub);
            show_every_separator(sub);
            add_entries(sub, child);
            entry = sub->menuAction();
        } else {
            entry = make_menu_action(child, menu);
            menu->addAction(entry);
        }
        m_menu_actions.insert(child, entry);
        update_menu_entry(child);
    }
}

void MenuView::update_menu_entry(MenuItem *item)
{
    QAction *a = m_menu_actions.value(item);
    if (!a)
        return;
    a->setSeparator(item->is_separator());
    // A separator keeps whatever text its action had; only its status tip and visibility follow
    // the item.
    if (!item->is_separator())
        a->setText(item->text());
    a->setStatusTip(item->microhelp());
    a->setVisible(item->visible());
}

QAction *MenuView::toolbar_action_for(MenuItem *item)
{
    QAction *a = m_tb_actions.value(item);
    if (!a) {
        a = make_menu_action(item, this);
        m_tb_actions.insert(item, a);
        // The button and its gap are deleted when the item is, so no toolbar action outlives its
        // item.
        connect(item, &QObject::destroyed, this, [this, item] {
            delete m_tb_actions.take(item);
            delete m_gap_actions.take(item);
        });
        update_toolbar_action(item);
    }
    return a;
}

void MenuView::update_toolbar_action(MenuItem *item)
{
    QAction *a = m_tb_actions.value(item);
    if (!a)
        return;
    a->setIcon(picture_icon(item->toolbaritemname()));
    // An empty toolbar text falls back to the caption, and an empty microhelp leaves the tooltip
    // as that label.
    const QString label = item->toolbaritemtext().isEmpty() ? item->text() : item->toolbaritemtext();
    a->setText(label);
    a->setIconText(label);
    a->setToolTip(item->microhelp().isEmpty() ? label : item->microhelp());
    a->setStatusTip(item->microhelp());
}

QList<MenuItem *> MenuView::toolbar_items() const
{
    QList<MenuItem *> shown;
    if (!m_menu)
        return shown;
    for (MenuItem *item : m_menu->walk())
        if (item->has_toolbar_button())
            shown << item;
    // Stable, so equal orders keep walk order: A (order 0), B (2), C (0) give A, C, B.
    std::stable_sort(shown.begin(), shown.end(), [](MenuItem *a, MenuItem *b) {
        return a->toolbaritemorder() < b->toolbaritemorder();
    });
    return shown;
}

void MenuView::rebuild_toolbar()
{
    if (!m_toolbar)
        return;
    QList<QAction *> want;
    for (MenuItem *item : toolbar_items()) {
        if (item->toolbaritemspace() > 0) {
            QAction *gap = m_gap_actions.value(item);
            const int width = item->toolbaritemspace() * gap_unit_px();
            // The width is stored on the action, so an unchanged spacing reuses the gap and its
            // widget.
            if (!gap || gap->property("gap_width").toInt() != width) {
                if (gap) {
                    m_toolbar->removeAction(gap);
                    delete gap;
                }
                gap = new ToolbarGap(width, this);
                gap->setProperty("gap_width", width);
                m_gap_actions.insert(item, gap);
            }
            want << gap;
        }
        want << toolbar_action_for(item);
    }
    // Move only what changed, so that switching a few buttons keeps the others' widgets.
    for (QAction *a : m_toolbar->actions())
        if (!want.contains(a))
            m_toolbar->removeAction(a);
    // Each wrong slot gets the wanted action inserted before its current holder, and insertAction
    // moves an action already present: with [A, B] and want [B, A], step 0 puts B before A and
    // step 1 already matches.
    for (int i = 0; i < want.size(); ++i) {
        const QList<QAction *> have = m_toolbar->actions();
        if (i < have.size() && have.at(i) == want.at(i))
            continue;
        m_toolbar->insertAction(i < have.size() ? have.at(i) : nullptr, want.at(i));
    }
}

void MenuView::on_menu_changed(MenuItem *item)
{
    if (!m_bar)
        return;
    // The root has no entry of its own, so its changes fall to update_menu_entry, which ignores
    // it.
    if (!m_menu_actions.contains(item) && item != m_menu) {
        build_menu_bar();   // an item added after the menu was shown
        return;
    }
    update_menu_entry(item);
}

void MenuView::on_toolbar_changed(MenuItem *item)
{
    // For an item without a button yet this does nothing; rebuild_toolbar then creates and fills
    // the action.
    update_toolbar_action(item);
    rebuild_toolbar();
}
