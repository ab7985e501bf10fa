/*
 * Builds a fixed menu model and binds it to a QMainWindow's menu bar through a MenuView, with the
 * painter set to style_officexp2 items over a style_bkamb background. The model mixes visible and
 * hidden items and a separator; it nests a sub-menu, and three items carry toolbar picture names
 * of different forms. The visibility flags are set before the view is built.
 */
#pragma once

#include "menu_item.h"
#include "menu_view.h"
#include "nvo_supermenu_class.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <memory>

// A window with a small menu: 文件 (新建, a hidden 打开, a separator, the sub-menu 导出 with
// 表格, and 退出\tAlt+X), 帮助 chosen on the bar, and the hidden drop-down 管理 (用户).
struct SmallMenu {
    QMainWindow window;
    std::unique_ptr<MenuItem> menu = std::make_unique<MenuItem>(QStringLiteral("m_small"));
    std::unique_ptr<MenuView> view;
    nvo_supermenu_class painter;

    SmallMenu()
    {
        MenuItem *file = menu->add(QStringLiteral("m_file"), u"文件"_qs);
        file->add(QStringLiteral("m_new"), u"新建"_qs)->set_toolbaritemname(QStringLiteral("Save!"));
        file->add(QStringLiteral("m_open"), u"打开"_qs)->set_visible(false);
        file->add(QStringLiteral("m_sep"), QStringLiteral("-"));
        MenuItem *exp = file->add(QStringLiteral("m_export"), u"导出"_qs);
        exp->add(QStringLiteral("m_sheet"), u"表格"_qs)->set_toolbaritemname(QStringLiteral(".\\sysbmp\\del.bmp"));
        file->add(QStringLiteral("m_quit"), u"退出\tAlt+X"_qs)->set_toolbaritemname(QStringLiteral("Nothing!"));
        menu->add(QStringLiteral("m_help"), u"帮助"_qs);
        MenuItem *admin = menu->add(QStringLiteral("m_admin"), u"管理"_qs);
        admin->add(QStringLiteral("m_users"), u"用户"_qs);
        admin->set_visible(false);
        // The view is created only after every item and flag exists.
        view = std::make_unique<MenuView>(menu.get(), window.menuBar(), nullptr);
        painter.menustyle = nvo_supermenu_class::style_officexp2;
        painter.menubkstyle = nvo_supermenu_class::style_bkamb;
    }

    // item finds a model node by class name; entry is the view's QAction for that node, and popup
    // is that action's drop-down.
    MenuItem *item(const char *name) { return menu->find(QString::fromLatin1(name)); }
    QAction *entry(const char *name) { return view->menu_action(item(name)); }
    QMenu *popup(const char *name) { return entry(name)->menu(); }
};
