/*
 * Wraps the printer service calls in status-returning methods for the print set-up, and counts the
 * live wrappers in a file-level counter. The getters first check for a current printer and return
 * -3 when there is none. Setters mostly pass the service's status through; only the
 * default-printer and orientation setters map or screen it.
 */
#include "n_powerprinter.h"

#include "printer_service.h"

namespace {
// Raised by each constructor and lowered by each destructor; copying is deleted, so the count
// stays equal to the objects alive.
int live = 0;
constexpr long no_err = 1;
constexpr long err_bad_argument = -1;
constexpr long err_no_def_prn = -3;
} // namespace

n_powerprinter::n_powerprinter() { ++live; }
n_powerprinter::~n_powerprinter() { --live; }

int n_powerprinter::live_count() { return live; }

QString n_powerprinter::of_getprinterlist() const
{
    QString out;
    for (const QString &name : printer_names())
        out += name + QLatin1Char(';');
    // trimmed() strips only whitespace, so the last ";" stays: printers P1 and P2 give "P1;P2;".
    return out.trimmed();
}

QString n_powerprinter::of_getdefaultprintername() const
{
    const QString name = current_printer();
    return name.isEmpty() ? QStringLiteral("No printer defined") : name.trimmed();
}

int n_powerprinter::of_setdefaultprinter(const QString &as_printername)
{
    // Any service result other than 1 becomes -1, so callers see only 1 or -1.
    return set_current_printer(as_printername) == 1 ? int(no_err) : int(err_bad_argument);
}

long n_powerprinter::of_getprinterorientation(int &ai_prnorientation) const
{
    if (current_printer().isEmpty())
        return err_no_def_prn;
    ai_prnorientation = current_orientation();
    return no_err;
}

long n_powerprinter::of_setprinterorientation(int ai_orient)
{
    if (ai_orient != 1 && ai_orient != 2)
        return -2;
    // An accepted orientation returns the service's own status unchanged.
    return set_current_orientation(ai_orient);
}

QString n_powerprinter::of_getsupportedpapersizelist() const
{
    QString out;
    for (const PrinterPaper &p : current_papers())
        out += QString::number(p.code) + QLatin1Char(' ') + p.name + QLatin1Char(';');
    return out.trimmed();
}

long n_powerprinter::of_setpapersize(int ai_size) { return set_current_paper(ai_size); }

long n_powerprinter::of_getpapersize(int &ai_size) const
{
    if (current_printer().isEmpty())
        return err_no_def_prn;
    ai_size = current_paper();
    return no_err;
}

short n_powerprinter::of_getpaperwidth(int &ai_width) const
{
    if (current_printer().isEmpty())
        return short(err_no_def_prn);
    ai_width = current_paper_width();
    return short(no_err);
}

short n_powerprinter::of_setpaperwidth(int ai_size) { return short(set_current_paper_width(ai_size)); }

short n_powerprinter::of_getpaperlength(int &ai_size) const
{
    if (current_printer().isEmpty())
        return short(err_no_def_prn);
    ai_size = current_paper_length();
    return short(no_err);
}

short n_powerprinter::of_setpaperlength(int ai_size) { return short(set_current_paper_length(ai_size)); }
