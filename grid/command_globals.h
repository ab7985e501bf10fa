#pragma once

#include <QPointer>
#include <QWidget>

class MenuItem;

// The system globals the sheet helpers and the list ancestor write. They are defined with
// the frame menu until they join the others in platform/globals.h; declared here so that
// this folder includes no menu header.
extern QPointer<QWidget> g_datawindow;   // the list the command buttons act on
extern QPointer<QWidget> g_dw;           // the list the print set-up acts on
extern QPointer<MenuItem> m_main;        // the frame's menu
