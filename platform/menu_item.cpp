/*
 * Keeps a tree of menu items in which each item lists its children and points to its parent; every
 * change to a caption, visibility or toolbar property is announced by the root's signals, so one
 * connection sees the whole tree. Setters emit only when the value really changes. A table of
 * factories keyed by name lets code build a menu class it does not include.
 */
#include "menu_item.h"

#include <QHash>

MenuItem::MenuItem(const QString &class_name, MenuItem *parent_menu)
    : QObject(parent_menu), m_class(class_name), m_parent(parent_menu)
{
    setObjectName(class_name);
    // The item is a QObject child too, but its own destructor deletes the children first, so
    // QObject finds none left to delete.
    if (m_parent)
        m_parent->m_items.append(this);
}

MenuItem::~MenuItem()
{
    // Children first, while this item's list still exists.
    const QList<MenuItem *> children = m_items;
    m_items.clear();
    for (MenuItem *child : children) {
        child->m_parent = nullptr;
        delete child;
    }
    if (m_parent)
        m_parent->m_items.removeOne(this);
}

MenuItem *MenuItem::root()
{
    MenuItem *r = this;
    while (r->m_parent)
        r = r->m_parent;
    return r;
}

MenuItem *MenuItem::add(const QString &class_name, const QString &text)
{
    auto *child = new MenuItem(class_name, this);
    child->m_text = text;
    // Notified after the text is set, so a view that has never seen this child builds it with its
    // caption.
    child->notify_menu();
    return child;
}

MenuItem *MenuItem::find(const QString &class_name)
{
    // A preorder search: the first match wins, this item before any of its children.
    if (m_class == class_name)
        return this;
    for (MenuItem *child : std::as_const(m_items))
        if (MenuItem *hit = child->find(class_name))
            return hit;
    return nullptr;
}

QList<MenuItem *> MenuItem::walk()
{
    QList<MenuItem *> out{this};
    for (MenuItem *child : std::as_const(m_items))
        out += child->walk();
    return out;
}

void MenuItem::notify_menu() { emit root()->menu_changed(this); }
void MenuItem::notify_toolbar() { emit root()->toolbar_changed(this); }

void MenuItem::set_text(const QString &v)
{
    if (m_text == v)
        return;
    m_text = v;
    notify_menu();
}

void MenuItem::set_visible(bool v)
{
    if (m_visible == v)
        return;
    m_visible = v;
    notify_menu();
}

void MenuItem::set_microhelp(const QString &v)
{
    if (m_microhelp == v)
        return;
    m_microhelp = v;
    notify_menu();
}

void MenuItem::set_toolbaritemname(const QString &v)
{
    if (m_tb_name == v)
        return;
    m_tb_name = v;
    notify_toolbar();
}

void MenuItem::set_toolbaritemdownname(const QString &v)
{
    if (m_tb_down == v)
        return;
    m_tb_down = v;
    notify_toolbar();
}

void MenuItem::set_toolbaritemtext(const QString &v)
{
    if (m_tb_text == v)
        return;
    m_tb_text = v;
    notify_toolbar();
}

void MenuItem::set_toolbaritemvisible(bool v)
{
    if (m_tb_visible == v)
        return;
    m_tb_visible = v;
    notify_toolbar();
}

void MenuItem::set_toolbaritemorder(int v)
{
    if (m_tb_order == v)
        return;
    m_tb_order = v;
    notify_toolbar();
}

void MenuItem::set_toolbaritemspace(int v)
{
    if (m_tb_space == v)
        return;
    m_tb_space = v;
    notify_toolbar();
}

void MenuItem::clicked()
{
    if (m_clicked)
        m_clicked();
}

namespace {
QHash<QString, MenuFactory> &menu_classes()
{
    // A function-local static, so a registration made while another file's statics are being
    // initialized still finds the table built.
    static QHash<QString, MenuFactory> classes;
    return classes;
}
}

void register_menu_class(const QString &class_name, MenuFactory factory)
{
    menu_classes().insert(class_name, std::move(factory));
}

std::unique_ptr<MenuItem> create_menu(const QString &class_name)
{
    const auto it = menu_classes().constFind(class_name);
    // A registered but empty factory counts as no class at all.
    if (it == menu_classes().constEnd() || !*it)
        return nullptr;
    return (*it)();
}
