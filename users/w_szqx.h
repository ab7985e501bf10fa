#pragma once

#include "dw/list_control.h"

#include <QWidget>
#include <memory>

class ListStore;
class MenuItem;
class QGroupBox;
class QLabel;
class u_tv;
class w_szqx;

// The rights sheet's account list: making an account current shows its rights in the tree;
// the toolbar's save button stores them.
class w_szqx_dw_1 : public ListControl {
    Q_OBJECT

public:
    explicit w_szqx_dw_1(w_szqx *parent);

    int rowfocuschanged(int currentrow) override;

public slots:
    void user_cunchu();
    void user_qian();
    void user_hou();

private:
    w_szqx *m_window;
};

// The rights sheet 权限管理: accounts on the left, the tree of the rights template menu in
// the middle (each item granted or not), instructions on the right.
class w_szqx : public QWidget {
    Q_OBJECT

public:
    explicit w_szqx(QWidget *parent = nullptr);   // create
    ~w_szqx() override;

    QLabel *st_6, *st_5, *st_4, *st_3, *st_2;
    w_szqx_dw_1 *dw_1;
    QLabel *st_1;
    u_tv *tv_1;
    QGroupBox *gb_1;

    QString is_nomenustr;   // class names the tree leaves out, each between '#' marks
    QString is_menu_name;   // the sheet's own menu name: it has none
    std::unique_ptr<MenuItem> lmenu;
    ListStore *ds_menu = nullptr;

    // The first node, depth first, whose data is `data`; -1 when none.
    static long get_tv_handle(u_tv *tv_this, const QString &data);
    // Every node but the root not granted.
    void of_selectall();
    // The rows of ds_menu applied to the tree.
    void wf_setstate();
    // Shows the rights of the account in `row` of the account list.
    void show_rights(int row);
    // Stores the states of every node for the current account, all or none.
    void save_rights();

    static constexpr int state_not_granted = 1;
    static constexpr int state_granted = 2;

public slots:
    void open();
    void activate();
    int closequery();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void get_menu(MenuItem *amenu, int local_level, const QString &s_prior_class);
};
