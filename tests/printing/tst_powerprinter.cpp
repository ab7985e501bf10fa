/*
 * Checks n_powerprinter against the fixture's fake printers, P1 and P2, with P2 as the machine
 * default; init gives every test new fakes over an empty list. The tests cover four things: the
 * semicolon-ended list strings, the status codes for accepted and refused values, paper measured
 * in tenths of a millimetre, and how the choice of printer and orientation is kept. That choice
 * lives outside any one wrapper, yet the fake machine's default stays P2 whatever the wrapper
 * picks.
 */
#include "print_fixture.h"
#include "test_registry.h"

// The printer wrapper over printers of our own: its list formats, statuses and the program's
// current printer, which outlives the wrapper.
class TestPowerPrinter : public QObject {
    Q_OBJECT

    PrintSession s;

private slots:
    // No rows are needed here: only the printers and the current printer state are under test.
    void init() { QVERIFY(s.start(0)); }
    void cleanup() { s.end(); }

    void lists_end_each_entry_with_a_semicolon()
    {
        n_powerprinter p;
        QCOMPARE(p.of_getprinterlist(), QStringLiteral("P1;P2;PDF文件;"));
        QCOMPARE(p.of_getdefaultprintername(), QStringLiteral("P2"));
        QCOMPARE(p.of_getsupportedpapersizelist(), QStringLiteral("9 A4;11 A5;1 Letter;"));
        int size = 0;
        // With nothing chosen, the paper reported is 9, the head of the supported list.
        QCOMPARE(p.of_getpapersize(size), 1L);
        QCOMPARE(size, 9);
    }

