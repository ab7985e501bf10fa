/*
 * Checks the defaults and arithmetic of three widgets: the progress bar's range, position and
 * step, including what stepping past the upper bound does; the read-only operator field's look,
 * width and font; and the button's size, placement, picture, font and cursor. Each slot builds its
 * own widget, so no state passes between them.
 */
#include "fonts.h"
#include "test_registry.h"
#include "uo_button_xp.h"
#include "uo_comctl_progressbar.h"
#include "uo_edit.h"
#include "units.h"

#include <QFontInfo>
#include <QTest>

class TestWidgets : public QObject {
    Q_OBJECT

private slots:
    // Installed once, so the family comparisons against song_substitute below resolve to the same
    // face.
    void initTestCase() { install_font_substitutions(); }

    void progress_bar_defaults()
    {
        uo_comctl_progressbar bar;
        int low = -1, high = -1;
        bar.of_getrange(low, high);
        QCOMPARE(low, 0);
        QCOMPARE(high, 100);
        // of_stepit returns the position from before the step: 0 is returned and the default step
        // of 10 leaves 10.
        QCOMPARE(bar.of_getpos(), 0L);
        QCOMPARE(bar.of_stepit(), 0L);
        QCOMPARE(bar.of_getpos(), 10L);
    }

    void progress_bar_wraps_past_the_end()
    {
        uo_comctl_progressbar bar;
        for (int i = 0; i < 9; ++i)
            bar.of_stepit();
        // Nine steps reach 90; the tenth returns 90 and leaves the bar at its upper bound of 100.
        QCOMPARE(bar.of_stepit(), 90L);
        QCOMPARE(bar.of_getpos(), 100L);   // ten steps fill the bar
        bar.of_stepit();
        QCOMPARE(bar.of_getpos(), 0L);     // the eleventh starts it over
        // of_setpos and of_deltapos also return the old position: 0 before the set, then 40 before
        // the +5 that leaves 45.
        QCOMPARE(bar.of_setpos(40), 0L);
        QCOMPARE(bar.of_deltapos(5), 40L);
        QCOMPARE(bar.of_setpos(0), 45L);
    }

    void progress_bar_range_and_step()
    {
        uo_comctl_progressbar bar;
        // of_setrange returns the old range with the old upper bound shifted up 16 bits, here 100
        // and then 200; the old lower bound is 0 both times.
        QCOMPARE(bar.of_setrange(0, 200), long(100) << 16);
        QCOMPARE(bar.of_setrange(5, 50), long(200) << 16);
        int low = 0, high = 0;
        bar.of_getrange(low, high);
        QCOMPARE(low, 5);
        QCOMPARE(high, 50);
        // The old step of 10 is returned; from 5, one step of 25 reaches 30.
        QCOMPARE(bar.of_setstep(25), 10L);
        bar.of_setpos(5);
        bar.of_stepit();
        QCOMPARE(bar.of_getpos(), 30L);
    }

    void operator_field()
    {
        uo_edit edit;
        QVERIFY(edit.isReadOnly());
        QVERIFY(!edit.hasFrame());
        QCOMPARE(edit.focusPolicy(), Qt::NoFocus);
        QCOMPARE(edit.palette().color(QPalette::Text), QColor(0, 128, 0));
        QCOMPARE(edit.palette().color(QPalette::Base), QColor(192, 192, 192));
        QCOMPARE(edit.width(), units::x_to_px(uo_edit::design_width));
        QCOMPARE(QFontInfo(edit.font()).family(), song_substitute());
    }

    void button_size_font_and_picture()
    {
        uo_button_xp button;
        QCOMPARE(button.size(), QSize(units::x_to_px(288), units::y_to_px(96)));
        QCOMPARE(button.text(), QStringLiteral("none"));
        // place takes x, y and width in layout units; the height stays at 96 units.
        button.place(645, 424, 325);
        QCOMPARE(button.height(), units::y_to_px(96));
        QCOMPARE(button.width(), units::x_to_px(325));
        button.set_picname(QStringLiteral("Exit!"));
        QCOMPARE(button.picname(), QStringLiteral("Exit!"));
        QCOMPARE(button.picture().size(), QSize(16, 16));
        QCOMPARE(QFontInfo(button.font()).family(), song_substitute());
        QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
    }
};

TUVO_TEST(TestWidgets);
#include "tst_widgets.moc"
