#pragma once

#include <QString>
#include <QWidget>

class DateMaskEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QueryList;
class uo_button_xp;
class uo_savetoexcel;

// What differs between the company receivables query (应收查询: xsys with the receipts
// xsss) and the company payables query (应付查询: rkyf with the payments rkss).
struct CompanyLedgerKind {
    QString title;          // 应收查询 | 应付查询
    QString name_label;     // 购买人名称 | 供应商名称
    QString date_label;     // 应收日期 | 应付日期
    QString rows_label;     // 收款记录 | 付款记录
    QString ledger_list;    // d_cx_wlxs_ys | d_cx_wlcg_yf
    QString rows_list;      // d_wlxs_ss | d_wlcg_ss
};
const CompanyLedgerKind &company_receivables_kind();
const CompanyLedgerKind &company_payables_kind();

// The company receivables query and its twin, the payables query: the documents narrowed by
// a name and a range of days on the left, with their balances and totals, and on the right
// the receipts (payments) of the document clicked last. The sheet only reads.
//
// Enter walks the filter row: name, first day, last day, then the query. Every query starts
// again from the list's SELECT as the sheet opened it.
class CompanyLedgerQuery : public QWidget {
    Q_OBJECT

public:
    static constexpr int design_width = 4677;
    static constexpr int design_height = 2680;
    QSize sizeHint() const override;

    ~CompanyLedgerQuery() override;

    // Controls, in the order the sheet builds them.
    QGroupBox *gb_1;
    QLabel *st_1;           // the name's caption
    QLineEdit *sle_1;       // a part of the name
    QLabel *st_3;           // the days' caption
    DateMaskEdit *em_1;     // first day
    QLabel *st_5;           // 至
    DateMaskEdit *em_2;     // last day
    uo_button_xp *cb_1;     // 查询(&C)
    QueryList *dw_1;        // the documents
    QLabel *st_2;           // 收款记录 | 付款记录
    QueryList *dw_2;        // the receipts (payments) of the document clicked last
    uo_savetoexcel *uo_1;

    QString i_s_select;     // dw_1's SELECT as the sheet opened it

public slots:
    void open();
    void activate();
    void cb_1_clicked();

protected:
    CompanyLedgerQuery(const CompanyLedgerKind &kind, QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
