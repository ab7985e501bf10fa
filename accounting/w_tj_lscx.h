#pragma once

#include <QDate>
#include <QVariantList>
#include <QWidget>

class QueryList;
class uo_button_xp;
class uo_savetoexcel;

// 流水明细: the journal lines behind one total of project accounting, with their totals and
// balance, and their export to a workbook. A window of its own (not a sheet); the accounting
// result list opens it and fills it through wf_findbyxm or wf_findbyxybh.
class w_tj_lscx : public QWidget {
    Q_OBJECT

public:
    explicit w_tj_lscx(QWidget *parent = nullptr);
    ~w_tj_lscx() override;

    static constexpr int design_width = 4663;
    static constexpr int design_height = 2604;

    uo_button_xp *cb_1;   // 导出数据
    uo_savetoexcel *uo_1;
    QueryList *dw_1;      // a query list: header sort, row highlight, 万能查询, progress

    // The lines of one project dated lbg … lend (both days included), newest first.
    void wf_findbyxm(const QString &xmbh, const QDate &lbg, const QDate &lend);
    // The lines of one contract of one project dated lbg … lend.
    void wf_findbyxybh(const QString &xmbh, const QString &xybh, const QDate &lbg,
                       const QDate &lend);

public slots:
    void open();
    void activate();
    void cb_1_clicked();

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // dw_1 shows `dataobject` retrieved with `args`.
    void show_lines(const QString &dataobject, const QVariantList &args);
};
