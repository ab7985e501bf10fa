/*
 * Keeps the program's printer choice in one static state: the backend that lists installed
 * printers, the chosen printer name, each printer's chosen orientation and paper, and a change
 * counter. Getters use a stored choice first and otherwise fall back to the backend's defaults;
 * the PDF name, appended after the installed printers, has its own defaults of portrait and paper
 * 9. Setters check the value, store it under the current printer's name and raise the counter,
 * while replacing the backend or resetting clears every choice. The machine backend prints by
 * having Qt write a temporary PDF in open() and handing that file to a CUPS queue in submit().
 */
#include "printer_service.h"

#include "dw/list_print.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <cmath>
#include <cups/cups.h>

// The default acceptance is a linear scan: a code is taken when papers() lists it, otherwise -1.
int PrinterBackend::accept_paper(const QString &printer, int code) const
{
    for (const PrinterPaper &p : papers(printer))
        if (p.code == code)
            return 1;
    return -1;
}

int PrinterBackend::submit(QPrinter &, const QString &, QString *) { return 1; }

namespace {

// The list engine's paper codes, each with Qt's name of the paper.
QVector<PrinterPaper> engine_papers()
{
    QVector<PrinterPaper> out;
    // Codes with no valid page size are skipped, so the list holds only codes page_size_for_code
    // knows, in rising order.
    for (int code = 1; code <= 70; ++code) {
        const QPageSize size = page_size_for_code(code);
        if (size.isValid())
            out.append({code, size.name()});
    }
    return out;
}

// Maps a Qt size back to the lowest engine code whose size is equivalent, or 0 when the size is
// invalid or matches none; the engine list is rebuilt on every call.
int code_of(const QPageSize &size)
{
    if (!size.isValid())
        return 0;
    for (const PrinterPaper &p : engine_papers())
        if (page_size_for_code(p.code).isEquivalentTo(size))
            return p.code;
    return 0;
}

class MachinePrinters : public PrinterBackend {
public:
    QStringList printers() const override { return QPrinterInfo::availablePrinterNames(); }
    QString default_printer() const override { return QPrinterInfo::defaultPrinterName(); }
    QVector<PrinterPaper> papers(const QString &printer) const override
    {
        QVector<PrinterPaper> out;
        QVector<int> seen;
        for (const QPageSize &size : QPrinterInfo::printerInfo(printer).supportedPageSizes()) {
            const int code = code_of(size);
            // Several Qt sizes can map to one code, so `seen` keeps each code once, and sizes with
            // no code (0) are dropped.
            if (code > 0 && !seen.contains(code)) {
                seen.append(code);
                out.append({code, page_size_for_code(code).name()});
            }
        }
        // Offered in engine-code order, not the order the printer reports.
        std::sort(out.begin(), out.end(),
                  [](const PrinterPaper &a, const PrinterPaper &b) { return a.code < b.code; });
        return out;
    }
    int default_paper(const QString &printer) const override
    {
        const int code = code_of(QPrinterInfo::printerInfo(printer).defaultPageSize());
        // A default size with no engine code falls back to 9, A4 by the header's codes.
        return code > 0 ? code : 9;
    }
    // The machine's printers are CUPS queues. Qt's own print engine hands its pages to CUPS
    // and drops CUPS's answer, so a queue that refuses the job would go unsaid: the pages
    // become a PDF file of ours, which submit() hands to the queue and whose answer it reads.
    bool open(QPrinter &printer, const QString &name) override
    {
        // Only names the machine reports are opened; the PDF name is not among them.
        if (!printers().contains(name))
            return false;
        QTemporaryFile file(QDir::temp().filePath(QStringLiteral("tuvo-print-XXXXXX.pdf")));
        // Auto-removal is off so the file outlives this object at return; submit() deletes it
        // after handing it over.
        file.setAutoRemove(false);
        if (!file.open())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file.fileName());
        return true;
    }
    int submit(QPrinter &printer, const QString &name, QString *reason) override
    {
        const QString path = printer.outputFileName();
        // A custom size goes out with its shorter side first and one decimal: a 297 × 210 mm
        // landscape page gives "Custom.210.0x297.0mm".
        const QSizeF mm = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
        const QPageSize::PageSizeId id = printer.pageLayout().pageSize().id();
        // The sheet the pages are laid out for; a landscape page is turned onto it.
        const QByteArray media = id != QPageSize::Custom
            ? printer.pageLayout().pageSize().key().toUtf8()
            : QStringLiteral("Custom.%1x%2mm")
                  .arg(qMin(mm.width(), mm.height()), 0, 'f', 1)
                  .arg(qMax(mm.width(), mm.height()), 0, 'f', 1)
                  .toUtf8();
        cups_option_t *options = nullptr;
        const int count = cupsAddOption("media", media.constData(), 0, &options);
        const int job = cupsPrintFile(name.toUtf8().constData(), QFile::encodeName(path).constData(),
                                      printer.docName().toUtf8().constData(), count, options);
        cupsFreeOptions(count, options);
        // The PDF is deleted whether or not the queue took the job.
        QFile::remove(path);
        if (job > 0)
            return 1;
        if (reason)
            *reason = QString::fromUtf8(cupsLastErrorString());
        return -1;
    }
};

