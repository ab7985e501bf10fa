/*
 * Walks one print from the menu to a PDF file. It seeds a user, that user's menu right for 项目管理
 * and one project, then logs in, opens the project window and clicks the toolbar's m_com5. A
 * zero-delay timer runs once an event loop turns with the set-up window open; it records the
 * preview's data object, picks the PDF printer and clicks cb_1 then cb_3. The test then checks
 * that the preview showed g_dw's data object, that the file exists, that no printer object lives
 * on and that no message box text was recorded.
 */
#include "print_fixture.h"
#include "test_registry.h"

#include "menu_item.h"
#include "w_gcgl.h"
#include "window_registry.h"

#include <QMainWindow>
#include <QTimer>

// A user's road: the project window sets the list to print, the toolbar's 打印 opens the
// set-up on it, the user chooses the PDF stand-in and prints.
class TestPrintRoad : public QObject {
    Q_OBJECT

    PrintSession s;

private slots:
    void cleanup() { s.end(); }

    void print_the_project_windows_list()
    {
        QVERIFY(s.start(0));
        s.sheet.reset();
        QVERIFY(sqlca.exec(QStringLiteral("INSERT INTO xt_zymd (zybh, zyxm, czqx, pass) VALUES ('0001', '张工', 9, '1')")));
        QVERIFY(sqlca.exec(QStringLiteral("INSERT INTO user_menu (userid, menu_name, item_class, item_name, useable) "
                                          "VALUES ('0001', 'm_main', 'm_ywbl', '项目管理', 'yes')")));
        QVERIFY(sqlca.exec(QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('P1', '一号项目')")));
        QMainWindow *frame = testkit::log_in(QStringLiteral("0001"), QStringLiteral("1"));
        QVERIFY(frame);
        frame->resize(1200, 800);
        m_main->find(QStringLiteral("m_ywbl"))->clicked();
        testkit::settle();
        auto *gcgl = qobject_cast<w_gcgl *>(window_ref(QStringLiteral("w_gcgl")));
        QVERIFY(gcgl);
        auto *list = qobject_cast<ListControl *>(g_dw.data());
        QVERIFY(list);

        const QString path = s.dir.filePath(QStringLiteral("road.pdf"));
        // The PDF print's file dialog is answered with path and 1, and the answer is cleared after
        // the print so no later test gets it.
        set_save_file_responder([&](const SaveFileCall &, QString &out) {
            out = path;
            return 1;
        });
        QString seen;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<w_public_print *>(window_ref(QStringLiteral("w_public_print")));
            // Without the window, seen stays empty and the comparison after the print fails.
            if (!w)
                return;
            seen = w->dw_1->dataobject();
            PrintSession::choose(w->ddlb_printerlist, QStringLiteral("PDF文件"));
            PrintSession::click(w->cb_1);
            PrintSession::click(w->cb_3);
        });
        MenuItem *print = m_main->find(QStringLiteral("m_com5"));
        QVERIFY(print);
        print->clicked();
        testkit::settle();
        set_save_file_responder(nullptr);
        QCOMPARE(seen, list->dataobject());
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(n_powerprinter::live_count(), 0);
        QVERIFY(s.box_texts().isEmpty());
    }
};

TUVO_TEST(TestPrintRoad);
#include "tst_print_road.moc"
