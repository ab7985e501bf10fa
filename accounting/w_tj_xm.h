#pragma once

#include "query_list.h"

#include <QDate>
#include <QWidget>

class DateMaskEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class u_datawindow;
class uo_button_xp;
class uo_savetoexcel;

class w_tj_xm;

// The accounting result list, a query list: a double click on a row opens the journal lines
// behind it (流水明细).
class w_tj_xm_result : public QueryList {
    Q_OBJECT
public:
    explicit w_tj_xm_result(w_tj_xm *w);
    int doubleclicked(int xpos, int ypos, int row, const QString &dwo) override;

private:
    w_tj_xm *m_w;
};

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
    w_tj_xm_result *dw_1;  // the statistics
    QGroupBox *gb_1;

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
    // The statistics of the current mode for is_xmbh (and is_xybh) over the fields' period.
    void run_statistics();
    // 万能查询 on dw_1 starts from the current mode's SELECT, as a table of its own.
    void keep_select();
    void switch_mode();
};
