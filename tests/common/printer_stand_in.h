#pragma once

// Printers of the tests' own making, in place of the machine's: every test runs against them,
// whatever printers the machine has. The shared main installs one without printers (only the
// PDF stand-in of the printer service then exists); a test may install one with printers of
// its choosing. A print to one of them becomes a PDF file in `job_dir`; a queue named in
// `refusing` refuses the job when it is handed over, as a CUPS queue that rejects jobs does.

#include "printer_service.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

class FakePrinters : public PrinterBackend {
public:
    QStringList names;
    QString default_name;
    int paper_status = 0;          // 0: the printer takes the papers it lists
    QString job_dir = QDir::tempPath();
    QStringList jobs;              // "printer|file" of each job a printer took
    QStringList refusing;          // queues that refuse every job
    QStringList refused;           // "printer|file" of each job refused
    mutable int asked = 0;         // questions about the installed printers and their defaults

    QStringList printers() const override
    {
        ++asked;
        return names;
    }
    QString default_printer() const override
    {
        ++asked;
        return default_name;
    }
    QVector<PrinterPaper> papers(const QString &) const override
    {
        return {{9, QStringLiteral("A4")}, {11, QStringLiteral("A5")}, {1, QStringLiteral("Letter")}};
    }
    int default_paper(const QString &) const override
    {
        ++asked;
        return 9;
    }
    int accept_paper(const QString &printer, int code) const override
    {
        return paper_status ? paper_status : PrinterBackend::accept_paper(printer, code);
    }
    bool open(QPrinter &printer, const QString &name) override
    {
        if (!names.contains(name))
            return false;
        const int n = jobs.size() + refused.size() + 1;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(job_dir).filePath(QStringLiteral("job%1.pdf").arg(n)));
        return true;
    }
    int submit(QPrinter &printer, const QString &name, QString *reason) override
    {
        const QString job = name + QLatin1Char('|') + printer.outputFileName();
        if (refusing.contains(name)) {
            // No job exists, and no file stays.
            QFile::remove(printer.outputFileName());
            refused << job;
            *reason = QStringLiteral("Destination \"%1\" is not accepting jobs.").arg(name);
            return -1;
        }
        jobs << job;
        return 1;
    }
};

// The stand-in the shared main installs for every test executable.
inline std::unique_ptr<PrinterBackend> no_printers() { return std::make_unique<FakePrinters>(); }
