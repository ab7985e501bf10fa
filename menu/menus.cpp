#include "menus.h"

#include "m_main.h"
#include "m_menu.h"
#include "menu_item.h"
#include "window_registry.h"

#include <QMainWindow>

QMainWindow *menu_frame() { return qobject_cast<QMainWindow *>(window_ref(QStringLiteral("w_main"))); }

void open_menu_sheet(const QString &window_class, int arrange)
{
    QMainWindow *frame = menu_frame();
    if (!frame || !window_registered(window_class))
        return;
    open_sheet(window_class, frame, arrange);
}

void register_menus()
{
    // The list objects of this folder live in its resources; a static library needs them
    // pulled in by hand.
    Q_INIT_RESOURCE(menu);
    register_menu_class(QStringLiteral("m_main"), [] { return create_m_main(open_menu_sheet); });
    register_menu_class(QStringLiteral("m_menu"), [] { return create_m_menu(open_menu_sheet); });
}
