#pragma once

#include <QMainWindow>
#include <memory>

class ListControl;
class MenuItem;
class MenuView;

// A window without behaviour of its own: the rights template menu as its menu, and twelve
// empty lists holding list objects by name. Only the hidden command item `m_temp` opens it.
class w_temp : public QMainWindow {
    Q_OBJECT

public:
    explicit w_temp(QWidget *parent = nullptr);   // create
    ~w_temp() override;                           // destroy

    ListControl *dw_12, *dw_11, *dw_10, *dw_9, *dw_8, *dw_7, *dw_6, *dw_5, *dw_4, *dw_3, *dw_2,
        *dw_1;

    MenuItem *menu() const { return m_menu.get(); }

private:
    std::unique_ptr<MenuItem> m_menu;
    MenuView *m_view = nullptr;
};
