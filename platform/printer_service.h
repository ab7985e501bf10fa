#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QPrinter;

// The printers the program can print to, and which of them is its current printer.
//
// The current printer is the program's own choice, not the machine's default: chosen in the
// print set-up, it stays for the rest of the run and every print of the program goes to it.
// The list of printers always ends with a stand-in that writes PDF files; it is the current
// printer where the machine has none. Orientation codes are the printer's: 1 portrait,
// 2 landscape. Paper codes are those of the list engine (1 Letter, 9 A4, 11 A5 …).

struct PrinterPaper {
    int code = 0;
    QString name;
};

// Where the installed printers come from: the machine (the default) or a stand-in (tests).
class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    virtual QStringList printers() const = 0;
    // Empty when the machine names no default printer.
    virtual QString default_printer() const = 0;
    // Papers the printer takes, in the order to offer them.
    virtual QVector<PrinterPaper> papers(const QString &printer) const = 0;
    // Paper and orientation a printer starts with.
    virtual int default_paper(const QString &printer) const = 0;
    virtual int default_orientation(const QString &) const { return 1; }
    // 1 when the printer takes the paper, negative when it does not.
    virtual int accept_paper(const QString &printer, int code) const;
    // Points `printer` at a page device for the named printer, ready to paint. False when it
    // cannot.
    virtual bool open(QPrinter &printer, const QString &name) = 0;
    // Hands the pages painted since open() to the printer, once the painter has ended. 1 when
    // the printer took them as a job; -1 with the printer's answer in `reason` when it did not.
    virtual int submit(QPrinter &printer, const QString &name, QString *reason);
};

// Replaces the machine's printers (tests); null brings back the home printers. Forgets the
// choices.
void set_printer_backend(std::unique_ptr<PrinterBackend> backend);
PrinterBackend &printer_backend();
// What stands for the machine's printers from now on (the backend now and whatever a null
// set_printer_backend brings back): the tests' main installs a stand-in, so that no test
// reaches the printers of the machine it runs on. Null: the machine's own again.
using PrinterBackendFactory = std::unique_ptr<PrinterBackend> (*)();
void set_home_printer_backend(PrinterBackendFactory make);

// The stand-in at the end of the printer list.
QString pdf_printer_name();
bool is_pdf_printer(const QString &name);

// Installed printers, then the PDF stand-in.
QStringList printer_names();
// The chosen printer; before a choice the machine's default, the PDF stand-in where the
// machine has no printer. Empty when printers are installed but none is the default.
QString current_printer();
// Chooses by the whole name. 1, or -1 for a name that is not in the list.
int set_current_printer(const QString &name);

// Orientation and paper of the current printer (what it prints with where a list leaves them
// open). Setting: 1, -2 for an orientation other than 1 or 2, -1 for a paper it refuses.
int current_orientation();
int set_current_orientation(int orientation);
int current_paper();
int set_current_paper(int code);
QVector<PrinterPaper> current_papers();

// Paper code of a paper given by its width and length (256: user defined).
constexpr int user_paper_code = 256;
// Width (across, as the paper stands upright) and length of the current printer's paper, in
// tenths of a millimetre. Setting one keeps the other and makes the paper a user-defined one
// of that size: 1, -1 for a size of 0 or less, -3 without a current printer.
int current_paper_width();
int current_paper_length();
int set_current_paper_width(int tenths_mm);
int set_current_paper_length(int tenths_mm);

// The same as paper and orientation for a page layout.
QPageSize current_page_size();
QPageLayout::Orientation current_page_orientation();

// Orientation and paper of any printer of the list, as the current one would have them.
int printer_orientation(const QString &name);
int printer_paper(const QString &name);
QPageSize printer_page_size(const QString &name);
QPageLayout::Orientation printer_page_orientation(const QString &name);

// Forgets the choices of the run (back to the machine's default printer).
void reset_printer_choice();

// Grows with every change of the program's printer, paper or orientation choice, so that a
// page layout worked out from them can be kept until it changes (asking the machine's
// printers is slow on some machines).
quint64 printer_choice_serial();