std::unique_ptr<PrinterBackend> machine_printers() { return std::make_unique<MachinePrinters>(); }

struct Choice {
    int orientation = 0;   // 0: the printer's own
    int paper = 0;
    QSizeF user_mm;        // the size of a user-defined paper (paper 256), upright
};

struct State {
    // A factory rather than an instance, so a null set_printer_backend can build a fresh home
    // backend.
    PrinterBackendFactory home = machine_printers;
    std::unique_ptr<PrinterBackend> backend = machine_printers();
    QString current;       // empty: not chosen in this run
    QHash<QString, Choice> choices;
    // Never goes down, not even on reset, so a value once seen always marks a change.
    quint64 serial = 0;
};

State &state()
{
    // Created on first use, which also makes the first machine backend at that point.
    static State s;
    return s;
}

} // namespace

void set_printer_backend(std::unique_ptr<PrinterBackend> backend)
{
    // Choices are keyed by the old backend's printer names, so they are dropped with it.
    state().backend = backend ? std::move(backend) : state().home();
    reset_printer_choice();
}

void set_home_printer_backend(PrinterBackendFactory make)
{
    state().home = make ? make : machine_printers;
    set_printer_backend(nullptr);
}

PrinterBackend &printer_backend() { return *state().backend; }

QString pdf_printer_name() { return QStringLiteral("PDF文件"); }

bool is_pdf_printer(const QString &name) { return name == pdf_printer_name(); }

QStringList printer_names()
{
    QStringList names = printer_backend().printers();
    names.append(pdf_printer_name());
    return names;
}

QString current_printer()
{
    // A stored choice wins; otherwise the answer is worked out again on every call.
    if (!state().current.isEmpty())
        return state().current;
    const QStringList installed = printer_backend().printers();
    if (installed.isEmpty())
        return pdf_printer_name();
    const QString def = printer_backend().default_printer();
    // A default the backend does not list yields empty, which the getters below treat as no
    // printer.
    return installed.contains(def) ? def : QString();
}

int set_current_printer(const QString &name)
{
    // The name must match a listed name exactly, the PDF name included.
    if (!printer_names().contains(name))
        return -1;
    state().current = name;
    ++state().serial;
    return 1;
}

int current_orientation() { return printer_orientation(current_printer()); }

int printer_orientation(const QString &name)
{
    // value() gives a default Choice for a printer never set, whose orientation 0 means no choice.
    const int chosen = state().choices.value(name).orientation;
    if (chosen)
        return chosen;
    return is_pdf_printer(name) || name.isEmpty() ? 1 : printer_backend().default_orientation(name);
}