    void orientation_is_1_or_2_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<long>("status");
        QTest::addColumn<int>("after");
        QTest::newRow("portrait") << 1 << 1L << 1;
        QTest::newRow("landscape") << 2 << 1L << 2;
        // An out-of-range value is refused with -2 and leaves the orientation at 1, the portrait
        // it started with.
        QTest::newRow("0") << 0 << -2L << 1;
        QTest::newRow("3") << 3 << -2L << 1;
    }
    void orientation_is_1_or_2()
    {
        QFETCH(int, asked);
        QFETCH(long, status);
        QFETCH(int, after);
        n_powerprinter p;
        QCOMPARE(p.of_setprinterorientation(asked), status);
        int now = 0;
        QCOMPARE(p.of_getprinterorientation(now), 1L);
        QCOMPARE(now, after);
    }

    void printers_and_papers_by_exact_name()
    {
        n_powerprinter p;
        // Names match exactly: neither a prefix nor a trailing space finds P1, and a failed choice
        // leaves P2 in force.
        QVERIFY(p.of_setdefaultprinter(QStringLiteral("P")) < 0);
        QVERIFY(p.of_setdefaultprinter(QStringLiteral("P1 ")) < 0);
        QCOMPARE(p.of_getdefaultprintername(), QStringLiteral("P2"));
        QCOMPARE(p.of_setdefaultprinter(QStringLiteral("P1")), 1);
        QVERIFY(p.of_setpapersize(8) < 0);          // A3 is not among P1's papers
        QCOMPARE(p.of_setpapersize(11), 1L);
        int size = 0;
        p.of_getpapersize(size);
        QCOMPARE(size, 11);
    }

    // live_count shows the wrapper itself is gone at the closing brace, so the P1 and landscape
    // that the second wrapper reads were kept outside any instance.
    void the_chosen_printer_outlives_the_wrapper()
    {
        {
            n_powerprinter p;
            p.of_setdefaultprinter(QStringLiteral("P1"));
            p.of_setprinterorientation(2);
            QCOMPARE(n_powerprinter::live_count(), 1);
        }
        QCOMPARE(n_powerprinter::live_count(), 0);
        n_powerprinter again;
        QCOMPARE(again.of_getdefaultprintername(), QStringLiteral("P1"));
        int o = 0;
        again.of_getprinterorientation(o);
        QCOMPARE(o, 2);
        // The machine's default is not touched.
        QCOMPARE(s.printers->default_name, QStringLiteral("P2"));
    }

    void no_default_printer()
    {
        s.printers->default_name.clear();
        n_powerprinter p;
        // With no machine default, the name is this fixed text and the orientation cannot be read
        // at all.
        QCOMPARE(p.of_getdefaultprintername(), QStringLiteral("No printer defined"));
        int o = 0;
        QVERIFY(p.of_getprinterorientation(o) < 0);
    }

    void a_machine_without_printers_has_the_pdf_stand_in()
    {
        s.printers->names.clear();
        s.printers->default_name.clear();
        n_powerprinter p;
        QCOMPARE(p.of_getprinterlist(), QStringLiteral("PDF文件;"));
        QCOMPARE(p.of_getdefaultprintername(), QStringLiteral("PDF文件"));
        QVERIFY(p.of_getsupportedpapersizelist().contains(QStringLiteral(";9 A4;")));
        QCOMPARE(p.of_setpapersize(11), 1L);
    }

    // Width and length in tenths of a millimetre, of the paper as it stands upright.
    void paper_width_and_length()
    {
        n_powerprinter p;
        int width = 0, length = 0;
        QCOMPARE(p.of_getpaperwidth(width), short(1));
        QCOMPARE(p.of_getpaperlength(length), short(1));
        QCOMPARE(width, 2100);                       // A4
        QCOMPARE(length, 2970);
        p.of_setprinterorientation(2);               // the paper still stands upright
        p.of_getpaperwidth(width);
        QCOMPARE(width, 2100);

        // Setting one side keeps the other, and the paper then counts as user-defined (256) rather
        // than any listed size.
        QCOMPARE(p.of_setpaperwidth(1500), short(1));
        p.of_getpaperwidth(width);
        p.of_getpaperlength(length);
        QCOMPARE(width, 1500);
        QCOMPARE(length, 2970);
        int size = 0;
        p.of_getpapersize(size);
        QCOMPARE(size, 256);                         // a user-defined paper
        QCOMPARE(p.of_setpaperlength(1000), short(1));
        p.of_getpaperlength(length);
        QCOMPARE(length, 1000);
        // 1500 by 1000 tenths become a 150 × 100 mm page as given, even though the width now
        // exceeds the length.
        QCOMPARE(current_page_size().size(QPageSize::Millimeter), QSizeF(150, 100));

        // Zero and negative lengths are refused with -1 and leave the earlier width of 1500 in
        // place.
        QCOMPARE(p.of_setpaperwidth(0), short(-1));
        QCOMPARE(p.of_setpaperlength(-5), short(-1));
        p.of_getpaperwidth(width);
        QCOMPARE(width, 1500);
        // A paper of the list goes back to the printer's own size.
        QCOMPARE(p.of_setpapersize(11), 1L);
        p.of_getpaperwidth(width);
        QCOMPARE(width, 1480);                       // A5
    }

    void paper_width_without_a_printer()
    {
        s.printers->default_name.clear();
        n_powerprinter p;
        int width = 7;
        // The getter fails without a current printer and leaves the caller's 7 untouched.
        QVERIFY(p.of_getpaperwidth(width) < 0);
        QCOMPARE(width, 7);
        QVERIFY(p.of_setpaperlength(1000) < 0);
    }

    // Without printers of a test's own, the tests' stand-in has none: the machine's printers
    // are never asked, whatever it has installed.
    void tests_never_reach_the_machines_printers()
    {
        set_printer_backend(nullptr);
        QCOMPARE(printer_names(), QStringList{pdf_printer_name()});
        QCOMPARE(current_printer(), pdf_printer_name());
        QVERIFY(dynamic_cast<FakePrinters *>(&printer_backend()));
    }

    // A list that leaves paper and orientation open prints with the current printer's.
    void lists_print_with_the_current_printers_paper()
    {
        // Restarted over d_print_plain, a list that names no paper or orientation of its own.
        QVERIFY(s.start(3, QStringLiteral("d_print_plain")));
        n_powerprinter p;
        p.of_setdefaultprinter(QStringLiteral("P1"));
        p.of_setprinterorientation(2);
        p.of_setpapersize(11);
        QCOMPARE(s.list->print(), 1);
        QCOMPARE(s.printers->jobs.size(), 1);
        // Each job is recorded as printer and file path joined by '|', so the first piece is the
        // printer and the last is the PDF.
        const QStringList job = s.printers->jobs.first().split(QLatin1Char('|'));
        QCOMPARE(job.first(), QStringLiteral("P1"));
        // A5 landscape.
        const QString size = testpdf::pdf_info(job.last(), QStringLiteral("Page size"));
        // A5 is 148 × 210 mm, about 419.5 × 595.3 points; turned landscape, the width comes first,
        // giving 595 by roughly 420.
        QVERIFY2(size.startsWith(QStringLiteral("595 x 42")), qPrintable(size));
    }
};

TUVO_TEST(TestPowerPrinter);
#include "tst_powerprinter.moc"
