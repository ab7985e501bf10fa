/*
 * Checks the main frame w_main that a log-in opens: its title built from gs_xjmc and g_szds, a
 * status bar holding a progress bar and the uo_edit field iuo_czy, the toolbar's look, and how MDI
 * sheets and posted events behave while the frame closes. Each test gets its own database file in
 * a temporary directory through frame_for, which starts a session and logs in as sys, and cleanup
 * ends that session. init registers TestSheet as "w_test_sheet" so open_sheet can create it, and
 * resets its static counters so one test's results do not carry into the next.
 */
#include "app_testkit.h"
#include "fonts.h"
#include "globals.h"
#include "test_registry.h"
#include "uo_comctl_progressbar.h"
#include "uo_edit.h"
#include "uo_toolbarutil.h"
#include "user_event.h"
#include "w_main.h"
#include "window_registry.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// A sheet that counts its activations and may refuse to close.
class TestSheet : public QWidget {
    Q_OBJECT
public:
    // Counts calls to activate over all instances; it is static so a test can read it without
    // holding the sheet, and init sets it back to 0.
    static inline int activations = 0;
    // While true, closeEvent ignores the event, so the sheet stays open, and the frame test below
    // expects the frame to stay open with it.
    static inline bool refuse_close = false;
public slots:
    void activate() { ++activations; }
protected:
    // An event left alone keeps QWidget's default acceptance and the sheet closes; only
    // refuse_close changes that.
    void closeEvent(QCloseEvent *e) override
    {
        if (refuse_close)
            e->ignore();
    }
};

class TestFrame : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the database files, so successive calls of frame_for use "1", "2" and so on under
    // m_dir and never share a file.
    int m_count = 0;

    // Makes a database, starts a session on it, sets the two title globals and logs in as sys;
    // returns null if the file is empty, the session fails, or the window log_in returns is not a
    // w_main. The globals are set before log_in because the frame is created during log-in and the
    // title test expects them in its title.
    w_main *frame_for(const QString &xjmc, const QString &szds)
    {
        const QString file = testkit::make_database(m_dir.filePath(QString::number(++m_count)));
        if (file.isEmpty() || !testkit::start_session(file))
            return nullptr;
        gs_xjmc = xjmc;
        g_szds = szds;
        return qobject_cast<w_main *>(testkit::log_in(QStringLiteral("sys"), QStringLiteral("qoruv")));
    }

