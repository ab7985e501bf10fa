/*
 * Checks the window's personal print settings. cb_2 saves the window's paper, orientation, three
 * margins, two zooms and hidden-column text as one xt_dysz row, keyed by g_zybh and the list
 * object's name; cb_4 reads that row back into the controls. The helpers read the database file
 * directly, so the checks see what was committed rather than what the window holds. Each test
 * starts from a new window over a five-row list. choose_settings picks values unlike the list's
 * own, so a later load visibly changes them, and reopen gives a window that shows the list's own
 * values again.
 */
#include "print_fixture.h"
#include "test_registry.h"

// Personal print settings: one row per user and list object, saved as one unit of work and
// put back into the controls, whose own events apply them.
class TestPrintPersonal : public QObject {
    Q_OBJECT

    PrintSession s;
    // open_window sets WA_DeleteOnClose, so the window may destroy itself; the QPointer then reads
    // null and cleanup's delete does nothing.
    QPointer<w_public_print> w;

    // The condition is pasted into the SQL as it stands; the default "1 = 1" counts every row.
    int rows(const QString &where = QStringLiteral("1 = 1"))
    {
        return testkit::read_row(s.file, QStringLiteral("SELECT count(*) FROM xt_dysz WHERE ") + where)
            .value(0)
            .toInt();
    }
    QVariantList stored(const QString &zybh, const QString &dwname)
    {
        // The columns follow the order of the controls: paper text, orientation text, em_2, em_3,
        // em_4, em_1, em_7, then the hidden-column text.
        return testkit::read_row(s.file,
                                 QStringLiteral("SELECT zzmc, fx, sbj, zbj, xbj, ylbl, dybl, novisiblecol "
                                                "FROM xt_dysz WHERE zybh = ? AND dwname = ?"),
                                 {zybh, dwname});
    }
    // Settings unlike the list's own.
    void choose_settings()
    {
        QVERIFY(PrintSession::choose(w->ddlb_paperlist, QStringLiteral("11 A5")));
        PrintSession::click(w->rb_1);
        PrintSession::type(w->em_2, QStringLiteral("2"));
        PrintSession::type(w->em_3, QStringLiteral("2.5"));
        PrintSession::type(w->em_4, QStringLiteral("1"));
        PrintSession::type(w->em_1, QStringLiteral("80"));
        PrintSession::type(w->em_7, QStringLiteral("50"));
        // Double-clicking the heading xmmc_t hides the column xmmc, which the window records as "
        // xmmc.visible=false".
        QVERIFY(PrintSession::double_click_hides(w, QStringLiteral("xmmc_t")));
    }
    void reopen()
    {
        // Closing deletes the window; settle lets that deferred deletion run before a new window
        // is opened over the same list.
        w->close();
        testkit::settle();
        w = s.open_window();
        QVERIFY(w);
    }

private slots:
    void init()
    {
        QVERIFY(s.start());
        w = s.open_window();
        QVERIFY(w);
    }
    void cleanup()
    {
        delete w.data();
        s.end();
    }

