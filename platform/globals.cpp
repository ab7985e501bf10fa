/*
 * Defines the shared state the header declares, with its starting values, and reset_globals puts
 * each back to them and clears the printer choice; sqlca and m_main are left as they are.
 */
#include "globals.h"

#include "menu_item.h"
#include "printer_service.h"

#include <QMainWindow>

Transaction sqlca;
Message message;

QString g_username;
QString g_zybh;
QString g_qxbh;
// reset_globals restores these same literals, so a changed default must change there too.
QString g_glyqxbh = QStringLiteral("9999999999");
int oldwidth = 0;
int oldheight = 0;
QString gs_xjmc;
QString g_szds;
QString gs_dwxz = QStringLiteral("工程");
QString gs_xtmc = QStringLiteral("项目管理系统");

QPointer<QWidget> g_datawindow;
QPointer<QWidget> g_dw;
QPointer<MenuItem> m_main;

QPointer<QMainWindow> gw_mdi;
QPointer<uo_toolbarutil> guo_toolbarutil;

void reset_globals()
{
    message = Message();
    g_username.clear();
    g_zybh.clear();
    g_qxbh.clear();
    g_glyqxbh = QStringLiteral("9999999999");
    oldwidth = 0;
    oldheight = 0;
    gs_xjmc.clear();
    g_szds.clear();
    gs_dwxz = QStringLiteral("工程");
    gs_xtmc = QStringLiteral("项目管理系统");
    g_datawindow.clear();
    g_dw.clear();
    gw_mdi.clear();
    guo_toolbarutil.clear();
    reset_printer_choice();
}
