/*
 * Exercises the shared foundation. It covers the DSN connect string and the database file path
 * read back from it, the font substitutions for 宋体, Arial and the default face, the start values
 * of the globals, and the window registry. Window classes are registered by name, then opened,
 * reopened and closed through open_window, open_sheet and close_window. Closing defers deletion,
 * so tests flush DeferredDelete events before checking that a window is gone. Modal windows and
 * message boxes are inspected from a zero-delay timer callback, which runs inside their event loop
 * and then ends it.
 */
#include "dbparm.h"
#include "dialog_service.h"
#include "fonts.h"
#include "globals.h"
#include "test_registry.h"
#include "window_registry.h"

#include <QDialog>
#include <QFontInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QGlyphRun>
#include <QLabel>
#include <QMessageBox>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

// The faces, lower-cased and sorted, that a line of the text is drawn with.
static QStringList faces_drawing(const QString &text, const QFont &font)
{
    // Lays the text out as a single line, so glyphRuns splits it by the face actually used for
    // each stretch of characters.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    // One entry per glyph run, so text drawn from two faces yields two names; sorting makes the
    // comparison independent of run order.
    for (const QGlyphRun &run : layout.glyphRuns())
        faces << run.rawFont().familyName().toLower();
    faces.sort();
    return faces;
}

// A window that records what its open event saw.
class RecordingWindow : public QWidget {
    Q_OBJECT
public:
    // Static because the registry builds the window itself; the test reads these after the open
    // event, and init resets opened and parm before every test.
    static inline int opened = 0;
    // Starts true, so the later check passes only if the open event really ran while the window
    // was still hidden.
    static inline bool visible_at_open = true;
    static inline QString parm;
public slots:
    void open()
    {
        ++opened;
        visible_at_open = isVisible();
        // Records the string parameter the window was opened with, for the test to compare.
        parm = message.StringParm;
    }
};

// A sheet that moves itself in its open event.
class PlacingSheet : public QWidget {
    Q_OBJECT
public:
    static inline QPoint place;
public slots:
    // Moves the sheet within its parent during the open event; the cascade test checks that the
    // sub-window ends up there rather than at a cascaded spot.
    void open() { move(place); }
};

// A dialog with no behaviour of its own, registered as w_response so the test can watch
// open_window run it modally.
class ResponseWindow : public QDialog {
    Q_OBJECT
};

class TestFoundation : public QObject {
    Q_OBJECT

    // The frame shown with its MDI area, where sheets open.
    static QMdiArea *show_frame(QMainWindow &frame)
    {
        // The area is a child of the frame and is deleted with it when the test's local frame
        // ends.
        auto *area = new QMdiArea(&frame);
        frame.setCentralWidget(area);
        frame.resize(800, 600);
        frame.show();
        return area;
    }

private slots:
    void initTestCase()
    {
        install_font_substitutions();
        // Registered once for the whole run; the sheet tests register their own class names as
        // they go.
        register_window_class<RecordingWindow>(QStringLiteral("w_recording"));
        register_window_class<ResponseWindow>(QStringLiteral("w_response"));
    }
    void init()
    {
        // The statics outlive each test function, so they are reset here before every test.
        RecordingWindow::opened = 0;
        RecordingWindow::parm.clear();
    }

