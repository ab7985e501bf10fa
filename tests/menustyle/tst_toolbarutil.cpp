#include "test_registry.h"
#include "uo_toolbarutil.h"

#include <QFontInfo>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>

// The toolbar helper on a frame of its own.
class TestToolbarUtil : public QObject {
    Q_OBJECT

private slots:
    void labels_under_the_icons_in_the_given_font()
    {
        QMainWindow frame;
        QToolBar *tb = frame.addToolBar(QStringLiteral("tb"));
        QPointer<uo_toolbarutil> util;
        QVERIFY(f_create_toolbarutil(util, &frame));
        QPointer<uo_toolbarutil> first = util;
        QVERIFY(util->of_inittoolbar(&frame, 16));
        QCOMPARE(util->toolbar(), tb);
        util->of_settoolbarfont(QStringLiteral("宋体"), -12, QStringLiteral("692578"));
        util->of_toolbarshowtext(true);
        QCOMPARE(tb->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(tb->iconSize(), QSize(16, 16));
        // -12: a character 12 pixels high at 96 dpi.
        QCOMPARE(QFontInfo(tb->font()).pixelSize(), 12);
        util->of_toolbarshowtext(false);
        QCOMPARE(tb->toolButtonStyle(), Qt::ToolButtonIconOnly);

        // A second helper replaces the first.
        QVERIFY(f_create_toolbarutil(util, &frame));
        QVERIFY(util);
        QVERIFY(!first);
    }

    void frame_without_toolbar()
    {
        QMainWindow frame;
        QPointer<uo_toolbarutil> util;
        QVERIFY(f_create_toolbarutil(util, &frame));
        QVERIFY(!util->of_inittoolbar(&frame, 16));
        QVERIFY(!util->of_inittoolbar(nullptr, 16));
        // Without a toolbar the styling does nothing.
        util->of_settoolbarfont(QStringLiteral("宋体"), -12, QStringLiteral("692578"));
        util->of_toolbarshowtext(true);
        QVERIFY(!util->toolbar());
    }
};

TUVO_TEST(TestToolbarUtil);
#include "tst_toolbarutil.moc"
