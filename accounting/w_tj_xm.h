#pragma once

#include <QDate>
#include <QWidget>

class AccountingList;
class DateMaskEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class u_datawindow;
class uo_button_xp;
class uo_savetoexcel;

// The accounting result list: besides the click of the accounting lists, a double click on
// a row opens the journal lines behind it (流水明细).
class w_tj_xm_result;

// 项目核算 (title 统计): income, expenditure and profit of the project journal per project
// and contract over a period, for all projects (or contracts) or for the one picked on the
// left, with totals; a double click on a row shows the lines behind it. Two modes, by
// project and by contract, choose the pick list and the statistics.
class w_tj_xm : public QWidget {
    Q_OBJECT

public:
    explicit w_tj_xm(QWidget *parent = nullptr);
    ~w_tj_xm() override;

    static constexpr int design_width = 4663;
    static constexpr int design_height = 2660;
    QSize sizeHint() const override;

    uo_button_xp *cb_1;    // 统计所有项目 / 统计所有协议
    DateMaskEdit *em_3;    // end of the period
    QLabel *st_5;
    DateMaskEdit *em_2;    // start of the period
    QLabel *st_3;
    QRadioButton *rb_2;    // 按协议统计
    QRadioButton *rb_1;    // 按项目统计
    u_datawindow *dw_2;    // projects or contracts to pick
    uo_savetoexcel *uo_1;
    AccountingList *dw_1;  // the statistics
    QGroupBox *gb_1;

    QString i_s_select;    // dw_1's SELECT as the window opened
    QString i_str_oldcol;  // the field the result list was sorted by last
    QString is_xmbh;       // the project of the last statistics ("%" for all)
    QString is_xybh;       // the contract of the last contract statistics ("%" for all)
    // The period of the last statistics; until one runs, the default period.
    QDate d_b_rq = QDate(1990, 1, 1);
    QDate d_l_rq = QDate(2050, 12, 31);

    // Opens the lines behind result row `row` in the detail window.
    void open_detail(int row);

public slots:
    void open();
    void activate();
    void rb_1_clicked();
    void rb_2_clicked();
    void cb_1_clicked();
    void dw_2_clicked(int xpos, int ypos, int row, const QString &dwo);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void read_period();
    void switch_mode();
};
