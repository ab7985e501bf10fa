#pragma once

#include "trade_rules.h"

#include <QWidget>

class ListControl;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class u_datawindow;
class uo_button_xp;

// The purchase stock-in sheet and its twin, the sales stock-out sheet: a document number, a
// supplier (buyer), the document's lines and the buttons that carry it through its life.
//
// The sheet has two states, shown by the text of cb_10: "入库" (销售), where lines are added
// and the button saves and moves them; and "继续入库" (继续销售) after a completed move, where
// the moved lines stay on view, read-only, for 生成流水, and the button starts the next
// document. Saving the lines, moving them, logging them and reading the total are one unit
// of work: the user reads "入库完成" only once all of it is committed, and after any failure
// nothing of it stays while the lines stay on screen.
class TradeDocumentSheet : public QWidget {
    Q_OBJECT

public:
    TradeDocumentSheet(const TradeKind &kind, QWidget *parent = nullptr);
    ~TradeDocumentSheet() override;

    QSize sizeHint() const override;

    QFrame *r_1;
    QLabel *st_5;          // 采购单号 | 销售单号
    QLineEdit *sle_3;      // the document number
    QLabel *st_4;          // 供应商 | 购买人
    QComboBox *ddlb_2;     // the supplier (buyer): typed or picked
    u_datawindow *dw_1;    // the lines
    uo_button_xp *cb_20;   // 增加
    uo_button_xp *cb_21;   // 删除
    uo_button_xp *cb_10;   // 入库 / 继续入库 (销售 / 继续销售)
    uo_button_xp *cb_28;   // 生成流水
    QFrame *r_2;
    QLabel *st_3;          // 应付金额
    QLineEdit *em_1;       // the document's total, overtyped at will
    QLabel *st_1;          // 实付金额
    QLineEdit *em_2;       // paid (received) now
    uo_button_xp *cb_1;    // 生成应付台帐 | 生成应收台帐
    ListControl *dw_4;     // hidden: the supplier names offered in ddlb_2

    // The lines have been moved: the sheet waits for the next document.
    bool moved() const { return m_moved; }

public slots:
    void open();
    void activate();
    void cb_20_clicked();   // 增加
    void cb_21_clicked();   // 删除
    void cb_10_clicked();   // 入库 / 继续入库
    void cb_1_clicked();    // 生成台帐
    void cb_28_clicked();   // 生成流水

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    const TradeKind &m_kind;

private:
    void set_moved(bool on);
    // Saves the lines on their own (生成流水 posts only saved lines); false when refused or
    // failed, after saying why.
    bool save_lines();
    bool refuse_while_moved();
    // The document number, and on a purchase the supplier, are filled in; else the user is
    // asked for what is missing.
    bool parties_filled();
    QString number() const;
    QString name() const;
    // 生成台帐 in a unit of work of its own; nothing stays unless it created or updated.
    LedgerOutcome generate(const LedgerRequest &request, LedgerRow *row, QString *why);
    QString other_name_question(const QString &other) const;
    // Whether to lower the payable `stored` to the amount the request came to, `paying` being
    // booked now either way.
    QString lower_question(const LedgerRow &stored, double paying) const;

    int m_design_width;
    bool m_moved = false;
    // The total that the last 入库 (销售) showed in em_1: while em_1 still shows it, the
    // payable takes the number's total as stored when it is generated.
    QString m_total_text;
};
