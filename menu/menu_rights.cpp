/*
 * Applies a user's menu rights to a menu tree. `menu_rights_of` copies the store's rows.
 * `set_user_menu` then decides every item's visibility from them. `show_help_menu` and
 * `show_rights_menu_for` switch chosen items back on, so they must run after the walk, or the walk
 * hides those items again.
 */
#include "menu_rights.h"

#include "dw/list_store.h"
#include "menu_item.h"

namespace {

bool right_allows(const QVariant &useable)
{
    if (useable.isNull())
        return false;
    const QString value = useable.toString();
    if (value.trimmed().isEmpty())
        return false;
    // The comparison is exact and case-sensitive: "No" or " no" allows the item.
    return value != QLatin1String("no");
}

void walk(MenuItem *item, const QVector<MenuRight> &rows, bool rights_exempt)
{
    bool shown = false;
    for (const MenuRight &row : rows) {
        // The `break` makes the first matching row decide; later rows for the same class are
        // ignored.
        if (!row.item_class.isNull() && row.item_class.toString() == item->class_name()) {
            shown = right_allows(row.useable);
            break;
        }
    }
    item->set_visible(shown);
    if (!shown && !rights_exempt)
        item->set_toolbaritemvisible(false);

    // Once `m_command` is reached, every item below it keeps its toolbar button, whatever its
    // rights.
    const bool exempt = rights_exempt || item->class_name() == QLatin1String("m_command");
    for (MenuItem *child : item->items())
        walk(child, rows, exempt);
}

void show(MenuItem *menu, const char *name)
{
    if (MenuItem *item = menu->find(QString::fromLatin1(name)))
        item->set_visible(true);
}

} // namespace

QVector<MenuRight> menu_rights_of(const ListStore &ds_menu)
{
    QVector<MenuRight> rows;
    const int n = ds_menu.row_count();
    rows.reserve(n);
    // The store numbers rows from 1 to `row_count()`.
    for (int row = 1; row <= n; ++row)
        rows.append({ds_menu.get_item(row, QStringLiteral("item_class")),
                     ds_menu.get_item(row, QStringLiteral("useable"))});
    return rows;
}

void set_user_menu(MenuItem *amenu, const QVector<MenuRight> &rows)
{
    if (amenu)
        walk(amenu, rows, amenu->class_name() == QLatin1String("m_command"));
}

void show_help_menu(MenuItem *menu)
{
    if (!menu)
        return;
    for (const char *name : {"m_about", "m_bz", "m_-1", "m_about1"})
        show(menu, name);
}

void show_rights_menu_for(MenuItem *menu, const QString &zybh)
{
    if (!menu || zybh.isNull() || zybh != QLatin1String("sys"))
        return;
    for (const char *name : {"m_xtwh", "m_zhgl", "m_qxgl", "m_-"})
        show(menu, name);
}