private slots:
    void init()
    {
        TestSheet::activations = 0;
        TestSheet::refuse_close = false;
        register_window_class<TestSheet>(QStringLiteral("w_test_sheet"));
    }
    // refuse_close is cleared before end_session, so a test that stopped while it was set does not
    // leave a sheet refusing to close when the session ends.
    void cleanup()
    {
        TestSheet::refuse_close = false;
        testkit::end_session();
    }

    void title_data()
    {
        QTest::addColumn<QString>("xjmc");
        QTest::addColumn<QString>("szds");
        QTest::addColumn<QString>("title");
        // With both globals empty the fixed parts of the title remain, with nothing between the
        // dashes and the dot.
        QTest::newRow("no organisation") << "" << "" << "工程项目管理系统 ----  · ";
        QTest::newRow("organisation and city") << "宏达建设公司" << "杭州"
                                               << "工程项目管理系统 ---- 宏达建设公司 · 杭州";
    }
    void title()
    {
        QFETCH(QString, xjmc);
        QFETCH(QString, szds);
        QFETCH(QString, title);
        w_main *frame = frame_for(xjmc, szds);
        QVERIFY(frame);
        QCOMPARE(frame->windowTitle(), title);
        QVERIFY(frame->isMaximized());
        QVERIFY(frame->menuBar());
    }

    void status_bar_positions()
    {
        // Worked case: for 4000 and 626 the field starts at 3316 and the bar at 2816, so the bar
        // begins 500 to the left of the field.
        QCOMPARE(w_main::czy_x(4000, 626), 3316);
        QCOMPARE(w_main::progressbar_x(4000, 626), 2816);

        w_main *frame = frame_for({}, {});
        QVERIFY(frame);
        QVERIFY(frame->iuoprogressbar && frame->iuo_czy);
        QCOMPARE(frame->iuoprogressbar->parentWidget(), frame->statusBar());
        QCOMPARE(frame->iuo_czy->parentWidget(), frame->statusBar());
        // showNormal comes first because the frame starts maximized; two widths check that the
        // positions are worked out again after a resize.
        for (int width : {900, 1200}) {
            frame->showNormal();
            frame->resize(width, 500);
            testkit::settle();
            const QRect bar = frame->iuoprogressbar->geometry();
            const QRect czy = frame->iuo_czy->geometry();
            // The bar ends where the field begins; the field ends short of the size grip.
            QVERIFY(qAbs(bar.right() + 1 - czy.left()) <= 1);
            QVERIFY(czy.right() < frame->statusBar()->width());
            // More than 8 pixels stay free to the right of the field.
            QVERIFY(frame->statusBar()->width() - czy.right() > 8);
        }
    }

    // Posted events run only when the event loop turns, so the position is still 0 until settle.
    // Three steps then give 30. The reset is posted after twelve more steps, so it runs last and
    // leaves 0.
    void progress_follows_posted_events()
    {
        w_main *frame = frame_for({}, {});
        QVERIFY(frame);
        for (int i = 0; i < 3; ++i)
            QVERIFY(post_event(frame, "ue_stepit"));
        QCOMPARE(frame->iuoprogressbar->of_getpos(), 0L);   // posted: nothing has run yet
        testkit::settle();
        QCOMPARE(frame->iuoprogressbar->of_getpos(), 30L);
        for (int i = 0; i < 12; ++i)
            post_event(frame, "ue_stepit");
        post_event(frame, "user_resetp");
        testkit::settle();
        QCOMPARE(frame->iuoprogressbar->of_getpos(), 0L);
    }

    void operator_field_and_toolbar_look()
    {
        w_main *frame = frame_for({}, {});
        QVERIFY(frame);
        // user_setczy builds the field's text from g_username, so the name is set first.
        g_username = QStringLiteral("李四");
        frame->user_setczy();
        QCOMPARE(frame->iuo_czy->text(), QStringLiteral("当前操作员:李四"));
        QVERIFY(frame->iuo_czy->isReadOnly());
        QCOMPARE(QFontInfo(frame->iuo_czy->font()).family(), song_substitute());

        QToolBar *tb = frame->toolbar();
        QVERIFY(tb);
        QVERIFY(guo_toolbarutil);
        QCOMPARE(tb->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(tb->iconSize(), QSize(16, 16));
        QCOMPARE(QFontInfo(tb->font()).family(), song_substitute());
        // Each labelled button is at least as wide as the sample label "692578" makes one.
        QToolButton sample;
        sample.setAutoRaise(true);
        sample.setFont(tb->font());
        sample.setIconSize(tb->iconSize());
        sample.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // The sample gets a 16 by 16 icon so that its size hint counts the icon the way a real
        // button's does. Only visible buttons that have text are checked, and a failure names the
        // button by its text.
        sample.setIcon(QIcon(QPixmap(16, 16)));
        sample.setText(QStringLiteral("692578"));
        const QList<QToolButton *> buttons = tb->findChildren<QToolButton *>();
        QVERIFY(!buttons.isEmpty());
        for (QToolButton *b : buttons)
            if (b->isVisible() && !b->text().isEmpty())
                QVERIFY2(b->width() >= sample.sizeHint().width(), qPrintable(b->text()));
        QVERIFY(!tb->isMovable());
        QCOMPARE(frame->contextMenuPolicy(), Qt::PreventContextMenu);
    }

    void sheets_open_activate_and_close_with_the_frame()
    {
        // QPointer becomes null once the frame is deleted, so the test can check the deletion
        // without touching a dangling pointer.
        QPointer<w_main> frame = frame_for({}, {});
        QVERIFY(frame);
        QWidget *sheet = open_sheet(QStringLiteral("w_test_sheet"), frame);
        QVERIFY(sheet);
        QCOMPARE(frame->mdi_1->subWindowList().size(), 1);
        // Opening the sheet called its activate slot once.
        QCOMPARE(TestSheet::activations, 1);

        // A sheet that will not close keeps the frame open.
        TestSheet::refuse_close = true;
        frame->close();
        testkit::settle();
        QVERIFY(frame && frame->isVisible());
        QVERIFY(frame->iuo_czy);

        TestSheet::refuse_close = false;
        // The children are tracked too, to show that they are destroyed together with the frame.
        QPointer<uo_edit> czy = frame->iuo_czy;
        QPointer<uo_comctl_progressbar> bar = frame->iuoprogressbar;
        frame->close();
        testkit::settle();
        QVERIFY(!frame);
        QVERIFY(!czy && !bar);
        // Once the frame is gone, the registry no longer returns the sheet.
        QVERIFY(!window_ref(QStringLiteral("w_test_sheet")));
    }

    // A step event is still pending when the frame is deleted; settle must drop it, and afterwards
    // posting to the missing frame returns false.
    void posted_events_reach_nothing_once_the_frame_is_gone()
    {
        QPointer<w_main> frame = frame_for({}, {});
        QVERIFY(frame);
        post_event(frame, "ue_stepit");
        frame->close();
        testkit::settle();   // must not crash
        QVERIFY(!frame);
        QVERIFY(!post_event(window_ref(QStringLiteral("w_main")), "ue_stepit"));
    }
};

TUVO_TEST(TestFrame);
#include "tst_frame.moc"
