#include "print_fixture.h"
#include "test_registry.h"

#include "command_target.h"

// Printing from the set-up onto the PDF stand-in, read back from the file: the page, where
// the words stand, how many pages, and what g_dw keeps afterwards.
class TestPrintPdf : public QObject {
    Q_OBJECT

    PrintSession s;
    QPointer<w_public_print> w;
    int m_files = 0;
    QString m_path;

    // Prints with the window's button into a new file; the path, empty when no file came.
    QString print()
    {
        m_path = s.dir.filePath(QStringLiteral("out%1.pdf").arg(++m_files));
        set_save_file_responder([this](const SaveFileCall &, QString &out) {
            out = m_path;
            return 1;
        });
        PrintSession::click(w->cb_1);
        set_save_file_responder(nullptr);
        return QFileInfo::exists(m_path) ? m_path : QString();
    }

private slots:
    void init()
    {
        QVERIFY(s.start(120));
        w = s.open_window();
        QVERIFY(w);
        QVERIFY(PrintSession::choose(w->ddlb_printerlist, QStringLiteral("PDF文件")));
        QCOMPARE(current_printer(), QStringLiteral("PDF文件"));
    }
    void cleanup()
    {
        set_save_file_responder(nullptr);
        delete w.data();
        s.end();
    }

    void landscape_a4()
    {
        QVERIFY(PrintSession::choose(w->ddlb_paperlist, QStringLiteral("9 A4")));
        PrintSession::click(w->rb_1);
        const QString path = print();
        QVERIFY(!path.isEmpty());
        const QString size = testpdf::pdf_info(path, QStringLiteral("Page size"));
        QVERIFY2(size.startsWith(QStringLiteral("842 x 595")), qPrintable(size));
        QVERIFY(s.box_texts().isEmpty());
    }

    void margins_move_the_first_word()
    {
        PrintSession::type(w->em_2, QStringLiteral("0"));
        PrintSession::type(w->em_3, QStringLiteral("0"));
        const QPointF at0 = testpdf::first_word(print());
        PrintSession::type(w->em_2, QStringLiteral("2"));
        PrintSession::type(w->em_3, QStringLiteral("2"));
        const QPointF at2 = testpdf::first_word(print());
        QVERIFY(at0.x() >= 0 && at2.x() >= 0);
        // 2 cm is 56.69 points.
        QVERIFY2(qAbs(at2.x() - at0.x() - 56.69) < 0.5, qPrintable(QString::number(at2.x() - at0.x())));
        QVERIFY2(qAbs(at2.y() - at0.y() - 56.69) < 0.5, qPrintable(QString::number(at2.y() - at0.y())));
    }

    void copies_of_a_range_and_what_g_dw_keeps()
    {
        s.list->modify(QStringLiteral("DataWindow.Zoom=90"));
        QVERIFY(PrintSession::choose(w->ddlb_paperlist, QStringLiteral("11 A5")));
        PrintSession::click(w->rb_1);
        PrintSession::type(w->em_2, QStringLiteral("2"));
        PrintSession::type(w->em_7, QStringLiteral("80"));
        PrintSession::type(w->em_10, QStringLiteral("2"));
        PrintSession::type(w->sle_1, QStringLiteral("2"));
        QVERIFY(PrintSession::double_click_hides(w, QStringLiteral("xmmc_t")));

        const QString path = print();
        QVERIFY(!path.isEmpty());
        QCOMPARE(testpdf::pdf_info(path, QStringLiteral("Pages")), QStringLiteral("2"));
        // The column hidden in the preview is printed.
        QVERIFY(testpdf::pdf_text(path, 1).contains(QStringLiteral("项目名称")));

        // Orientation, margins and zoom are g_dw's own again; paper, range and copies stay.
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Orientation"), QStringLiteral("2"));
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Margin.Top"), QStringLiteral("151"));
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Margin.Left"), QStringLiteral("173"));
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Margin.Bottom"), QStringLiteral("302"));
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Zoom"), QStringLiteral("90"));
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Paper.Size"), QStringLiteral("11"));
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Page.Range"), QStringLiteral("2"));
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Copies"), QStringLiteral("2"));
        QCOMPARE(PrintSession::attr(s.list, "xmmc.visible"), QStringLiteral("1"));
        // The window stays open with its preview as it was.
        QVERIFY(w->isVisible());
        QCOMPARE(PrintSession::attr(w->dw_1, "DataWindow.Print.Margin.Top"), QStringLiteral("302"));
        QVERIFY(s.box_texts().isEmpty());
    }

