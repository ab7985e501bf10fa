/*
 * Builds the MDI frame. The constructor makes a fixed toolbar, the MDI area and the menu. open()
 * then sets the title, the status bar, the toolbar utility and the user's menu, and only then
 * publishes the frame in gw_mdi. The status bar holds a progress bar and an operator field that
 * are positioned by hand at its right end and moved again, in layout units, on every resize. Slots
 * let other windows step or reset the progress bar and show the operator's name. Closing first
 * asks every sheet to close and stops if any of them stays open.
 */
#include "w_main.h"

#include "globals.h"
#include "menu_item.h"
#include "menu_view.h"
#include "units.h"
#include "uo_comctl_progressbar.h"
#include "uo_edit.h"
#include "uo_toolbarutil.h"
#include "user_event.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>

w_main::w_main(QWidget *parent) : QMainWindow(parent)
{
    // The geometry is set in layout units before maximising, so it is the size the frame returns
    // to when it is restored.
    setGeometry(units::x_to_px(5), units::y_to_px(16), units::x_to_px(4709), units::y_to_px(3064));
    setWindowState(Qt::WindowMaximized);
    // The user may not rearrange, hide or relabel the toolbar.
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("m_main_toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->toggleViewAction()->setVisible(false);
    // The toolbar's own icon size; its styling changes it only for sizes above 16.
    m_toolbar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    mdi_1 = new QMdiArea(this);
    mdi_1->setObjectName(QStringLiteral("mdi_1"));
    mdi_1->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdi_1);
    connect(mdi_1, &QMdiArea::subWindowActivated, this, &w_main::sheet_activated);

    // menuBar() creates the bar on first call; create_menu hands it to MenuView, so it must exist
    // by then.
    menuBar();
    create_menu();
}

w_main::~w_main() = default;

void w_main::open()
{
    set_title();
    setup_status_bar();
    setup_toolbar();
    apply_user_menu();
    // gw_mdi is set last, once the status bar, toolbar and menu are all in place.
    gw_mdi = this;
}

void w_main::set_title()
{
    setWindowTitle(gs_dwxz + gs_xtmc + QStringLiteral(" ---- ") + gs_xjmc + QStringLiteral(" · ") + g_szds);
}

void w_main::setup_status_bar()
{
    QStatusBar *bar = statusBar();
    if (!bar)
        return;
    ilhstatusbar = bar;
    bar->setMinimumHeight(units::y_to_px(96));
    // Both controls sit on the status bar outside its layout, placed by resize_event.
    iuoprogressbar = new uo_comctl_progressbar(bar);
    // The progress bar starts 8 units from the top and is as tall as the bar's 96-unit minimum
    // less the 8-unit border.
    iuoprogressbar->setGeometry(0, units::y_to_px(8), units::x_to_px(progress_width),
                                bar->minimumHeight() - units::y_to_px(border_width));
    iuoprogressbar->show();
    iuo_czy = new uo_edit(bar);
    iuo_czy->move(0, units::y_to_px(8));
    iuo_czy->show();
    // The controls are placed once now, because no resize event may arrive before the frame is
    // shown at its current width.
    resize_event(int(units::px_to_x(width())), int(units::px_to_y(height())));
}

void w_main::setup_toolbar()
{
    if (!f_create_toolbarutil(guo_toolbarutil, this))
        return;
    if (!guo_toolbarutil->of_inittoolbar(this, 16))
        return;
    guo_toolbarutil->of_settoolbarfont(QStringLiteral("宋体"), -12, QStringLiteral("692578"));
    guo_toolbarutil->of_toolbarshowtext(true);
}

int w_main::czy_x(int newwidth, int czy_width)
{
    // Example: with newwidth 4709 and czy_width 600, the operator field starts at 4709-50-8-600 =
    // 4051, and progressbar_x gives 4051-500 = 3551, so the progress bar ends where the field
    // begins.
    return newwidth - grabber_width - border_width - czy_width;
}

int w_main::progressbar_x(int newwidth, int czy_width)
{
    return newwidth - grabber_width - border_width - progress_width - czy_width;
}

void w_main::resize_event(int newwidth, int newheight)
{
    Q_UNUSED(newheight);
    // Before setup_status_bar has run, or after close_event has deleted the controls, the QPointer
    // is null and there is nothing to place.
    if (!iuo_czy)
        return;
    const int czy_width = int(units::px_to_x(iuo_czy->width()));
    iuo_czy->move(units::x_to_px(czy_x(newwidth, czy_width)), iuo_czy->y());
    if (iuoprogressbar)
        iuoprogressbar->move(units::x_to_px(progressbar_x(newwidth, czy_width)), iuoprogressbar->y());
}

void w_main::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // The new size is converted back to layout units, because czy_x and progressbar_x work in
    // units.
    resize_event(int(units::px_to_x(e->size().width())), int(units::px_to_y(e->size().height())));
}

void w_main::ue_stepit()
{
    if (iuoprogressbar)
        iuoprogressbar->of_stepit();
}

void w_main::user_resetp()
{
    if (iuoprogressbar)
        iuoprogressbar->of_setpos(0);
}

void w_main::user_setczy()
{
    if (iuo_czy)
        iuo_czy->setText(QStringLiteral("当前操作员:") + g_username);
}

void w_main::close_event()
{
    // Deleting through the QPointers sets them to null, so ue_stepit, user_resetp and user_setczy
    // do nothing afterwards.
    delete iuoprogressbar.data();
    delete iuo_czy.data();
}

void w_main::closeEvent(QCloseEvent *e)
{
    // The sheets close first; one that wants to stay open keeps the frame open too.
    mdi_1->closeAllSubWindows();
    // A sheet that ignores its close event remains in the list, and the frame then refuses to
    // close.
    if (!mdi_1->subWindowList().isEmpty()) {
        e->ignore();
        return;
    }
    close_event();
    e->accept();
}

void w_main::sheet_activated()
{
    if (QMdiSubWindow *sub = mdi_1->activeSubWindow())
        trigger_event(sub->widget(), "activate");
}
