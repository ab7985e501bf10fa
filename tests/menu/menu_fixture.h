#pragma once

#include "m_main.h"
#include "menu_item.h"
#include "menu_view.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <memory>

// A frame window showing a fresh frame menu, the way the program shows it: a menu bar,
// one toolbar with labels, and an MDI area for sheets. Opening a sheet is recorded.
struct MenuFrame {
    QMainWindow window;
    QMdiArea *area = nullptr;
    QToolBar *toolbar = nullptr;
    std::unique_ptr<MenuItem> menu;
    std::unique_ptr<MenuView> view;
    QStringList opened;   // "w_gcgl/1"

    MenuFrame()
    {
        area = new QMdiArea(&window);
        window.setCentralWidget(area);
        toolbar = window.addToolBar(QStringLiteral("toolbar"));
        toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        menu = create_m_main([this](const QString &sheet, int arrange) {
            opened << sheet + QLatin1Char('/') + QString::number(arrange);
        });
        view = std::make_unique<MenuView>(menu.get(), window.menuBar(), toolbar);
        window.resize(1000, 600);
    }

    MenuItem *item(const char *name) { return menu->find(QString::fromLatin1(name)); }

    // The labels of the toolbar's buttons as the user sees them, left to right.
    QStringList button_labels() const
    {
        QStringList labels;
        for (QAction *a : toolbar->actions()) {
            auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(a));
            if (button && a->isVisible())
                labels << button->text();
        }
        return labels;
    }

    QToolButton *button_of(const char *name)
    {
        return qobject_cast<QToolButton *>(
            toolbar->widgetForAction(view->toolbar_action(item(name))));
    }

    // The menu-bar entries shown, left to right.
    QStringList bar_entries() const
    {
        QStringList shown;
        for (QAction *a : window.menuBar()->actions())
            if (a->isVisible())
                shown << a->text();
        return shown;
    }
};
