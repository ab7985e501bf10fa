#include "w_temp.h"

#include "dw/list_control.h"
#include "menu_item.h"
#include "menu_view.h"
#include "pictures.h"
#include "units.h"
#include "window_util.h"

#include <QFile>
#include <QMenuBar>

namespace {

ListControl *make_list(QWidget *parent, const char *name, const char *dataobject, int x, int y,
                       int width, int height)
{
    auto *dw = new ListControl(parent);
    dw->setObjectName(QString::fromLatin1(name));
    dw->setWindowTitle(QStringLiteral("none"));
    // The list objects of the spreadsheet kit and of the accounting windows are named here
    // only; one that does not exist (yet) leaves its list without an object.
    const QString object = QString::fromLatin1(dataobject);
    if (QFile::exists(QStringLiteral(":/dw/") + object + QStringLiteral(".json")))
        dw->set_dataobject(object);
    place_units(dw, x, y, width, height);
    return dw;
}

} // namespace

w_temp::w_temp(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowIcon(picture_icon(QStringLiteral("AppIcon!")));

    m_menu = create_menu(QStringLiteral("m_menu"));
    if (m_menu)
        m_view = new MenuView(m_menu.get(), menuBar(), nullptr, this);

    auto *client = new QWidget(this);
    setCentralWidget(client);
    dw_12 = make_list(client, "dw_12", "d_dw2xls_systemformat", 434, 288, 233, 184);
    dw_11 = make_list(client, "dw_11", "d_dw2xls_rowheight", 2935, 80, 233, 184);
    dw_10 = make_list(client, "dw_10", "d_dw2xls_objects", 2647, 84, 233, 184);
    dw_9 = make_list(client, "dw_9", "d_dw2xls_mergecells", 2322, 88, 233, 184);
    dw_8 = make_list(client, "dw_8", "d_dw2xls_lineobjects", 2016, 88, 233, 184);
    dw_7 = make_list(client, "dw_7", "d_dw2xls_formatindex", 1728, 72, 233, 184);
    dw_6 = make_list(client, "dw_6", "d_dw2xls_bands", 1399, 68, 233, 184);
    dw_5 = make_list(client, "dw_5", "d_tj_xylb", 1065, 56, 233, 184);
    dw_4 = make_list(client, "dw_4", "d_tj_lsz_xybh", 754, 52, 233, 184);
    dw_3 = make_list(client, "dw_3", "d_tj_lsz_xmbh", 448, 48, 233, 184);
    dw_2 = make_list(client, "dw_2", "d_tj_lrxy", 105, 280, 270, 184);
    dw_1 = make_list(client, "dw_1", "dw_output", 101, 36, 233, 184);

    // The client area is the window's design size; the menu bar comes on top of it.
    resize(units::x_to_px(3378), units::y_to_px(1408) + menuBar()->sizeHint().height());
    center_on_screen(this);
}

w_temp::~w_temp()
{
    // The menu first, then the lists, as the window was made.
    delete m_view;
    m_menu.reset();
}
