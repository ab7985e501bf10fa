/*
 * Defines the three shared globals; each QPointer turns null when its object is destroyed.
 */
#include "pending_globals.h"

#include "menu_item.h"

QPointer<QWidget> g_datawindow;
QPointer<QWidget> g_dw;
QPointer<MenuItem> m_main;
