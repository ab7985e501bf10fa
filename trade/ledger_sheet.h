#pragma once

#include <QString>
#include <QWidget>

class ListControl;
class QLabel;
class u_datawindow;
class uo_button_xp;

// What differs between the payables sheet (应付: rkyf with its payments rkss) and the
// receivables sheet (应收: xsys with its receipts xsss).
struct LedgerKind {
    bool receivables;
    QString title;          // 应付 | 应收
    QString ledger;         // rkyf | xsys
    QString instalments;    // rkss | xsss
    QString ledger_list;    // d_wlcg_yf | d_wlxs_ys
    QString rows_list;      // d_wlcg_ss | d_wlxs_ss
    QString number_name;    // 入库单号 | 销售单号
    QString rows_name;      // 付款 | 收款
};
const LedgerKind &payables_kind();
const LedgerKind &receivables_kind();

// The payables sheet and its twin, the receivables sheet: every payable (receivable) on the
// left, and on the right the payments (receipts) of the current one.
//
// The right list always holds the rows of the left list's current row, whether the user
// clicked it or moved there by keyboard; it asks before unsaved rows would be dropped. A row
// belongs to its payable by the payable's saved number, so a new payable takes payments once
// it is saved, and a number with payments booked under it stays as it is. Saving the payments
// writes them and the payable's paid amount, the sum of its payments, in one unit of work.
class LedgerSheet : public QWidget {
    Q_OBJECT

public:
    explicit LedgerSheet(const LedgerKind &kind, QWidget *parent = nullptr);
    ~LedgerSheet() override;

    static constexpr int design_width = 3712;
    static constexpr int design_height = 2160;
    QSize sizeHint() const override;

    QLabel *st_1;          // 应付列表： | 应收列表：
    ListControl *dw_2;     // payables | receivables
    uo_button_xp *cb_1;    // 增加
    uo_button_xp *cb_2;    // 删除
    uo_button_xp *cb_3;    // 保存
    QLabel *st_3;          // 付款记录： | 收款记录：
    u_datawindow *dw_1;    // payments | receipts of the current row of dw_2
    uo_button_xp *cb_20;   // 增加
    uo_button_xp *cb_21;   // 删除
    uo_button_xp *cb_10;   // 保存

    // The number whose payments the right list shows; empty when it shows none.
    QString shown_number() const { return m_shown; }

public slots:
    void open();
    void activate();
    void cb_1_clicked();    // 增加 a payable
    void cb_2_clicked();    // 删除 a payable
    void cb_3_clicked();    // 保存 the payables
    void cb_20_clicked();   // 增加 a payment
    void cb_21_clicked();   // 删除 a payment
    void cb_10_clicked();   // 保存 the payments

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool save_ledger();
    bool save_rows();
    // The right list follows the left list's current row; false when the user kept the rows
    // and the payable they belong to.
    bool follow(int row);
    void show_rows_of(const QString &number);
    void parent_row_changed(int row);
    // The saved number of a payable row (empty for a new row or an empty number).
    QString saved_number(int row) const;
    bool has_rows(const QString &number) const;
    int row_of_number(const QString &number) const;
    void show_paid_amount();
    // The current payable's number cell takes typing only while no payment hangs on it.
    void lock_number();

    const LedgerKind &m_kind;
    QString m_shown;
    bool m_designed = false;
    int m_number_tab = 0;
};
