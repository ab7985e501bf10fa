#pragma once

#include "journal_sheet.h"
#include "u_datawindow.h"

// The company journal's list: a row without a date is not saved (no query would list it
// again); the first such row becomes current with a message instead.
class w_qyls_list : public u_datawindow {
    Q_OBJECT
public:
    using u_datawindow::u_datawindow;

    // The first changed row without a date, 0 when there is none.
    int first_row_without_date() const;
    // Shows the message about `row` and puts the cursor into its date. False when no row
    // lacks a date.
    bool refuse_row_without_date();

public slots:
    void user_cunchu() override;
};

// 企业流水: the rows of the company cash journal dated in a range, edited with the
// command toolbar (add, delete, save, discard, print, Excel). Rows posted by purchases and
// sales are listed and edited like typed ones. Before a query or a close drops changes
// that were not saved, the sheet asks whether to save them.
class w_qyls : public JournalSheet {
    Q_OBJECT

public:
    explicit w_qyls(QWidget *parent = nullptr);

    w_qyls_list *list() const { return static_cast<w_qyls_list *>(dw_1); }

public slots:
    void activate() override;
    void cb_6_clicked() override;
    int closequery() override;

private:
    // The save question (yes / no / cancel): 0 go on, 1 stay (cancelled, or not saved).
    int ask_to_save();
};
