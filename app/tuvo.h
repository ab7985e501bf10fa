#pragma once

#include <QString>

// The application object: declares nothing of its own beyond the start-up. The globals
// live in platform/globals.h.
class tuvo {
public:
    QString AppName;

    tuvo();    // create
    ~tuvo();   // destroy: lets go of the connection

    // The start-up: settings, connection, then the log-in window. False when the program
    // must stop (the connection failed; the user has been told).
    bool open();
};

// The settings file of the working directory: the organisation's name (gs_xjmc) and city
// (g_szds). Both stay empty without it.
QString settings_file(const QString &dir);
void read_settings(const QString &dir);
