/*
 * Tests a list control's printing to PDF: page-range parsing, paper codes, pagination with
 * repeated headers and page counts, zoom and margins, orientation and paper size, copies of a
 * range, a computed footer, the print preview, ruled-list rule positions, Song-font text read
 * back, and the save-file fallback when no printer exists. Most tests build a control with make(),
 * print it into the fixture's directory with print(), and check the file through the pdf_reader
 * helpers: page count, page text, words and page size. cleanup() drops the control after each
 * test, so every test begins without one.
 */
#include "dwview_fixture.h"
#include "test_registry.h"

#include "dw/list_control.h"
#include "dw/list_print.h"
#include "fonts.h"
#include "pdf_reader.h"

#include <memory>

using testpdf::pdf_info;
using testpdf::pdf_text;
using testpdf::pdf_words;

class TestListPrint : public QObject {
    Q_OBJECT

    ViewDatabase m_db;
    // Owns the control under test; make() replaces it and cleanup() releases it, so no state
    // carries from one test to the next.
    std::unique_ptr<ListControl> m_list;

    // Returns null when the database cannot be opened, so callers wrap it in QVERIFY; the data
    // object and the transaction object are both set before retrieve(), which reads through
    // m_db.sqlca.
    ListControl *make(int rows = 60)
    {
        if (!m_db.open(rows))
            return nullptr;
        m_list.reset(new ListControl);
        m_list->set_dataobject(QStringLiteral("d_view_item"));
        m_list->set_trans_object(&m_db.sqlca);
        m_list->retrieve();
        return m_list.get();
    }
    // Any earlier file of that name is removed first, so a stale file cannot pass the checks; an
    // empty string means print_to_pdf did not return 1.
    QString print(const QString &name = QStringLiteral("out.pdf"))
    {
        const QString path = m_db.dir.filePath(name);
        QFile::remove(path);
        return m_list->print_to_pdf(path) == 1 ? path : QString();
    }
    // Reads the "Pages" field of the file's info; toInt() gives 0 when the field is missing or not
    // a number.
    int pdf_pages(const QString &path) { return pdf_info(path, QStringLiteral("Pages")).toInt(); }

private slots:
    // Font substitutions are installed once, before any test prints or measures text.
    void initTestCase() { install_font_substitutions(); }
    void cleanup() { m_list.reset(); }