    void saving_twice_keeps_one_row()
    {
        choose_settings();
        PrintSession::click(w->cb_2);
        // The margins are kept as typed, in centimetres, and the zooms as percentages.
        QCOMPARE(stored(QStringLiteral("0001"), QStringLiteral("d_print_xmxx")),
                 (QVariantList{QStringLiteral("11 A5"), QStringLiteral("横"), QStringLiteral("2"),
                               QStringLiteral("2.5"), QStringLiteral("1"), QStringLiteral("80"),
                               QStringLiteral("50"), QStringLiteral(" xmmc.visible=false")}));
        // Portrait and a new top margin are saved over the first settings; the row is replaced in
        // place, not added.
        PrintSession::click(w->rb_2);
        PrintSession::type(w->em_2, QStringLiteral("3"));
        PrintSession::click(w->cb_2);
        QCOMPARE(rows(), 1);
        const QVariantList row = stored(QStringLiteral("0001"), QStringLiteral("d_print_xmxx"));
        QCOMPARE(row.value(1).toString(), QStringLiteral("纵"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("3"));
        QVERIFY(s.box_texts().isEmpty());
    }

    void each_user_and_list_object_has_a_row()
    {
        PrintSession::click(w->cb_2);
        // Only the user key changes between the two saves, and that alone yields a second row.
        g_zybh = QStringLiteral("0002");
        PrintSession::click(w->cb_2);
        QCOMPARE(rows(), 2);
        QCOMPARE(rows(QStringLiteral("zybh = '0002' AND dwname = 'd_print_xmxx'")), 1);

        // Another list object of the same user.
        w->close();
        testkit::settle();
        // other is a child of the sheet, so the fixture's end deletes it along with the sheet.
        auto *other = new ListControl(s.sheet.get());
        QCOMPARE(other->set_dataobject(QStringLiteral("d_print_plain")), 1);
        other->set_trans_object(&sqlca);
        other->retrieve();
        g_dw = other;
        g_zybh = QStringLiteral("0001");
        w = s.open_window();
        QVERIFY(w);
        PrintSession::click(w->cb_2);
        QCOMPARE(rows(), 3);
        QCOMPARE(rows(QStringLiteral("zybh = '0001'")), 2);
    }

    void using_them_in_a_new_window()
    {
        choose_settings();
        PrintSession::click(w->cb_2);
        reopen();
        // The new window starts from the list's own top margin (1 cm), not from the saved row;
        // only cb_4 loads it.
        QCOMPARE(w->em_2->text(), QStringLiteral("1"));
        // Copies, range, rulers and printer are changed before loading, to show afterwards that
        // cb_4 leaves them as they are.
        PrintSession::type(w->em_10, QStringLiteral("3"));
        PrintSession::type(w->sle_1, QStringLiteral("1"));
        PrintSession::click(w->cbx_1);
        QVERIFY(PrintSession::choose(w->ddlb_printerlist, QStringLiteral("P1")));

        PrintSession::click(w->cb_4);
        QVERIFY(s.box_texts().isEmpty());
        QCOMPARE(w->ddlb_paperlist->currentText(), QStringLiteral("11 A5"));
        QVERIFY(w->rb_1->isChecked());
        QCOMPARE(w->em_2->text(), QStringLiteral("2"));
        QCOMPARE(w->em_3->text(), QStringLiteral("2.5"));
        QCOMPARE(w->em_4->text(), QStringLiteral("1"));
        QCOMPARE(w->em_1->text(), QStringLiteral("80"));
        QCOMPARE(w->em_7->text(), QStringLiteral("50"));
        QCOMPARE(w->is_descol, QStringLiteral(" xmmc.visible=false"));
        auto attr = [&](const char *name) { return PrintSession::attr(w->dw_1, name); };
        QCOMPARE(attr("DataWindow.Print.Paper.Size"), QStringLiteral("11"));
        // The list and the printer number landscape differently: rb_1 gives the list's orientation
        // "1" but the current printer's orientation 2.
        QCOMPARE(attr("DataWindow.Print.Orientation"), QStringLiteral("1"));
        // At about 151 list units per cm down and 173 across, the rate the PDF tests measure, 2 cm
        // on top gives 302, 2.5 cm on the left gives 433 and 1 cm at the bottom gives 151.
        QCOMPARE(attr("DataWindow.Print.Margin.Top"), QStringLiteral("302"));
        QCOMPARE(attr("DataWindow.Print.Margin.Left"), QStringLiteral("433"));
        QCOMPARE(attr("DataWindow.Print.Margin.Bottom"), QStringLiteral("151"));
        QCOMPARE(attr("DataWindow.Print.Preview.Zoom"), QStringLiteral("80"));
        QCOMPARE(attr("DataWindow.Zoom"), QStringLiteral("50"));
        QCOMPARE(attr("xmmc.visible"), QStringLiteral("0"));
        // Loading also sets the program's current paper and orientation, not just the window's
        // preview.
        QCOMPARE(current_paper(), 11);
        QCOMPARE(current_orientation(), 2);
        // Printer, copies, range and rulers are not part of them.
        QCOMPARE(w->ddlb_printerlist->currentText(), QStringLiteral("P1"));
        QCOMPARE(w->em_10->text(), QStringLiteral("3"));
        QCOMPARE(w->sle_1->text(), QStringLiteral("1"));
        QVERIFY(!w->cbx_1->isChecked());
        QCOMPARE(attr("DataWindow.Print.Preview.Rulers"), QStringLiteral("no"));
    }

    void none_stored_changes_nothing()
    {
        PrintSession::type(w->em_2, QStringLiteral("2"));
        QVERIFY(PrintSession::double_click_hides(w, QStringLiteral("xmmc_t")));
        PrintSession::click(w->cb_4);
        // With no row stored, only a notice is shown and nothing is reverted: the typed margin,
        // already applied as 302, and the hidden column both stay.
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|没有保存的个性设置")});
        QVERIFY(w->rb_2->isChecked());
        QCOMPARE(w->em_2->text(), QStringLiteral("2"));
        QCOMPARE(w->em_1->text(), QStringLiteral("100"));
        QCOMPARE(w->ddlb_paperlist->currentText(), QStringLiteral("1 Letter"));
        QCOMPARE(w->is_descol, QStringLiteral(" xmmc.visible=false"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Margin.Top"), QStringLiteral("302"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Zoom"), QStringLiteral("100"));
    }

    // The stored text hides columns; it is no way to change anything else of the list.
    void only_hiding_clauses_are_applied()
    {
        QVERIFY(sqlca.exec(QStringLiteral("INSERT INTO xt_dysz (zybh, dwname, zzmc, fx, sbj, zbj, xbj, "
                                          "ylbl, dybl, novisiblecol) VALUES ('0001', 'd_print_xmxx', "
                                          "'9 A4', '纵', '1', '1', '2', '100', '100', ?)"),
                           {QStringLiteral(" xmbh.visible=false datawindow.table.select='x'"
                                           " nosuch.visible=false khmc.visible=true")}));
        // The list's select is read before loading, so the check after can show that the stored
        // text did not replace it.
        const QString select = PrintSession::attr(w->dw_1, "DataWindow.Table.Select");
        PrintSession::click(w->cb_4);
        QVERIFY(s.box_texts().isEmpty());
        // Only the clause that hides a column is applied; the select change, the unknown column
        // and the visible=true clause are all dropped, and is_descol keeps only the applied one.
        QCOMPARE(PrintSession::attr(w->dw_1, "xmbh.visible"), QStringLiteral("0"));
        QCOMPARE(PrintSession::attr(w->dw_1, "xmmc.visible"), QStringLiteral("1"));
        QCOMPARE(PrintSession::attr(w->dw_1, "khmc.visible"), QStringLiteral("1"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Table.Select"), select);
        QCOMPARE(w->is_descol, QStringLiteral(" xmbh.visible=false"));
        // The row count is unchanged, so the list was not retrieved again under another select.
        QCOMPARE(w->dw_1->row_count(), 5);
    }

    // A stored paper the current printer will not take: said, the paper in force stays shown
    // and applied (so that a save keeps it), and the rest of the row is applied all the same.
    void a_refused_stored_paper_keeps_the_paper_in_force_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("status");
        // In the first row, A3 is not among the printers' papers; in the second, A5 is listed but
        // the fake's paper_status of -1 makes setting it fail.
        QTest::newRow("not offered") << "8 A3" << 0;
        QTest::newRow("refused") << "11 A5" << -1;
    }
    void a_refused_stored_paper_keeps_the_paper_in_force()
    {
        QFETCH(QString, paper);
        QFETCH(int, status);
        QVERIFY(sqlca.exec(QStringLiteral("INSERT INTO xt_dysz (zybh, dwname, zzmc, fx, sbj, zbj, xbj, "
                                          "ylbl, dybl, novisiblecol) VALUES ('0001', 'd_print_xmxx', "
                                          "?, '横', '2', '1', '2', '80', '100', '')"),
                           {paper}));
        s.printers->paper_status = status;
        PrintSession::click(w->cb_4);
        // The paper failure shows one error box, while the orientation, the 2 cm top margin and
        // the preview zoom from the row are applied all the same.
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("错误|纸张设置失败")});
        QCOMPARE(w->ddlb_paperlist->currentText(), QStringLiteral("1 Letter"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Paper.Size"), QStringLiteral("1"));
        QVERIFY(w->rb_1->isChecked());
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Margin.Top"), QStringLiteral("302"));
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Preview.Zoom"), QStringLiteral("80"));

        // With the fake restored and the answers cleared, a save writes the paper in force,
        // Letter, and not the refused one.
        s.printers->paper_status = 0;
        s.answer({});
        PrintSession::click(w->cb_2);
        QVERIFY(s.box_texts().isEmpty());
        QCOMPARE(stored(QStringLiteral("0001"), QStringLiteral("d_print_xmxx")).value(0).toString(),
                 QStringLiteral("1 Letter"));
    }

    void a_refused_save_keeps_the_old_row()
    {
        PrintSession::type(w->em_2, QStringLiteral("2"));
        // A first save with a 2 cm top margin gives the old row that the refused save must leave
        // alone.
        PrintSession::click(w->cb_2);
        // The hidden-column text outgrows its column: the database refuses the new row.
        for (int i = 0; i < 250; ++i)
            w->wf_setcol(QStringLiteral("xmmc"));
        PrintSession::type(w->em_2, QStringLiteral("3"));
        PrintSession::click(w->cb_2);
        // A single error box is shown; the one row still holds the old top margin of 2, and no
        // unit of work is left open.
        QCOMPARE(s.box_texts().size(), 1);
        QVERIFY(s.box_texts().first().startsWith(QStringLiteral("错误|个性设置没有保存：")));
        QCOMPARE(rows(), 1);
        QCOMPARE(stored(QStringLiteral("0001"), QStringLiteral("d_print_xmxx")).value(2).toString(),
                 QStringLiteral("2"));
        QCOMPARE(sqlca.unit_depth(), 0);
    }
};

TUVO_TEST(TestPrintPersonal);
#include "tst_print_personal.moc"