    void connect_text_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("file");
        QTest::newRow("drive path") << "C:\\work" << "C:/work/db/tuvo.db";
        QTest::newRow("unix path") << "/home/li/run" << "/home/li/run/db/tuvo.db";
        QTest::newRow("root") << "/" << "/db/tuvo.db";
        QTest::newRow("semicolon in path") << "/tmp/a;b" << "/tmp/a;b/db/tuvo.db";
    }
    void connect_text()
    {
        QFETCH(QString, dir);
        QFETCH(QString, file);
        const QString parm = make_dbparm(dir);
        // The connect string appends \db\tuvo.mdb with backslashes, while dbparm_database_file
        // reports db/tuvo.db with forward slashes. For the drive row, C:\work comes back as
        // C:/work/db/tuvo.db, and the semicolon row checks that a ';' inside the dbq value does
        // not end it.
        QCOMPARE(parm, QStringLiteral("ConnectString='DSN=MS Access Database;UID=Admin;PWD=Pqmw3175Tb;dbq=")
                           + dir + QStringLiteral("\\db\\tuvo.mdb'"));
        QCOMPARE(dbparm_database_file(parm), file);
    }

    void song_font_renders_with_a_cjk_face()
    {
        // Both the sized song_font and a plain request for 宋体 must resolve to the same substitute
        // family.
        QCOMPARE(QFontInfo(song_font(9)).family(), song_substitute());
        QCOMPARE(QFontInfo(QFont(QStringLiteral("宋体"))).family(), song_substitute());
    }

    // Arial is drawn with the face of its metrics; its Chinese from the CJK face.
    void arial_renders_with_its_metric_face()
    {
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(12);
        QCOMPARE(QFontInfo(arial).family(), arial_substitute());
        // The mixed text needs two faces: the Latin run from the Arial substitute, the Chinese run
        // from Noto Sans CJK SC, both lower-cased as faces_drawing returns them.
        QCOMPARE(faces_drawing(QStringLiteral("预算 Budget"), arial),
                 (QStringList{arial_substitute().toLower(), QStringLiteral("noto sans cjk sc")}));
    }

    // A face no definition names: Latin from the desktop's face, Chinese from the simplified
    // Chinese one, not the Japanese face the font configuration may try first.
    void unnamed_face_draws_simplified_chinese()
    {
        // The default face's family is read at run time, so the check holds whatever the desktop
        // uses for Latin.
        const QString latin = QFontInfo(QFont()).family().toLower();
        QCOMPARE(faces_drawing(QStringLiteral("骨直 A1"), QFont()),
                 (QStringList{latin, QStringLiteral("noto sans cjk sc")}));
    }

    void globals_start_values()
    {
        // Called first so that values set by earlier tests do not leak into the check.
        reset_globals();
        QCOMPARE(gs_dwxz, QStringLiteral("工程"));
        QCOMPARE(gs_xtmc, QStringLiteral("项目管理系统"));
        QCOMPARE(g_glyqxbh, QStringLiteral("9999999999"));
        QVERIFY(g_username.isEmpty() && gs_xjmc.isEmpty() && g_szds.isEmpty());
        QVERIFY(!gw_mdi);
    }

    void open_runs_the_open_event_before_showing()
    {
        // An unregistered class name yields null rather than a window.
        QVERIFY(!open_window(QStringLiteral("w_unknown")));
        QWidget *w = open_window_with_parm(QStringLiteral("w_recording"), QStringLiteral("请稍候"));
        QVERIFY(w);
        QCOMPARE(RecordingWindow::opened, 1);
        // The open event must run before the window is shown, so it recorded the window as hidden.
        QVERIFY(!RecordingWindow::visible_at_open);
        QVERIFY(w->isVisible());
        QCOMPARE(RecordingWindow::parm, QStringLiteral("请稍候"));
        QCOMPARE(window_ref(QStringLiteral("w_recording")), w);
        // Opening an open window brings it forward instead of making a second.
        QCOMPARE(open_window(QStringLiteral("w_recording")), w);
        QCOMPARE(RecordingWindow::opened, 1);

        // QPointer clears itself when the widget is destroyed, which happens only once deferred
        // deletes are flushed.
        QPointer<QWidget> guard(w);
        QVERIFY(close_window(QStringLiteral("w_recording")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        QVERIFY(!window_ref(QStringLiteral("w_recording")));
        // A second close finds no entry and reports false.
        QVERIFY(!close_window(QStringLiteral("w_recording")));

        // Opened again without a parameter, it finds none.
        QVERIFY(open_window(QStringLiteral("w_recording")));
        // parm still held 请稍候 from the first open; it is now empty, so a plain open carries no
        // leftover parameter.
        QCOMPARE(RecordingWindow::parm, QString());
        close_window(QStringLiteral("w_recording"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void response_window_waits_until_closed()
    {
        bool modal_while_open = false;
        // open_window blocks in the dialog's own loop, so this check is queued to run from inside
        // it. It finds the dialog, records whether it is visible and modal, then accepts it so
        // that open_window can return.
        QTimer::singleShot(0, this, [&] {
            auto *dlg = window_ref_as<ResponseWindow>(QStringLiteral("w_response"));
            modal_while_open = dlg && dlg->isVisible() && dlg->isModal();
            if (dlg)
                dlg->accept();
        });
        // A response window returns null once it is closed and leaves no registry entry behind.
        QCOMPARE(open_window(QStringLiteral("w_response")), nullptr);
        QVERIFY(modal_while_open);
        QVERIFY(!window_ref(QStringLiteral("w_response")));
    }

    void sheets_open_inside_the_frame()
    {
        QMainWindow frame;
        QMdiArea *area = show_frame(frame);
        register_window_class<QWidget>(QStringLiteral("w_sheet_a"));
        register_window_class<QWidget>(QStringLiteral("w_sheet_b"));
        // The first sheet lands at the area's origin; the second one is cascaded down and to the
        // right of it.
        QWidget *a = open_sheet(QStringLiteral("w_sheet_a"), &frame, 1);
        QVERIFY(a);
        QCOMPARE(area->subWindowList().size(), 1);
        QCOMPARE(area->activeSubWindow()->widget(), a);
        QCOMPARE(area->activeSubWindow()->pos(), QPoint(0, 0));
        QWidget *b = open_sheet(QStringLiteral("w_sheet_b"), &frame, 2);
        QVERIFY(b);
        QMdiSubWindow *sub_b = area->activeSubWindow();
        QCOMPARE(sub_b->widget(), b);
        QVERIFY(sub_b->pos().x() > 0 && sub_b->pos().y() > 0);
        // A sheet that is open already becomes the active one again.
        QCOMPARE(open_sheet(QStringLiteral("w_sheet_a"), &frame, 1), a);
        QCOMPARE(area->subWindowList().size(), 2);
        QCOMPARE(area->activeSubWindow()->widget(), a);
        QVERIFY(close_window(QStringLiteral("w_sheet_a")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window_ref(QStringLiteral("w_sheet_a")));
        // Closing the sheet also removes its sub-window from the area.
        QCOMPARE(area->subWindowList().size(), 1);
    }

    // Cascading places a sheet below the one opened before, unless the sheet's open event
    // moved it: then it stands where it moved itself.
    void a_sheet_that_moves_itself_at_open_stands_there_data()
    {
        QTest::addColumn<QPoint>("place");
        QTest::newRow("the area's top-left corner") << QPoint(0, 0);
        QTest::newRow("elsewhere") << QPoint(30, 20);
    }
    void a_sheet_that_moves_itself_at_open_stands_there()
    {
        QFETCH(QPoint, place);
        QMainWindow frame;
        QMdiArea *area = show_frame(frame);
        register_window_class<QWidget>(QStringLiteral("w_sheet_c"));
        register_window_class<PlacingSheet>(QStringLiteral("w_sheet_d"));
        // Set before opening so that PlacingSheet::open moves there. The (0,0) row checks that a
        // move to the corner the first sheet already uses still stands instead of being cascaded.
        PlacingSheet::place = place;
        QVERIFY(open_sheet(QStringLiteral("w_sheet_c"), &frame, 1));
        QWidget *d = open_sheet(QStringLiteral("w_sheet_d"), &frame, 2);
        QVERIFY(d);
        QCOMPARE(area->activeSubWindow()->widget(), d);
        QCOMPARE(area->activeSubWindow()->pos(), place);
        QVERIFY(close_window(QStringLiteral("w_sheet_d")));
        QVERIFY(close_window(QStringLiteral("w_sheet_c")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A message quotes a typed value by its first 20 characters, "…" after them where it
    // goes on; a character of two UTF-16 units is never cut in half.
    void quoted_value_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("quoted");
        const QString twenty = QStringLiteral("一二三四五六七八九十1234567890");
        // One character outside the Basic Multilingual Plane, stored as a surrogate pair.
        const QString wide = QString::fromUcs4(U"\U00020000");   // 𠀀, two units
        QTest::newRow("empty") << "" << "";
        QTest::newRow("short") << "12.5元" << "12.5元";
        QTest::newRow("twenty") << twenty << twenty;
        QTest::newRow("twenty-one") << twenty + QStringLiteral("x") << twenty + QStringLiteral("…");
        // 400 characters are cut to the first 20, which are 10 repeats of the two-character word.
        QTest::newRow("a paste of 400") << QStringLiteral("钢筋").repeated(200) << QStringLiteral("钢筋").repeated(10) + QStringLiteral("…");
        // 19 nines plus the two-unit character make 21 units. A cut at 20 would split the pair, so
        // the whole character is dropped and the ellipsis follows the nines.
        QTest::newRow("two units at the cut") << QString(19, u'9') + wide + QStringLiteral("x")
                                              << QString(19, u'9') + QStringLiteral("…");
        // 18 nines plus the pair fill exactly 20 units, so the pair is kept whole and the ellipsis
        // stands for the trailing xy.
        QTest::newRow("two units inside") << QString(18, u'9') + wide + QStringLiteral("xy")
                                          << QString(18, u'9') + wide + QStringLiteral("…");
    }
    void quoted_value()
    {
        QFETCH(QString, typed);
        QFETCH(QString, quoted);
        QCOMPARE(::quoted_value(typed), quoted);
    }

    // The box that quotes a pasted value shows all of its text, as it stands (never read as
    // markup), within the screen.
    void a_quoted_paste_fits_its_box()
    {
        QString shown, label_text;
        Qt::TextFormat format = Qt::AutoText;
        bool clipped = true;
        int width = 0;
        // message_box runs a modal loop. This queued callback reads the label's text and format,
        // checks whether its preferred width exceeds its actual width, notes the box width, then
        // closes the box.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            label_text = label->text();
            format = label->textFormat();
            clipped = label->minimumSizeHint().width() > label->width();
            width = box->frameGeometry().width();
            box->done(0);
        });
        const QString text = QStringLiteral("输入的值“%1”不符合本栏的要求")
                                 .arg(::quoted_value(QStringLiteral("<b>") + QString(400, u'9')));
        message_box(QStringLiteral("提示"), text, MsgIcon::Exclamation);
        QCOMPARE(label_text, text);
        QCOMPARE(format, Qt::PlainText);
        QVERIFY(!clipped);
        // The box's whole frame must fit within the primary screen's available width.
        QVERIFY(width <= QApplication::primaryScreen()->availableGeometry().width());
    }
};

TUVO_TEST(TestFoundation);
#include "tst_foundation.moc"
