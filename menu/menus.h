#pragma once

#include <QString>

// Opens a window class as a sheet of the frame `w_main`. A window class that is not built
// yet (not registered), or no open frame, makes it do nothing.
void open_menu_sheet(const QString &window_class, int arrange);

// The frame window `w_main` while it is open, else null.
class QMainWindow;
QMainWindow *menu_frame();

// Makes the menu classes "m_main" and "m_menu" and the list objects of this folder known
// to the program. Call once at start, before the first window opens.
void register_menus();
