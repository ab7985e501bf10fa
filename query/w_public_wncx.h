#pragma once

#include "dw/list_control.h"

#include <QDate>
#include <QDialog>
#include <QMetaType>
#include <QPointer>
#include <QString>

class u_query;
class uo_button_xp;

// What the general query dialog is opened with: the list to narrow and the SELECT the
// conditions are added to (the list's own, as its window saved it at open). With the flags at
// 0 the list is retrieved with the arguments it was last retrieved with; a flag asks for the
// dates or the text given here instead.
struct wncx_dw {
    QPointer<ListControl> dw;
    QString sqltext;
    int cs1 = 0;
    QDate date1;
    int cs2 = 0;
    QDate date2;
    int cs3 = 0;
    QString cbbh;
};
Q_DECLARE_METATYPE(wncx_dw)

// Opens 万能查询 on `dw`, whose conditions start from `sqltext`; returns when it has closed.
void open_wncx(ListControl *dw, const QString &sqltext);
void open_wncx(const wncx_dw &request);

// 万能查询: the user builds conditions (field, relation, value) on the columns of a list;
// 查询 makes them part of the list's SELECT, retrieves the list and closes. A condition that
// does not fit, or a retrieve that fails, keeps the dialog open and the list as it was.
class w_public_wncx : public QDialog {
    Q_OBJECT

public:
    explicit w_public_wncx(QWidget *parent = nullptr);   // create

    u_query *uo_1;
    uo_button_xp *cb_1;   // 增   加
    uo_button_xp *cb_2;   // 删   除
    uo_button_xp *cb_3;   // 查   询

    QPointer<ListControl> dw;
    QString sqltext;
    QString cbbh;
    QDate date1;
    QDate date2;
    int cs1 = 0;
    int cs2 = 0;
    int cs3 = 0;

public slots:
    void open();
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
};
