/*
 * Adds the company journal's date rule. Before the list saves, and before the sheet's query or
 * close drops edits, a changed row whose rq is null stops the save. The sheet then shows a message
 * and puts the cursor into that row's date. ask_to_save ties this rule to the usual save question.
 */
#include "w_qyls.h"

#include "activemenu.h"
#include "dialog_service.h"
#include "f_savemodify_data.h"
#include "globals.h"

namespace {
const QString no_date_text = QStringLiteral("请输入流水发生日期");
}

int w_qyls_list::first_row_without_date() const
{
    ListStore *s = store();
    // Rows count from 1, and only new-modified or data-modified rows are checked, so an untouched
    // row without a date never blocks a save.
    for (int row = 1; row <= s->row_count(); ++row) {
        const ItemStatus status = s->get_item_status(row, 0);
        if ((status == ItemStatus::NewModified || status == ItemStatus::DataModified)
            && s->is_null(row, QStringLiteral("rq")))
            return row;
    }
    return 0;
}

bool w_qyls_list::refuse_row_without_date()
{
    const int row = first_row_without_date();
    if (row <= 0)
        return false;
    message_box(QStringLiteral("提示"), no_date_text);
    scroll_to_row(row);
    set_column(QStringLiteral("rq"));
    set_focus();
    return true;
}

void w_qyls_list::user_cunchu()
{
    // The text still being typed goes into the row first, so a date just entered counts.
    accept_text();
    if (refuse_row_without_date())
        return;
    u_datawindow::user_cunchu();
}

w_qyls::w_qyls(QWidget *parent)
    : JournalSheet(QStringLiteral("企业流水"), new w_qyls_list, QStringLiteral("d_qyls"), parent)
{
}

void w_qyls::activate()
{
    g_dw = dw_1;
    activemenu(QStringLiteral("010203040507"), dw_1);
}

int w_qyls::ask_to_save()
{
    dw_1->accept_text();
    if (list()->first_row_without_date() <= 0)
        return f_savemodify_data(dw_1);
    // The same question; a yes cannot save while a row lacks its date.
    switch (message_box(QStringLiteral("注意"), QStringLiteral("数据已经被修改，是否存盘？"),
                        MsgIcon::Question, MsgButtons::YesNoCancel)) {
    // Yes only shows the refusal and stays put; No drops the edits and lets the query or close go
    // on.
    case 1:
        list()->refuse_row_without_date();
        return 1;
    case 2:
        return 0;
    default:
        return 1;
    }
}

void w_qyls::cb_6_clicked()
{
    if (!dates_ok() || ask_to_save() == 1)
        return;
    retrieve_range();
}

int w_qyls::closequery()
{
    return ask_to_save();
}
