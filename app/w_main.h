#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

class ListStore;
class MenuItem;
class MenuView;
class QMdiArea;
class QStatusBar;
class QToolBar;
class nvo_supermenu_class;
class uo_comctl_progressbar;
class uo_edit;

// The frame: the menu bar with its toolbar, the sheets' MDI area and the status bar with
// the progress bar and the operator field at its right end. Opened once per run by the
// log-in window.
//
// For the code that joins it: menuBar() is the frame's menu bar, toolbar() the toolbar
// the menu's buttons go on, statusBar() the status bar, mdi_1 the sheets' area
// (open_sheet() puts sheets there). Each sheet's `activate` event runs when it becomes
// the active sheet.
class w_main : public QMainWindow {
    Q_OBJECT

public:
    explicit w_main(QWidget *parent = nullptr);   // create
    ~w_main() override;                           // destroy

    QMdiArea *mdi_1;
    QToolBar *toolbar() const { return m_toolbar; }

    static constexpr int grabber_width = 50;     // room beside the size grip
    static constexpr int border_width = 8;
    static constexpr int progress_width = 500;

    QPointer<uo_comctl_progressbar> iuoprogressbar;
    QPointer<QStatusBar> ilhstatusbar;
    QPointer<uo_edit> iuo_czy;
    // The painter of the drop-down menus; made with the frame, goes with it.
    nvo_supermenu_class *inv_supermenu = nullptr;
    // The user's rows of menu rights, read when the frame opens and kept while it exists.
    ListStore *ds_menu = nullptr;

    // Where the status-bar controls stand (layout units) for a frame width.
    static int czy_x(int newwidth, int czy_width);
    static int progressbar_x(int newwidth, int czy_width);

public slots:
    void open();
    void ue_stepit();
    void user_resetp();
    void user_setczy();
    // The frame's resize and close events.
    void resize_event(int newwidth, int newheight);
    void close_event();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void set_title();
    void setup_status_bar();
    void setup_toolbar();
    // The menu m_main as the frame's menu (create), and the user's rights, the help and
    // rights menus and the menu styles applied to it (open). See w_main_menu.cpp.
    void create_menu();
    void apply_user_menu();
    void sheet_activated();

    QToolBar *m_toolbar;
    std::unique_ptr<MenuItem> m_menu;   // the frame's menu, reached through the global m_main
    MenuView *m_menu_view = nullptr;
};
