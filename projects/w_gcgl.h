#pragma once

#include "u_datawindow.h"

#include <QWidget>

#include <functional>

class QLabel;
class QTabWidget;
class uo_button_xp;

// The budget list of the project window: its click makes it the print and command target
// and does nothing else (no header sort), in place of the list ancestor's click.
class w_gcgl_budget_list : public u_datawindow {
    Q_OBJECT
public:
    using u_datawindow::u_datawindow;
    int clicked(int xpos, int ypos, int row, const QString &dwo) override;
};

// The project window 项目管理: the project list and the contract form of the selected
// project with their buttons above, and below them seven pages: the budget of the project,
// then the receivables, payables, materials, costs, subcontracts and journal of the
// selected contract.
//
// The selected project is the project list's current row; the selected contract the
// contract form's. A click on a project loads its budget and contracts and empties the
// contract pages; a click on a contract loads the pages. Saving projects or contracts
// removes, in the same unit of work, the rows left without their project or contract.
class w_gcgl : public QWidget {
    Q_OBJECT

public:
    explicit w_gcgl(QWidget *parent = nullptr);   // create
    ~w_gcgl() override;                           // destroy

    static constexpr int design_width = 4718;
    static constexpr int design_height = 2612;

    // The design size, which the sheet's frame takes when it opens.
    QSize sizeHint() const override;

    // Window controls, in the order the window lists them.
    QLabel *st_3;
    uo_button_xp *cb_23;   // 生成应收
    uo_button_xp *cb_22;   // 保存协议
    uo_button_xp *cb_21;   // 删除协议
    uo_button_xp *cb_20;   // 增加协议
    u_datawindow *dw_7;    // contracts of the selected project (d_xyxx)
    QLabel *st_2;
    uo_button_xp *cb_3;    // 保存项目
    uo_button_xp *cb_2;    // 删除项目
    uo_button_xp *cb_1;    // 增加项目
    u_datawindow *dw_2;    // all projects (d_xmxx)
    QTabWidget *tab_1;

    // Pages in tab order and their controls.
    QWidget *tabpage_1;    // 预算
    w_gcgl_budget_list *dw_3;
    QLabel *st_1;
    uo_button_xp *cb_4, *cb_5, *cb_6;

    QWidget *tabpage_4;    // 应收
    u_datawindow *dw_1, *dw_10;
    QLabel *st_5;
    uo_button_xp *cb_10, *cb_11, *cb_12, *cb_29, *cb_30, *cb_31, *cb_27;

    QWidget *tabpage_2;    // 应付
    u_datawindow *dw_4, *dw_11;
    QLabel *st_6;
    uo_button_xp *cb_14, *cb_15, *cb_16, *cb_32, *cb_33, *cb_34, *cb_28;

    QWidget *tabpage_3;    // 物料
    u_datawindow *dw_5;
    uo_button_xp *cb_13;

    QWidget *tabpage_6;    // 成本
    QLabel *st_4;
    u_datawindow *dw_8;
    uo_button_xp *cb_7, *cb_8, *cb_9, *cb_35, *cb_36;

    QWidget *tabpage_7;    // 分包
    u_datawindow *dw_9;
    uo_button_xp *cb_26, *cb_25, *cb_24, *cb_37, *cb_38;

    QWidget *tabpage_5;    // 流水帐
    u_datawindow *dw_6;
    uo_button_xp *cb_17, *cb_18, *cb_19;

    // The selected project's number, or a null string when no project is selected.
    bool has_project() const;
    QString project_number() const;

public slots:
    void open();
    void activate();

    // Projects.
    void cb_1_clicked();   // 增加项目
    void cb_2_clicked();   // 删除项目
    void cb_3_clicked();   // 保存项目
    // Contracts.
    void cb_20_clicked();  // 增加协议
    void cb_21_clicked();  // 删除协议
    void cb_22_clicked();  // 保存协议
    void cb_23_clicked();  // 生成应收
    // Budget.
    void cb_4_clicked();   // 增加预算
    void cb_5_clicked();   // 删除预算
    void cb_6_clicked();   // 保存预算

    // Selection: a click on a project row or a contract row.
    void dw_2_clicked(int xpos, int ypos, int row, const QString &dwo);
    void dw_7_clicked(int xpos, int ypos, int row, const QString &dwo);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void create_pages();
    void connect_events();
    // A saved project's or contract's number is the key its rows hang on: the number cell
    // of the current row takes no typing once the row is saved (lock_numbers), and an edit
    // that reaches it anyway is dropped (itemchanged's answer 2).
    void lock_numbers();
    int protect_saved_number(u_datawindow *list, const QString &key, int row,
                             const QString &column);
    int m_xmbh_tab = 0;
    int m_xybh_tab = 0;
    // Saves `list` and runs `clean_up` in one unit of work; the list's rows count as saved
    // only once it committed. `check` runs first in the same unit: a non-empty answer
    // refuses the save with that text. False (with the refusal or the warning shown) when
    // anything failed: the rows stay on screen as typed.
    bool save_with_clean_up(u_datawindow *list, bool (*clean_up)(Transaction &),
                            const std::function<QString(Transaction &)> &check);
    // New projects whose number another copy of the program stored meanwhile take the
    // next free number of the month; what was changed, for the user.
    QStringList confirm_new_numbers(Transaction &t);
};
