#include "print_fixture.h"
#include "test_registry.h"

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
        const QString size = printtest::pdf_info(path, QStringLiteral("Page size"));
        QVERIFY2(size.startsWith(QStringLiteral("842 x 595")), qPrintable(size));
        QVERIFY(s.box_texts().isEmpty());
    }

    void margins_move_the_first_word()
    {
        PrintSession::type(w->em_2, QStringLiteral("0"));
        PrintSession::type(w->em_3, QStringLiteral("0"));
        const QPointF at0 = printtest::first_word(print());
        PrintSession::type(w->em_2, QStringLiteral("2"));
        PrintSession::type(w->em_3, QStringLiteral("2"));
        const QPointF at2 = printtest::first_word(print());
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
        QCOMPARE(printtest::pdf_info(path, QStringLiteral("Pages")), QStringLiteral("2"));
        // The column hidden in the preview is printed.
        QVERIFY(printtest::pdf_text(path, 1).contains(QStringLiteral("项目名称")));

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
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("错误|打印失败")});
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Margin.Top"), QStringLiteral("151"));

        s.answer({});
        PrintSession::type(w->sle_1, QString());
        PrintSession::click(w->rb_1);
        set_save_file_responder([](const SaveFileCall &, QString &) { return 0; });
        PrintSession::click(w->cb_1);
        QVERIFY(s.box_texts().isEmpty());
        QCOMPARE(PrintSession::attr(s.list, "DataWindow.Print.Orientation"), QStringLiteral("2"));
    }
};

TUVO_TEST(TestPrintPdf);
#include "tst_print_pdf.moc"
