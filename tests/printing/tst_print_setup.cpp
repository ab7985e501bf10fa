/*
 * Tests the print set-up window w_public_print against a session whose g_dw holds a list. It
 * checks what the controls show on opening, and that typed margins, copies, zooms, range and
 * rulers change only the preview dw_1 while g_dw keeps its own. Orientation, paper and printer
 * choices also reach the current printer. init starts a fresh session before every test, and
 * cleanup deletes any window still open before ending that session. ink_columns compares a margin
 * field's pixels with the same text drawn whole, to show that no digit is scrolled out of sight.
 */
#include "print_fixture.h"
#include "test_registry.h"

#include "dw/list_header.h"
#include "dw/list_print.h"
#include "menu_item.h"
#include "window_registry.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QTimer>

// The print set-up window: what it shows on opening, and how each control reaches the preview
// (and only the preview) and the current printer.
namespace {

// The first and last column of `area` that hold ink (darker than the light background).
QPair<int, int> ink_columns(const QImage &image, const QRect &area)
{
    // Scans columns left to right. A column counts as inked at its first pixel with gray below
    // 160, and break then skips the rest of that column. first keeps the first such column and
    // last moves on with each one, so ink at columns 12 to 40 gives {12, 40}, and no ink gives
    // {-1, -1}.
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

class TestPrintSetup : public QObject {
    Q_OBJECT

    PrintSession s;
    // QPointer turns null if the window is destroyed elsewhere, so cleanup's delete then deletes
    // nothing.
    QPointer<w_public_print> w;

private slots:
    // Every test starts on a fresh session with the default arguments; tests needing another row
    // count or list call start again themselves.
    void init() { QVERIFY(s.start()); }
    void cleanup()
    {
        // The window goes before s.end(), so none outlives the session it was opened on.
        delete w.data();
        s.end();
    }

    void opening_shows_the_lists_settings()
    {
        w = s.open_window();
        QVERIFY(w);
        // Opening creates exactly one n_powerprinter, and the check after the close shows closing
        // removes it.
        QCOMPARE(n_powerprinter::live_count(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("打印"));
        // The fixture's printers give three entries, with P2 the current one.
        QCOMPARE(w->ddlb_printerlist->count(), 3);
        QCOMPARE(w->ddlb_printerlist->currentText(), QStringLiteral("P2"));
        // Paper 1 is "1 Letter", not "11 A5" above it.
        QCOMPARE(w->ddlb_paperlist->currentText(), QStringLiteral("1 Letter"));
        QCOMPARE(current_paper(), 1);
        // Margins show in centimetres: 1 top, 1 left, 2 bottom.
        QCOMPARE(w->em_2->text(), QStringLiteral("1"));
        QCOMPARE(w->em_3->text(), QStringLiteral("1"));
        QCOMPARE(w->em_4->text(), QStringLiteral("2"));
        // rb_2 is the portrait button and rb_1 the landscape one, as
        // orientation_goes_to_printer_and_preview shows.
        QVERIFY(w->rb_2->isChecked());
        QVERIFY(!w->rb_1->isChecked());
        QCOMPARE(w->em_1->text(), QStringLiteral("100"));
        QCOMPARE(w->em_7->text(), QStringLiteral("100"));
        QCOMPARE(w->em_10->text(), QStringLiteral("0"));   // the list leaves copies to the printer
        QVERIFY(w->cbx_1->isChecked());
        QVERIFY(w->dw_1->is_previewing());
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Preview.Zoom"), QStringLiteral("100"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Preview.Rulers"), QStringLiteral("yes"));
        // The preview shows g_dw's rows.
        QCOMPARE(w->dw_1->row_count(), 5);
        // Rows count from 1, so row 2 is the second project.
        QCOMPARE(w->dw_1->get_item_string(2, QStringLiteral("xmbh")), QStringLiteral("X002"));
        w->close();
        testkit::settle();
        QCOMPARE(n_powerprinter::live_count(), 0);
        QVERIFY(s.box_texts().isEmpty());
    }

    void a_list_without_paper_shows_the_printers()
    {
        // A three-row list whose paper size is 0 names no paper, so the combo shows the printer's
        // own paper, 9 A4.
        QVERIFY(s.start(3, QStringLiteral("d_print_plain")));
        w = s.open_window();
        QVERIFY(w);
        QCOMPARE(w->ddlb_paperlist->currentText(), QStringLiteral("9 A4"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Paper.Size"), QStringLiteral("0"));
        QVERIFY(w->rb_2->isChecked());      // the printer prints portrait
        // It names no margins either: the list engine's own, about 0.75 cm, are shown.
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Margin.Top"), QStringLiteral("113"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Margin.Left"), QStringLiteral("130"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Margin.Bottom"), QStringLiteral("113"));
        // Shown to three places at about 151 units per cm down and 173 across; the data rows below
        // give 2 cm as 302 and 346. So 113 / 151 is 0.748 and 130 / 173 is 0.751.
        QCOMPARE(w->em_2->text(), QStringLiteral("0.748"));
        QCOMPARE(w->em_3->text(), QStringLiteral("0.751"));
        QCOMPARE(w->em_4->text(), QStringLiteral("0.748"));
    }

    // Every digit of a margin stays in sight, whatever its value from 0 to 100 cm: the ink of
    // the text shown spans what the text needs (a field too narrow scrolls its first digits
    // out of sight).
    void margins_show_every_digit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("top 1.235") << "em_2" << "1.235";
        QTest::newRow("top 12.345") << "em_2" << "12.345";
        QTest::newRow("left 88.888") << "em_3" << "88.888";
        QTest::newRow("bottom 100") << "em_4" << "100";
        QTest::newRow("bottom 0.001") << "em_4" << "0.001";
    }
    void margins_show_every_digit()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        w = s.open_window();
        QVERIFY(w);
        auto *edit = w->findChild<EditMask *>(field);
        QVERIFY(edit);
        PrintSession::type(edit, typed);
        QCOMPARE(edit->text(), typed);
        w->sle_1->setFocus();     // no cursor in the field
        testkit::settle();
        // The inner line edit's rectangle, which is where the text can show in the grabbed image.
        const QRect box = edit->findChild<QLineEdit *>()->geometry();
        const auto [first, last] = ink_columns(edit->grab().toImage(), box);
        // The same text drawn whole, in the field's font.
        QImage whole(200, box.height(), QImage::Format_RGB32);
        whole.fill(Qt::white);
        {
            QPainter p(&whole);
            p.setFont(edit->font());
            p.setPen(Qt::black);
            p.drawText(whole.rect().adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, typed);
        }
        const auto [from, to] = ink_columns(whole, whole.rect());
        // Ink strictly inside the box means no text touches either edge.
        QVERIFY2(first > box.left() && last < box.right(), qPrintable(QStringLiteral("%1..%2 in %3..%4")
                     .arg(first).arg(last).arg(box.left()).arg(box.right())));
        // The inked widths may differ by one pixel at most. Ink at 20..57 in the field against
        // 10..47 drawn whole passes, while a digit scrolled away would make the field's span
        // shorter.
        QVERIFY2(qAbs((last - first) - (to - from)) <= 1,
                 qPrintable(QStringLiteral("ink %1 of %2").arg(last - first + 1).arg(to - from + 1)));
    }

    // Painting the preview asks the printers nothing (on some machines that is slow); a
    // change of the printer's orientation still reaches the pages of a list that leaves it
    // open.
    void the_preview_paints_without_asking_the_printers()
    {
        QVERIFY(s.start(3, QStringLiteral("d_print_plain")));
        w = s.open_window();
        QVERIFY(w);
        auto *preview = w->dw_1->findChild<ListPreview *>();
        QVERIFY(preview && preview->isVisible());
        // Page 1 as painted in the viewport, portrait here because the printer prints portrait.
        const QRect portrait = preview->page_rect(1);
        QVERIFY(portrait.height() > portrait.width());
        // The fake printers count each query; after zeroing, three repaints must add none.
        s.printers->asked = 0;
        for (int i = 0; i < 3; ++i)
            preview->viewport()->repaint();
        QCOMPARE(s.printers->asked, 0);
        // Printer orientation 2 is landscape and 1 is portrait, and the call returns 1 here.
        // d_print_plain leaves orientation open, so its page must turn, with its size exactly
        // transposed.
        QCOMPARE(set_current_orientation(2), 1);
        preview->viewport()->repaint();
        const QRect landscape = preview->page_rect(1);
        QCOMPARE(landscape.size(), portrait.size().transposed());
    }

    void margins_show_at_most_three_places()
    {
        // Copies and range set on g_dw before opening reach both the fields and the preview.
        s.list->modify(QStringLiteral("DataWindow.Print.Copies=4 DataWindow.Print.Page.Range='1-2'"));
        ListDef def;
        QVERIFY(ListDef::load(QStringLiteral("d_print_xmxx"), &def));
        w = s.open_window();
        QVERIFY(w);
        QCOMPARE(w->em_10->text(), QStringLiteral("4"));
        QCOMPARE(w->sle_1->text(), QStringLiteral("1-2"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Copies"), QStringLiteral("4"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Page.Range"), QStringLiteral("1-2"));
        // 100 units down show as 0.662, and 0.662 goes back as 100: no creep.
        w->dw_1->modify(QStringLiteral("DataWindow.Print.Margin.Top=100"));
        // uf_pu_getset reads the preview's settings back into the fields.
        w->uf_pu_getset();
        QCOMPARE(w->em_2->text(), QStringLiteral("0.662"));
        PrintSession::type(w->em_2, QStringLiteral("0.662"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Margin.Top"), QStringLiteral("100"));
    }

    // wf_setlabeltext applies a Modify text to the preview alone; one the preview refuses
    // changes nothing and says nothing.
    void label_text_goes_to_the_preview()
    {
        w = s.open_window();
        QVERIFY(w);
        // One label changes in the preview only; g_dw keeps 项目名称.
        w->wf_setlabeltext(QStringLiteral("xmmc_t.text='工程名称'"));
        QCOMPARE(PrintSession::attr(w->dw_1, "xmmc_t.text"), QStringLiteral("工程名称"));
        QCOMPARE(PrintSession::attr(s.list, "xmmc_t.text"), QStringLiteral("项目名称"));
        // One unknown object makes the preview refuse the whole string. xmbh_t's valid change is
        // not applied either, and no message box appears.
        w->wf_setlabeltext(QStringLiteral("nosuch_t.text='x' xmbh_t.text='y'"));
        QCOMPARE(PrintSession::attr(w->dw_1, "xmbh_t.text"), QStringLiteral("项目编号"));
        QVERIFY(s.box_texts().isEmpty());
        // The preview's pages show the new text.
        const ListStore &store = *w->dw_1->store();
        // Lays the preview's rows out on pages of the current page size, then collects the item
        // texts of page 1.
        const ListPages pages(store, list_page_layout(store.definition(), current_page_size()));
        QStringList texts;
        for (const ListItem &it : pages.items(1))
            texts << it.text;
        QVERIFY(texts.contains(QStringLiteral("工程名称")));
    }

    // value is the preview's attribute after typing, and shown is the field's text afterwards.
    // Margins go in at about 151 units per cm down and 173 across, so 1.5 cm gives 226.5, stored
    // as 227. A margin that is not a number, is empty or is over 100 falls back to 1 cm, which is
    // 151 or 173. Copies over 100 become 0, a print zoom that is not a number becomes 100, and a
    // preview zoom of 0 becomes 100.
    void controls_write_into_the_preview_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("top 2") << "em_2" << "2" << "DataWindow.Print.Margin.Top" << "302" << "2";
        QTest::newRow("left 2") << "em_3" << "2" << "DataWindow.Print.Margin.Left" << "346" << "2";
        QTest::newRow("bottom 2") << "em_4" << "2" << "DataWindow.Print.Margin.Bottom" << "302" << "2";
        QTest::newRow("top 1.5") << "em_2" << "1.5" << "DataWindow.Print.Margin.Top" << "227" << "1.5";
        QTest::newRow("top 0") << "em_2" << "0" << "DataWindow.Print.Margin.Top" << "0" << "0";
        QTest::newRow("top abc") << "em_2" << "abc" << "DataWindow.Print.Margin.Top" << "151" << "1";
        QTest::newRow("top 101") << "em_2" << "101" << "DataWindow.Print.Margin.Top" << "151" << "1";
        QTest::newRow("left empty") << "em_3" << "" << "DataWindow.Print.Margin.Left" << "173" << "1";
        QTest::newRow("copies 3") << "em_10" << "3" << "DataWindow.Print.Copies" << "3" << "3";
        QTest::newRow("copies 101") << "em_10" << "101" << "DataWindow.Print.Copies" << "0" << "0";
        QTest::newRow("print zoom 50") << "em_7" << "50" << "DataWindow.Zoom" << "50" << "50";
        QTest::newRow("print zoom x") << "em_7" << "x" << "DataWindow.Zoom" << "100" << "100";
        QTest::newRow("preview zoom 80") << "em_1" << "80" << "DataWindow.Print.Preview.Zoom" << "80" << "80";
        QTest::newRow("preview zoom 0") << "em_1" << "0" << "DataWindow.Print.Preview.Zoom" << "100" << "100";
    }
    void controls_write_into_the_preview()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        // Read before the window opens, so the last comparison shows that typing left g_dw
        // unchanged.
        const QString own = s.list->describe(attribute);
        w = s.open_window();
        QVERIFY(w);
        auto *edit = w->findChild<EditMask *>(control);
        QVERIFY(edit);
        PrintSession::type(edit, typed);
        QCOMPARE(w->dw_1->describe(attribute), value);
        QCOMPARE(edit->text(), shown);
        // g_dw keeps its own until it prints.
        QCOMPARE(s.list->describe(attribute), own);
        QVERIFY(s.box_texts().isEmpty());
    }

    void print_zoom_leaves_the_preview_zoom()
    {
        w = s.open_window();
        QVERIFY(w);
        // Print zoom is DataWindow.Zoom on the preview only: the preview zoom and g_dw's zoom stay
        // 100, and the rows stay 5.
        PrintSession::type(w->em_7, QStringLiteral("50"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Zoom"), QStringLiteral("50"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Preview.Zoom"), QStringLiteral("100"));
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Zoom"), QStringLiteral("100"));
        QCOMPARE(w->dw_1->row_count(), 5);
    }

    void range_and_rulers()
    {
        w = s.open_window();
        QVERIFY(w);
        // The range goes over as typed, a comma list included, while g_dw's range stays empty.
        PrintSession::type(w->sle_1, QStringLiteral("2-3"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Page.Range"), QStringLiteral("2-3"));
        PrintSession::type(w->sle_1, QStringLiteral("1, 3"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Page.Range"), QStringLiteral("1, 3"));
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Page.Range"), QString());
        // Unticking rulers sets them to no and leaves the preview on.
        PrintSession::click(w->cbx_1);
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Preview.Rulers"), QStringLiteral("no"));
        QVERIFY(w->dw_1->is_previewing());
    }

    void orientation_goes_to_printer_and_preview()
    {
        w = s.open_window();
        QVERIFY(w);
        // The printer and the list number orientation oppositely: rb_1 (landscape) sets the
        // printer to 2 and the preview to 1, while rb_2 sets 1 and 2.
        PrintSession::click(w->rb_1);
        QCOMPARE(current_orientation(), 2);
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Orientation"), QStringLiteral("1"));
        PrintSession::click(w->rb_2);
        QCOMPARE(current_orientation(), 1);
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Orientation"), QStringLiteral("2"));
        // g_dw keeps its portrait 2.
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Orientation"), QStringLiteral("2"));
    }

    void choosing_a_paper()
    {
        w = s.open_window();
        QVERIFY(w);
        // choose returns true when the entry exists; the printer and the preview both take paper
        // 11.
        QVERIFY(PrintSession::choose(w->ddlb_paperlist, QStringLiteral("11 A5")));
        QCOMPARE(current_paper(), 11);
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Paper.Size"), QStringLiteral("11"));
        QVERIFY(s.box_texts().isEmpty());

        // A paper the printer refuses: said, and the paper in force stays.
        s.printers->paper_status = -1;
        QVERIFY(PrintSession::choose(w->ddlb_paperlist, QStringLiteral("9 A4")));
        // An error box is shown, and the combo, the preview and the printer all stay on 11 A5.
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("错误|纸张设置失败")});
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Paper.Size"), QStringLiteral("11"));
        QCOMPARE(w->ddlb_paperlist->currentText(), QStringLiteral("11 A5"));
        QCOMPARE(current_paper(), 11);
    }

    void the_chosen_printer_stays_current()
    {
        w = s.open_window();
        QVERIFY(w);
        // The chosen printer becomes the program's current printer.
        QVERIFY(PrintSession::choose(w->ddlb_printerlist, QStringLiteral("P1")));
        QCOMPARE(current_printer(), QStringLiteral("P1"));
        // The preview's paper goes to the new printer.
        QCOMPARE(w->ddlb_paperlist->currentText(), QStringLiteral("1 Letter"));
        QCOMPARE(current_paper(), 1);
        w->close();
        testkit::settle();
        // The system default stays P2; only the program's choice changes.
        QCOMPARE(s.printers->default_name, QStringLiteral("P2"));

        // Reopening shows the program's current printer, not the default.
        w = s.open_window();
        QVERIFY(w);
        QCOMPARE(w->ddlb_printerlist->currentText(), QStringLiteral("P1"));
        w->close();
        testkit::settle();
        // Any print of the program goes there.
        QCOMPARE(s.list->print(), 1);
        QCOMPARE(s.printers->jobs.size(), 1);
        QVERIFY(s.printers->jobs.first().startsWith(QStringLiteral("P1|")));
    }

    void header_double_click_hides_the_column_data()
    {
        // With no rows only a header can be double-clicked, and both cases must hide the column.
        QTest::addColumn<int>("rows");
        QTest::newRow("rows") << 5;
        QTest::newRow("no rows") << 0;
    }
    void header_double_click_hides_the_column()
    {
        QFETCH(int, rows);
        QVERIFY(s.start(rows));
        w = s.open_window();
        QVERIFY(w);
        // Double-clicking header xmmc_t hides column xmmc in the preview and appends "
        // xmmc.visible=false", leading space included, to is_descol. g_dw's column stays visible.
        QVERIFY(PrintSession::double_click_hides(w, QStringLiteral("xmmc_t")));
        QCOMPARE(PrintSession::attr(w->dw_1, "xmmc.visible"), QStringLiteral("0"));
        QCOMPARE(w->is_descol, QStringLiteral(" xmmc.visible=false"));
        QCOMPARE(PrintSession::attr(s.list, "xmmc.visible"), QStringLiteral("1"));
        if (rows) {
            // A cell of a row: its column goes too.
            QVERIFY(PrintSession::double_click_hides(w, QStringLiteral("xmbh")));
            QCOMPARE(w->is_descol, QStringLiteral(" xmmc.visible=false xmbh.visible=false"));
        }
    }

    void no_list_no_window()
    {
        // With no list in g_dw the window refuses to open: a message is shown, no printer object
        // is made and no window stays registered.
        g_dw.clear();
        QVERIFY(!open_window(QStringLiteral("w_public_print")));
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("|请首先选择打印区")});
        QCOMPARE(n_powerprinter::live_count(), 0);
        QVERIFY(!window_ref(QStringLiteral("w_public_print")));
    }

    // The road the toolbar takes: the window opens modal on g_dw and closes by its button.
    void opened_by_name_as_a_modal_window()
    {
        QString seen;
        // This timer fires inside the window's own loop: it records printer, row count and
        // modality, then clicks cb_3 to close.
        QTimer::singleShot(0, [&] {
            auto *open = qobject_cast<w_public_print *>(window_ref(QStringLiteral("w_public_print")));
            if (!open)
                return;
            seen = open->ddlb_printerlist->currentText() + QLatin1Char('/')
                   + QString::number(open->dw_1->row_count()) + QLatin1Char('/')
                   + QString::number(open->isModal());
            QTest::mouseClick(open->cb_3, Qt::LeftButton);
        });
        // The timer has run before open_window returns, so the window's loop ran inside this call,
        // and the call gives false.
        QVERIFY(!open_window(QStringLiteral("w_public_print")));
        QCOMPARE(seen, QStringLiteral("P2/5/1"));
        QCOMPARE(n_powerprinter::live_count(), 0);
        // Closing leaves g_dw out of preview mode.
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Preview"), QStringLiteral("no"));
    }
};

TUVO_TEST(TestPrintSetup);
#include "tst_print_setup.moc"