int set_current_orientation(int orientation)
{
    if (orientation != 1 && orientation != 2)
        return -2;
    const QString name = current_printer();
    if (name.isEmpty())
        return -3;
    // operator[] creates the printer's entry on first use.
    state().choices[name].orientation = orientation;
    ++state().serial;
    return 1;
}

QVector<PrinterPaper> current_papers()
{
    const QString name = current_printer();
    if (name.isEmpty())
        return {};
    return is_pdf_printer(name) ? engine_papers() : printer_backend().papers(name);
}

int current_paper() { return printer_paper(current_printer()); }

int printer_paper(const QString &name)
{
    const int chosen = state().choices.value(name).paper;
    if (chosen)
        return chosen;
    if (name.isEmpty())
        return 0;
    return is_pdf_printer(name) ? 9 : printer_backend().default_paper(name);
}

int set_current_paper(int code)
{
    const QString name = current_printer();
    if (name.isEmpty())
        return -3;
    int status = -1;
    // The PDF printer takes any engine code; status stays -1 for any other code.
    if (is_pdf_printer(name)) {
        for (const PrinterPaper &p : engine_papers())
            if (p.code == code)
                status = 1;
    } else {
        status = printer_backend().accept_paper(name, code);
    }
    // A refused paper leaves the stored choice and the counter as they were.
    if (status > 0) {
        state().choices[name].paper = code;
        ++state().serial;
    }
    return status;
}

QPageSize printer_page_size(const QString &name)
{
    const Choice chosen = state().choices.value(name);
    // The stored size is used only while the paper is still 256; choosing a standard code later
    // keeps user_mm but ignores it.
    if (chosen.paper == user_paper_code && chosen.user_mm.isValid())
        return QPageSize(chosen.user_mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const QPageSize size = page_size_for_code(printer_paper(name));
    // Falls back to A4 for code 0 (empty name) or a code with no page size, such as 256 before any
    // size was set.
    return size.isValid() ? size : QPageSize(QPageSize::A4);
}

namespace {

QSizeF current_paper_mm()
{
    return current_page_size().size(QPageSize::Millimeter);
}

// Shared by the width and length setters; the printer's orientation choice is left as it is.
int set_current_paper_mm(const QSizeF &mm)
{
    const QString name = current_printer();
    if (name.isEmpty())
        return -3;
    Choice &chosen = state().choices[name];
    chosen.paper = user_paper_code;
    chosen.user_mm = mm;
    ++state().serial;
    return 1;
}

} // namespace

// Millimetres become rounded tenths: A4's 210.0 mm width gives 2100.
int current_paper_width() { return int(std::lround(current_paper_mm().width() * 10)); }

int current_paper_length() { return int(std::lround(current_paper_mm().height() * 10)); }

int set_current_paper_width(int tenths_mm)
{
    if (tenths_mm <= 0)
        return -1;
    // The current length is kept: on A4, a width of 1000 gives a 100.0 × 297.0 mm user paper.
    return set_current_paper_mm(QSizeF(tenths_mm / 10.0, current_paper_mm().height()));
}

int set_current_paper_length(int tenths_mm)
{
    if (tenths_mm <= 0)
        return -1;
    return set_current_paper_mm(QSizeF(current_paper_mm().width(), tenths_mm / 10.0));
}

QPageLayout::Orientation printer_page_orientation(const QString &name)
{
    return printer_orientation(name) == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageSize current_page_size() { return printer_page_size(current_printer()); }

QPageLayout::Orientation current_page_orientation()
{
    return printer_page_orientation(current_printer());
}

void reset_printer_choice()
{
    // With no current name, current_printer() goes back to the backend's default.
    state().current.clear();
    state().choices.clear();
    ++state().serial;
}

quint64 printer_choice_serial() { return state().serial; }
