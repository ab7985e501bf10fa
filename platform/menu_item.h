#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// A menu and its items as the windows see them: a tree of items, each with a caption,
// a visibility in the menu and, independently of it, a toolbar button. The menu object
// itself is the root item. Rendering to a menu bar and a toolbar is MenuView's work;
// this model holds no widgets, so menus can also be created and walked without a window
// (the rights window builds its tree from such an instance).
class MenuItem : public QObject {
    Q_OBJECT

public:
    // `class_name` is the item's own name (`m_ywbl`, `m_2`, `m_com1`); within one menu
    // every item has a different one, and stored rights are keyed by it.
    explicit MenuItem(const QString &class_name, MenuItem *parent_menu = nullptr);
    ~MenuItem() override;

    QString class_name() const { return m_class; }
    MenuItem *parent_menu() const { return m_parent; }
    MenuItem *root();

    // The children in menu order (the `item` list).
    const QList<MenuItem *> &items() const { return m_items; }
    // Creates a child at the end of the list.
    MenuItem *add(const QString &class_name, const QString &text = {});

    // The item with that class name in this item's subtree (itself included), or null.
    MenuItem *find(const QString &class_name);
    // Every item of the subtree, depth first, each before its children.
    QList<MenuItem *> walk();

    QString text() const { return m_text; }
    bool visible() const { return m_visible; }
    QString microhelp() const { return m_microhelp; }
    QString toolbaritemname() const { return m_tb_name; }
    QString toolbaritemdownname() const { return m_tb_down; }
    QString toolbaritemtext() const { return m_tb_text; }
    bool toolbaritemvisible() const { return m_tb_visible; }
    int toolbaritemorder() const { return m_tb_order; }
    int toolbaritemspace() const { return m_tb_space; }
    // Free text of the item's own, empty unless set; nothing shows it.
    QString tag() const { return m_tag; }
    // A caption of "-" makes a separator line.
    bool is_separator() const { return m_text == QLatin1String("-"); }
    // The button shows while the item has a picture and its toolbar visibility is on,
    // whatever the item's own visibility or its menu's.
    bool has_toolbar_button() const { return !m_tb_name.isEmpty() && m_tb_visible; }

    void set_text(const QString &v);
    void set_visible(bool v);
    void set_microhelp(const QString &v);
    void set_toolbaritemname(const QString &v);
    void set_toolbaritemdownname(const QString &v);
    void set_toolbaritemtext(const QString &v);
    void set_toolbaritemvisible(bool v);
    void set_toolbaritemorder(int v);
    void set_toolbaritemspace(int v);
    void set_tag(const QString &v) { m_tag = v; }

    // The item's clicked event: what choosing it in the menu or clicking its button does.
    // An item without one does nothing.
    void set_clicked(std::function<void()> action) { m_clicked = std::move(action); }
    bool has_clicked() const { return bool(m_clicked); }
    void clicked();

signals:
    // Emitted by the root for any change below it: a caption or menu visibility
    // (menu_changed) or a toolbar property (toolbar_changed).
    void menu_changed(MenuItem *item);
    void toolbar_changed(MenuItem *item);

private:
    void notify_menu();
    void notify_toolbar();

    QString m_class;
    MenuItem *m_parent = nullptr;
    QList<MenuItem *> m_items;
    QString m_text;
    bool m_visible = true;
    QString m_microhelp;
    QString m_tb_name;
    QString m_tb_down;
    QString m_tb_text;
    bool m_tb_visible = true;
    int m_tb_order = 0;
    int m_tb_space = 0;
    QString m_tag;
    std::function<void()> m_clicked;
};

// Menu classes are created by name (the rights window makes its own "m_menu"), so code
// that needs a menu does not include the folder that defines it.
using MenuFactory = std::function<std::unique_ptr<MenuItem>()>;
void register_menu_class(const QString &class_name, MenuFactory factory);
// A new instance of the named menu class, or null when no such class is registered.
std::unique_ptr<MenuItem> create_menu(const QString &class_name);
