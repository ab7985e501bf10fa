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
    // Width and length of the current printer's paper (as it stands upright) in tenths of a
    // millimetre. Setting one makes the paper a user-defined one (code 256) of that width or
    // length and the other as it was; a size of 0 or less is refused (-1).
    short of_getpaperwidth(int &ai_width) const;
    short of_setpaperwidth(int ai_size);
    short of_getpaperlength(int &ai_size) const;
    short of_setpaperlength(int ai_size);

    // Wrappers alive now (each window holds one while it is open).
    static int live_count();
};