    // Expected parses: an empty text means every page; blanks are ignored; results come back
    // sorted and without duplicates; pages past the count are dropped but the text still parses,
    // so "2-9" of 3 gives {2, 3} and "7" gives nothing; a word, a backwards range or page 0 fails.
    void page_range_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("empty: all") << "" << 3 << true << QList<int>{1, 2, 3};
        QTest::newRow("list and range") << "1-3,5" << 6 << true << QList<int>{1, 2, 3, 5};
        QTest::newRow("blanks, any order") << " 4 - 5 , 1 " << 6 << true << QList<int>{1, 4, 5};
        QTest::newRow("repeated") << "2,2,1-2" << 3 << true << QList<int>{1, 2};
        QTest::newRow("past the end") << "2-9" << 3 << true << QList<int>{2, 3};
        QTest::newRow("no such page") << "7" << 3 << true << QList<int>{};
        QTest::newRow("word") << "all" << 3 << false << QList<int>{};
        QTest::newRow("backwards") << "3-1" << 3 << false << QList<int>{};
        QTest::newRow("page 0") << "0" << 3 << false << QList<int>{};
    }
    void page_range()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(bool, ok);
        QFETCH(QList<int>, pages);
        QVector<int> out;
        // Both the success flag and the collected page numbers are checked, including the empty
        // list on failure.
        QCOMPARE(parse_page_range(text, count, &out), ok);
        QCOMPARE(QList<int>(out.begin(), out.end()), pages);
    }

    // Codes 1, 5, 8, 9, 11 and 13 name fixed sizes; 0 (the printer's own) and unknown codes give
    // an invalid size, marked here by id -1.
    void paper_codes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("id");
        QTest::newRow("letter") << 1 << int(QPageSize::Letter);
        QTest::newRow("legal") << 5 << int(QPageSize::Legal);
        QTest::newRow("A3") << 8 << int(QPageSize::A3);
        QTest::newRow("A4") << 9 << int(QPageSize::A4);
        QTest::newRow("A5") << 11 << int(QPageSize::A5);
        QTest::newRow("B5") << 13 << int(QPageSize::JisB5);
        QTest::newRow("printer's own") << 0 << -1;
        QTest::newRow("unknown") << 999 << -1;
    }
    void paper_codes()
    {
        QFETCH(int, code);
        QFETCH(int, id);
        const QPageSize size = page_size_for_code(code);
        // Validity must match the expected id, and the id itself is compared only for a valid
        // size.
        QCOMPARE(size.isValid(), id >= 0);
        if (id >= 0)
            QCOMPARE(int(size.id()), id);
    }

    // 130 rows must span at least three pages, and page_count() must match the file; each page has
    // to open with the header captions and carry its own "第n页共m页" mark, while 合计 may appear only
    // on the last page.
    void pages_repeat_the_header_and_count_themselves()
    {
        QVERIFY(make(130));
        const QString path = print();
        QVERIFY(!path.isEmpty());
        const int pages = pdf_pages(path);
        QVERIFY(pages >= 3);
        QCOMPARE(m_list->page_count(), pages);
        int next = 4; // 物品4 … 物品130, each once, in order
        for (int page = 1; page <= pages; ++page) {
            const QString text = pdf_text(path, page);
            QVERIFY2(text.startsWith(QStringLiteral("编码名称数量单价日期类别启用")), qPrintable(text.left(40)));
            QVERIFY(text.contains(QStringLiteral("第%1页共%2页").arg(page).arg(pages)));
            QCOMPARE(text.contains(QStringLiteral("合计")), page == pages);
            // Words are split on spaces; mid(2) drops the two-character 物品 prefix to leave the
            // item number.
            for (const QString &word : pdf_words(path, page).split(QLatin1Char(' ')))
                if (word.startsWith(QStringLiteral("物品"))) {
                    QCOMPARE(word.mid(2).toInt(), next);
                    ++next;
                }
        }
        // next reaches 131 only if every item through 物品130 was seen; the total checked next is
        // 8,509 for items 4 to 130 (8,515 minus 1 + 2 + 3) plus 16.25.
        QCOMPARE(next, 131);
        // 4 + 5 + … + 130 at 1.00, plus 16.25 of the three fixed rows.
        QVERIFY(pdf_words(path, pages).split(QLatin1Char(' ')).contains(QStringLiteral("8,525.25")));
    }

    // Half zoom must give fewer pages and 1510-unit top and bottom margins more, and each time the
    // printed file must have as many pages as page_count() predicts.
    void zoom_and_margins_change_the_pages()
    {
        QVERIFY(make(130));
        const int plain = m_list->page_count();
        m_list->modify(QStringLiteral("DataWindow.Zoom=50"));
        const int small = m_list->page_count();
        QVERIFY(small < plain);
        QCOMPARE(pdf_pages(print(QStringLiteral("zoom.pdf"))), small);
        // Zoom goes back to 100 so that only the margins differ from the plain layout.
        m_list->modify(QStringLiteral("DataWindow.Zoom=100 DataWindow.Print.Margin.Top=1510"
                                      " DataWindow.Print.Margin.Bottom=1510"));
        const int narrow = m_list->page_count();
        QVERIFY(narrow > plain);
        QCOMPARE(pdf_pages(print(QStringLiteral("margins.pdf"))), narrow);
    }

    void orientation_and_paper_reach_the_printout()
    {
        QVERIFY(make(3));
        m_list->modify(QStringLiteral("DataWindow.Print.Orientation=1 DataWindow.Print.Paper.Size=8"));
        // "1191 x 842 pts (A3)": landscape A3.
        const QString size = pdf_info(print(), QStringLiteral("Page size"));
        QVERIFY2(size.startsWith(QStringLiteral("1191 x 842")), qPrintable(size));
        // Orientation 2 with paper 11 must give A5 standing upright, 420 wide by 595 high.
        m_list->modify(QStringLiteral("DataWindow.Print.Orientation=2 DataWindow.Print.Paper.Size=11"));
        const QString a5 = pdf_info(print(), QStringLiteral("Page size"));
        QVERIFY2(a5.startsWith(QStringLiteral("420 x 595")), qPrintable(a5));
    }

    // Two copies of page 2 make a two-page file, each page still reading "of" the full count; an
    // unparseable range makes print_to_pdf return -1.
    void copies_of_a_page_range()
    {
        QVERIFY(make(130));
        const int pages = m_list->page_count();
        m_list->modify(QStringLiteral("DataWindow.Print.Copies=2 DataWindow.Print.Page.Range='2'"));
        const QString path = print();
        QCOMPARE(pdf_pages(path), 2);
        for (int page = 1; page <= 2; ++page)
            QVERIFY(pdf_text(path, page).contains(QStringLiteral("第2页共%1页").arg(pages)));
        // Copies go back to 1 so that only the bad range decides the result.
        m_list->modify(QStringLiteral("DataWindow.Print.Copies=1 DataWindow.Print.Page.Range='x'"));
        QCOMPARE(m_list->print_to_pdf(m_db.dir.filePath(QStringLiteral("bad.pdf"))), -1);
    }

    // A footer compute object built from page() and pagecount() must print "页n/m" on every page,
    // and the test requires that the built-in 第n页 mark is then absent.
    void footer_band_counts_pages()
    {
        QVERIFY(make(130));
        ListDef def = m_list->store()->definition();
        ListObject page;
        page.kind = ListObjectKind::Compute;
        page.name = QStringLiteral("c_page");
        page.band = ListBand::Footer;
        page.expression = QStringLiteral("'页' + string(page()) + '/' + string(pagecount())");
        page.x = 160;
        page.width = 600;
        page.height = 60;
        def.objects.append(page);
        def.footer_height = 64;
        m_list->set_definition(def);
        m_list->retrieve();
        const QString path = print();
        const int pages = pdf_pages(path);
        for (int page = 1; page <= pages; ++page) {
            const QString text = pdf_text(path, page);
            QVERIFY(text.contains(QStringLiteral("页%1/%2").arg(page).arg(pages)));
            QVERIFY(!text.contains(QStringLiteral("第%1页").arg(page)));
        }
    }

    void preview_shows_pages_and_reports_objects()
    {
        QVERIFY(make(20));
        m_list->resize(700, 500);
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
        // modify() returns an empty string when every setting was accepted.
        QCOMPARE(m_list->modify(QStringLiteral(
                     "datawindow.print.preview.zoom=80 datawindow.print.preview=yes"
                     " datawindow.print.preview.rulers=true")),
                 QString());
        QVERIFY(m_list->is_previewing());
        auto *preview = m_list->findChild<ListPreview *>();
        QVERIFY(preview && preview->isVisible());
        // Twenty rows fit on a single A4 page.
        QCOMPARE(preview->page_count(), 1);
        // The pixel at (3, 3) falls in the ruler while rulers are on (window colour) and in the
        // viewport's dark background once they are off.
        auto corner = [&] { return preview->viewport()->grab().toImage().pixel(3, 3); };
        QCOMPARE(corner(), preview->palette().color(QPalette::Window).rgb()); // the rulers
        m_list->modify(QStringLiteral("datawindow.print.preview.rulers=false"));
        QCOMPARE(corner(), preview->viewport()->palette().color(QPalette::Dark).rgb());
        m_list->modify(QStringLiteral("datawindow.print.preview.rulers=true"));

        QList<QPair<int, QString>> clicks;
        connect(m_list.get(), &ListControl::doubleclicked_event,
                [&](int, int, int row, const QString &dwo, int *) { clicks.append({row, dwo}); });
        // The same A4 pagination is built outside the preview so that each item's position can be
        // mapped to preview pixels through paint_for, using the preview's scale and page 1's
        // top-left corner.
        const ListPages pages(*m_list->store(),
                              list_page_layout(m_list->store()->definition(), QPageSize(QPageSize::A4)));
        const ListPaint how = pages.paint_for(preview->px_per_mm(), preview->page_rect(1).topLeft());
        // Returns a null point when no item of that name and row is on page 1.
        auto point_of = [&](const QString &name, int row) {
            for (const ListItem &it : pages.items(1))
                if (it.name == name && it.row == row)
                    return item_rect(it, how).center().toPoint();
            return QPoint();
        };
        // Double-clicking header text name_t on row 0 and column name on row 3 must each raise
        // doubleclicked_event with that row and object name.
        QTest::mouseDClick(preview->viewport(), Qt::LeftButton, {}, point_of(QStringLiteral("name_t"), 0));
        QTest::mouseDClick(preview->viewport(), Qt::LeftButton, {}, point_of(QStringLiteral("name"), 3));
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(clicks[0], qMakePair(0, QStringLiteral("name_t")));
        QCOMPARE(clicks[1], qMakePair(3, QStringLiteral("name")));

        // Hiding a column closes up the grid on the page.
        m_list->modify(QStringLiteral("name.visible=false name_t.visible=false"));
        const ListPages narrower(*m_list->store(),
                                 list_page_layout(m_list->store()->definition(), QPageSize(QPageSize::A4)));
        double qty_x = -1;
        for (const ListItem &it : narrower.items(1))
            if (it.name == QLatin1String("qty") && it.row == 1)
                qty_x = it.rect.x();
        // Right after code, where name stood, past the default left margin.
        QCOMPARE(qty_x, default_margin_across + 5.0 + 250 + 10);
        // Turning preview off has to hide the preview widget.
        m_list->modify(QStringLiteral("datawindow.print.preview=no"));
        QVERIFY(!preview->isVisible());
    }

    // Where a ruled list's rules stand, per band: cell edges a few units apart are one rule,
    // the rows' edges hold for every band, the right edge of the rows closes each band.
    void rule_columns_data()
    {
        // Rules are x positions in ascending order, one per distinct edge.
        QTest::addColumn<QString>("hide");
        QTest::addColumn<int>("band");
        QTest::addColumn<QList<double>>("columns");
        QTest::newRow("header") << "" << int(ListBand::Header) << QList<double>{160, 415, 825, 1035, 1290};
        QTest::newRow("rows") << "" << int(ListBand::Detail) << QList<double>{160, 415, 825, 1035, 1290};
        // 合计 spans two columns; nothing stands under the price, closed by the right edge.
        QTest::newRow("summary") << "" << int(ListBand::Summary) << QList<double>{160, 825, 1035, 1290};
        // A hidden column closes up: the columns right of it move left by its room.
        QTest::newRow("rows, name hidden") << "name.visible=false t_2.visible=false"
                                           << int(ListBand::Detail) << QList<double>{160, 415, 625, 880};
        // Hiding name and its caption drops the rule at 825 and moves 1035 and 1290 left by 410,
        // the 825 − 415 room that column had, giving 625 and 880.
        QTest::newRow("header, name hidden") << "name.visible=false t_2.visible=false"
                                             << int(ListBand::Header) << QList<double>{160, 415, 625, 880};
    }
    void rule_columns()
    {
        QFETCH(QString, hide);
        QFETCH(int, band);
        QFETCH(QList<double>, columns);
        // Each row builds its own control on the stack from the ruled data object, which must load
        // (returning 1) and be flagged ruled.
        QVERIFY(m_db.open(3));
        ListControl list;
        QCOMPARE(list.set_dataobject(QStringLiteral("d_view_ruled")), 1);
        QVERIFY(list.store()->definition().ruled);
        if (!hide.isEmpty())
            QCOMPARE(list.modify(hide), QString());
        const ListDef &def = list.store()->definition();
        // The leading :: picks the free function, since this slot has the same name.
        const QVector<double> got = ::rule_columns(def, ListGeometry(def), ListBand(band));
        QCOMPARE(QList<double>(got.begin(), got.end()), columns);
    }

    // A list in 宋体, whose Chinese face draws the Latin letters and digits too (and would give
    // digits after a letter glyphs of their own): every code and name reads back from the
    // file as printed, a run of characters in the radicals' order among them.
    void song_list_reads_back_as_printed()
    {
        // Three fixed rows come with the database; each added name gets a code HRB400, HRB401 and
        // so on, so retrieve must return 3 plus the number of names.
        QVERIFY(m_db.open(3));
        const QStringList names = QStringList{testpdf::radical_run()} + testpdf::mixed_texts();
        QStringList codes{QStringLiteral("A001"), QStringLiteral("A003")};
        for (int i = 0; i < names.size(); ++i) {
            codes << QStringLiteral("HRB%1").arg(400 + i);
            QVERIFY(m_db.sqlca.exec(QStringLiteral("INSERT INTO item (code, name, qty) VALUES (?, ?, ?)"),
                                    {codes.last(), names[i], i}));
        }
        m_list.reset(new ListControl);
        m_list->set_dataobject(QStringLiteral("d_view_ruled"));
        m_list->set_trans_object(&m_db.sqlca);
        QCOMPARE(m_list->retrieve(), 3 + int(names.size()));
        // Room for the whole run in one cell.
        QCOMPARE(m_list->modify(QStringLiteral("name.width=1700 qty.x=2130 price.x=2340")), QString());
        const QString path = print();
        QVERIFY(!path.isEmpty());
        const QString text = pdf_text(path);
        // Every name, code and the captions 编码, 名称, 单价 and 合计 must be found in the extracted text;
        // the failure message shows the missing string and the full text.
        for (const QString &t : names + codes + QStringList{QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("单价"),
                                                             QStringLiteral("合计")})
            QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" in ") + text));
    }

    // The tests' printers stand in for the machine's: none is installed, whatever the machine
    // has.
    void print_without_a_printer_asks_for_a_file()
    {
        // The responder stands in for the save-file dialog: it records the offered name and
        // answers with a path in the fixture directory.
        QVERIFY(make(3));
        const QString path = m_db.dir.filePath(QStringLiteral("asked.pdf"));
        QString offered;
        set_save_file_responder([&](const SaveFileCall &call, QString &out) {
            offered = call.initial_name;
            out = path;
            return 1;
        });
        // With no printer, print() must offer the data object's name plus ".pdf" and write the
        // file, whose first page carries the total.
        QCOMPARE(m_list->print(), 1);
        QCOMPARE(offered, QStringLiteral("d_view_item.pdf"));
        QVERIFY(pdf_text(path, 1).contains(QStringLiteral("合计")));
        // A responder that returns 0 acts as a cancelled dialog, and print() must then return -1.
        set_save_file_responder([](const SaveFileCall &, QString &) { return 0; });
        QCOMPARE(m_list->print(), -1);
        // Clearing the responder keeps it from affecting tests that run later.
        set_save_file_responder(nullptr);
    }
};

TUVO_TEST(TestListPrint);
#include "tst_list_print.moc"
