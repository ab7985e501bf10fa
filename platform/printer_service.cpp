#include "printer_service.h"

#include "dw/list_print.h"

#include <QHash>
#include <QPrinter>
#include <QPrinterInfo>

int PrinterBackend::accept_paper(const QString &printer, int code) const
{
    for (const PrinterPaper &p : papers(printer))
        if (p.code == code)
            return 1;
    return -1;
}

namespace {

// The list engine's paper codes, each with Qt's name of the paper.
QVector<PrinterPaper> engine_papers()
{
    QVector<PrinterPaper> out;
    for (int code = 1; code <= 70; ++code) {
        const QPageSize size = page_size_for_code(code);
        if (size.isValid())
            out.append({code, size.name()});
    }
    return out;
}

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
            if (code > 0 && !seen.contains(code)) {
                seen.append(code);
                out.append({code, page_size_for_code(code).name()});
            }
        }
        std::sort(out.begin(), out.end(),
                  [](const PrinterPaper &a, const PrinterPaper &b) { return a.code < b.code; });
        return out;
    }
    int default_paper(const QString &printer) const override
    {
        const int code = code_of(QPrinterInfo::printerInfo(printer).defaultPageSize());
        return code > 0 ? code : 9;
    }
    bool open(QPrinter &printer, const QString &name) override
    {
        printer.setPrinterName(name);
        return printer.isValid();
    }
};

struct Choice {
    int orientation = 0;   // 0: the printer's own
    int paper = 0;
};

struct State {
    std::unique_ptr<PrinterBackend> backend = std::make_unique<MachinePrinters>();
    QString current;       // empty: not chosen in this run
    QHash<QString, Choice> choices;
    quint64 serial = 0;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

void set_printer_backend(std::unique_ptr<PrinterBackend> backend)
{
    state().backend = backend ? std::move(backend) : std::make_unique<MachinePrinters>();
    reset_printer_choice();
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
    if (!state().current.isEmpty())
        return state().current;
    const QStringList installed = printer_backend().printers();
    if (installed.isEmpty())
        return pdf_printer_name();
    const QString def = printer_backend().default_printer();
    return installed.contains(def) ? def : QString();
}

int set_current_printer(const QString &name)
{
    if (!printer_names().contains(name))
        return -1;
    state().current = name;
    ++state().serial;
    return 1;
}

int current_orientation() { return printer_orientation(current_printer()); }

int printer_orientation(const QString &name)
{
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
    if (is_pdf_printer(name)) {
        for (const PrinterPaper &p : engine_papers())
            if (p.code == code)
                status = 1;
    } else {
        status = printer_backend().accept_paper(name, code);
    }
    if (status > 0) {
        state().choices[name].paper = code;
        ++state().serial;
    }
    return status;
}

QPageSize printer_page_size(const QString &name)
{
    const QPageSize size = page_size_for_code(printer_paper(name));
    return size.isValid() ? size : QPageSize(QPageSize::A4);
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
    state().current.clear();
    state().choices.clear();
    ++state().serial;
}

quint64 printer_choice_serial() { return state().serial; }
