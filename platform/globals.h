#pragma once

#include "transaction.h"

#include <QPointer>
#include <QString>
#include <QVariant>

class MenuItem;
class QMainWindow;
class QWidget;
class uo_toolbarutil;

// The system's shared state, in one place. Everything else lives in its window.

// What a window was opened with (the string parameter of an open-with-parameter call).
struct Message {
    QString StringParm;
    double DoubleParm = 0;
    QVariant PowerObjectParm;
};

extern Transaction sqlca;          // the one connection
extern Message message;

extern QString g_username;         // the operator's name; "登陆人" until log-in
extern QString g_zybh;             // the operator's user number
extern QString g_qxbh;             // rights code set at log-in
extern QString g_glyqxbh;          // the manager's rights code
extern int oldwidth;               // size the last stretched sheet was laid out for
extern int oldheight;
extern QString gs_xjmc;            // organisation name (title, print headers)
extern QString g_szds;             // organisation city (title)
extern QString gs_dwxz;            // kind of organisation, first part of the title
extern QString gs_xtmc;            // the system's display title

extern QPointer<QWidget> g_datawindow;            // the list the command buttons act on
extern QPointer<QWidget> g_dw;                    // the list the print set-up acts on
extern QPointer<MenuItem> m_main;                 // the frame's menu, while the frame exists

extern QPointer<QMainWindow> gw_mdi;              // the frame, once open
extern QPointer<uo_toolbarutil> guo_toolbarutil;  // the frame toolbar's helper

// Back to the values at start (tests run several sessions in one process).
void reset_globals();
