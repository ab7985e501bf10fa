#pragma once

#include <QPointer>
#include <QWidget>

class MenuItem;

// Globals the command toolbar shares with the sheets; they join the others in
// platform/globals.h.
extern QPointer<QWidget> g_datawindow;   // the list the command buttons act on
extern QPointer<QWidget> g_dw;           // the list the print set-up acts on
extern QPointer<MenuItem> m_main;        // the frame's menu
