#pragma once

#include <QString>

// The print set-up's hold on the printers: lists them, reads and changes the program's
// current printer, its orientation and its paper. Lists come as entries each followed by
// ";" (printers "P1;P2;PDF文件;", papers "9 A4;1 Letter;": the code, a blank, the name).
// Statuses: 1 for success, negative otherwise (-2 for an orientation other than 1 or 2).
class n_powerprinter {
public:
    n_powerprinter();
    ~n_powerprinter();
    n_powerprinter(const n_powerprinter &) = delete;
    n_powerprinter &operator=(const n_powerprinter &) = delete;

    QString of_getprinterlist() const;
    // "No printer defined" when there is no current printer.
    QString of_getdefaultprintername() const;
    int of_setdefaultprinter(const QString &as_printername);
    // 1 portrait, 2 landscape.
    long of_getprinterorientation(int &ai_prnorientation) const;
    long of_setprinterorientation(int ai_orient);
    QString of_getsupportedpapersizelist() const;
    long of_setpapersize(int ai_size);
    long of_getpapersize(int &ai_size) const;

    // Wrappers alive now (each window holds one while it is open).
    static int live_count();
};
