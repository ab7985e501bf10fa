/*
 * Switches the frame's toolbar command buttons for a sheet. activemenu first hides every coded
 * button, then shows those whose two-digit codes appear in the menu string, at rising orders, and
 * sets the command target. closebutton hides buttons 1 to 14 and the two markers.
 */
#include "activemenu.h"

#include "globals.h"
#include "menu_item.h"

#include <QWidget>

namespace {

// The command items a code can name; m_com6 and m_com13 have no code.
const int coded_items[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14};

// Every lookup gives null while the frame has no menu, and set_button ignores null, so callers
// need no check of their own.
MenuItem *item(const QString &name) { return m_main ? m_main->find(name) : nullptr; }

MenuItem *command_item(int number)
{
    return item(QStringLiteral("m_com") + QString::number(number));
}

void set_button(MenuItem *i, bool shown)
{
    if (i)
        i->set_toolbaritemvisible(shown);
}

bool is_coded(int number)
{
    for (int n : coded_items)
        if (n == number)
            return true;
    return false;
}

} // namespace

void activemenu(const QString &menu, QWidget *dw)
{
    for (int n : coded_items)
        set_button(command_item(n), false);
    if (!menu.isEmpty()) {
        set_button(item(QStringLiteral("m_gl1")), true);
        set_button(item(QStringLiteral("m_gl2")), true);
    }
    // Order rises with every pair, used or not: "0199" gives 01 order 20, and 99 uses up 21.
    long order = 20;
    for (int at = 0; at < menu.size(); at += 2, ++order) {
        // A code that does not read as a number names no button.
        bool ok = false;
        const int code = menu.mid(at, 2).toInt(&ok, 10);
        if (!ok || !is_coded(code))
            continue;
        if (MenuItem *i = command_item(code)) {
            i->set_toolbaritemvisible(true);
            i->set_toolbaritemorder(int(order));
        }
    }
    g_datawindow = dw;
}

void closebutton()
{
    if (!m_main)
        return;
    // Unlike activemenu, this also hides m_com6 and m_com13.
    for (int n = 1; n <= 14; ++n)
        set_button(command_item(n), false);
    set_button(item(QStringLiteral("m_gl1")), false);
    set_button(item(QStringLiteral("m_gl2")), false);
}