    void a_failed_print_is_said_a_cancelled_one_is_not()
    {
        PrintSession::type(w->sle_1, QStringLiteral("x"));
        QVERIFY(print().isEmpty());
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("错误|打印失败\n打印范围“x”写得不对，应写成“1-3,5”这样的页码。")});
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Margin.Top"), QStringLiteral("151"));
        // A long one is quoted by its head.
        s.answer({});
        PrintSession::type(w->sle_1, QStringLiteral("1-3,").repeated(100) + QStringLiteral("x"));
        QVERIFY(print().isEmpty());
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("错误|打印失败\n打印范围“1-3,1-3,1-3,1-3,1-3,…”写得不对，"
                                                           "应写成“1-3,5”这样的页码。")});

        s.answer({});
        PrintSession::type(w->sle_1, QString());
        PrintSession::click(w->rb_1);
        set_save_file_responder([](const SaveFileCall &, QString &) { return 0; });
        PrintSession::click(w->cb_1);
        QVERIFY(s.box_texts().isEmpty());
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Orientation"), QStringLiteral("2"));
    }

    // The text layer carries the characters printed, in a file the user names and in a
    // queue's job alike: 厂 and 页 share their glyphs with the radicals ⼚ and ⻚, a run of
    // such characters in the radicals' order is one run of the writer's character map, and
    // the Chinese font draws digits after Latin letters with glyphs of their own; a reader
    // must be told the characters printed, each of them.
    void the_pdf_text_is_the_text_printed_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::newRow("PDF file") << QStringLiteral("PDF文件");
        QTest::newRow("a queue's job") << QStringLiteral("P1");
    }
    void the_pdf_text_is_the_text_printed()
    {
        QFETCH(QString, printer);
        const QStringList mixed = testpdf::mixed_texts();
        QVERIFY(sqlca.exec(QStringLiteral("UPDATE xmxx SET xmmc = ?, khmc = '北方水泥厂家' WHERE xmbh = 'X001'"),
                           {testpdf::radical_run()}));
        for (int i = 0; i < mixed.size(); ++i)
            QVERIFY(sqlca.exec(QStringLiteral("UPDATE xmxx SET xmmc = ? WHERE xmbh = ?"),
                               {mixed[i], QStringLiteral("X%1").arg(i + 2, 3, 10, QLatin1Char('0'))}));
        s.list->retrieve();
        // Room for the whole run in one cell.
        QCOMPARE(s.list->modify(QStringLiteral("xmmc.width=1700 khmc.x=2100")), QString());
        QVERIFY(PrintSession::choose(w->ddlb_printerlist, printer));
        PrintSession::type(w->sle_1, QStringLiteral("1"));
        QString path;
        if (printer == pdf_printer_name()) {
            path = print();
        } else {
            PrintSession::click(w->cb_1);
            QCOMPARE(s.printers->jobs.size(), 1);
            path = s.printers->jobs.first().section(QLatin1Char('|'), 1);
        }
        QVERIFY(!path.isEmpty());
        QVERIFY(s.box_texts().isEmpty());
        const QString text = testpdf::pdf_text(path, 1);
        const QStringList printed = QStringList{testpdf::radical_run(), QStringLiteral("北方水泥厂家"),
                                                QStringLiteral("X001"), QStringLiteral("第1页共"),
                                                QStringLiteral("客户姓名")}
                                    + mixed;
        for (const QString &t : printed)
            QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" in ") + text.left(300)));
        for (const QChar c : text)
            QVERIFY2(c.unicode() < 0x2E80 || c.unicode() > 0x2FDF, qPrintable(QString(c)));
    }

    // A list that names no margins keeps about 0.75 cm of the paper free on the left and at
    // the top.
    void a_list_without_margins_keeps_the_edge_free()
    {
        delete w.data();
        s.end();
        QVERIFY(s.start(3, QStringLiteral("d_print_plain")));
        w = s.open_window();
        QVERIFY(w);
        QVERIFY(PrintSession::choose(w->ddlb_printerlist, QStringLiteral("PDF文件")));
        const QPointF at = testpdf::first_word(print());
        delete w.data();
        s.list->modify(QStringLiteral("DataWindow.Print.Margin.Top=0 DataWindow.Print.Margin.Left=0"));
        const QString edge = s.dir.filePath(QStringLiteral("edge.pdf"));
        QCOMPARE(s.list->print_to_pdf(edge), 1);
        const QPointF at0 = testpdf::first_word(edge);
        // 130 units across and 113 down are 0.751 and 0.748 cm, 21.3 and 21.2 points.
        QVERIFY2(qAbs(at.x() - at0.x() - 21.3) < 0.5, qPrintable(QString::number(at.x() - at0.x())));
        QVERIFY2(qAbs(at.y() - at0.y() - 21.2) < 0.5, qPrintable(QString::number(at.y() - at0.y())));
    }

    // A queue that refuses the job: the print is said to have failed, with the queue's answer,
    // and g_dw gets back what it had.
    void a_refused_print_is_said()
    {
        delete w.data();
        s.add_refusing_queue();
        w = s.open_window();
        QVERIFY(w);
        QVERIFY(PrintSession::choose(w->ddlb_printerlist, QStringLiteral("Q")));
        PrintSession::click(w->rb_1);
        PrintSession::type(w->em_2, QStringLiteral("3"));
        PrintSession::type(w->em_7, QStringLiteral("80"));
        PrintSession::click(w->cb_1);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral(
                     "错误|打印失败\n打印机“Q”没有接受这个打印任务：Destination \"Q\" is not accepting jobs.")});
        QCOMPARE(s.printers->refused.size(), 1);
        QVERIFY(s.printers->jobs.isEmpty());
        QVERIFY(!QFileInfo::exists(s.printers->refused.first().section(QLatin1Char('|'), 1)));
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Orientation"), QStringLiteral("2"));
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Margin.Top"), QStringLiteral("151"));
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Zoom"), QStringLiteral("100"));
        QVERIFY(w->isVisible());

        // The toolbar's direct print of the same list says it too.
        s.answer({});
        QCOMPARE(static_cast<CommandTarget *>(s.list)->print_list(), -1);
        QCOMPARE(s.box_texts().size(), 1);
        QVERIFY(s.box_texts().first().startsWith(QStringLiteral("错误|打印失败\n打印机“Q”")));

        // The queue that takes it prints without a word.
        s.answer({});
        QVERIFY(PrintSession::choose(w->ddlb_printerlist, QStringLiteral("P1")));
        PrintSession::click(w->cb_1);
        QVERIFY(s.box_texts().isEmpty());
        QCOMPARE(s.printers->jobs.size(), 1);
    }

    // The printer's paper given by width and length, in tenths of a millimetre: a list that
    // leaves its paper to the printer prints on it.
    void paper_width_and_length_make_the_page()
    {
        delete w.data();
        s.end();
        QVERIFY(s.start(3, QStringLiteral("d_print_plain")));
        QCOMPARE(set_current_printer(pdf_printer_name()), 1);
        n_powerprinter p;
        QCOMPARE(p.of_setpaperwidth(1500), short(1));
        QCOMPARE(p.of_setpaperlength(2000), short(1));
        int size = 0;
        p.of_getpapersize(size);
        QCOMPARE(size, 256);
        const QString path = s.dir.filePath(QStringLiteral("custom.pdf"));
        set_save_file_responder([&](const SaveFileCall &, QString &out) {
            out = path;
            return 1;
        });
        QCOMPARE(s.list->print(), 1);
        // 150 × 200 mm are 425.2 × 566.9 points.
        const QString page = testpdf::pdf_info(path, QStringLiteral("Page size"));
        QVERIFY2(page.startsWith(QStringLiteral("425 x 567 ")), qPrintable(page));
    }
};

TUVO_TEST(TestPrintPdf);
#include "tst_print_pdf.moc"
