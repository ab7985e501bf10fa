// How the push button is pressed and clicked: by the mouse, by Space and Enter, by its
// access key, and what cancels a press.

#include "fonts.h"
#include "test_registry.h"
#include "uo_button_xp.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Several passes deliver events that were posted while earlier events were being handled.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A mouse move as the window system hands it to the button, with the left button held
// or not.
void move(QWidget *w, QPoint pos, bool held)
{
    // held sets the buttons held during the move, while the button that caused the event stays
    // NoButton, as for any move.
    const Qt::MouseButtons buttons = held ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

// init gives every test a fresh active window holding the button and a line edit, and cleanup
// deletes it, so no state carries over between tests.
class TestButtonInput : public QObject {
    Q_OBJECT

    QWidget *window = nullptr;
    uo_button_xp *button = nullptr;
    // other is the second focus target, used to take the focus away from the button.
    QLineEdit *other = nullptr;

private slots:
    void initTestCase() { install_font_substitutions(); }

    void init()
    {
        window = new QWidget;
        window->resize(300, 100);
        other = new QLineEdit(window);
        other->setGeometry(150, 10, 100, 24);
        button = new uo_button_xp(window);
        // The &P in the caption is the access key that the "alt P" step uses.
        button->setText(QStringLiteral("打印[&P]"));
        button->setGeometry(10, 10, 72, 24);
        window->show();
        QApplication::setActiveWindow(window);
        // The test waits until the window is active, so the focus and key events reach the button.
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    void cleanup()
    {
        // Deleting the window also deletes button and other, its children; init sets both pointers
        // again.
        delete window;
        window = nullptr;
    }

    // Each step is one happening; the click count is read after the steps, before and after
    // the posted events run.
    void interaction_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("clicks");
        QTest::newRow("press, release") << QStringList{"over", "press", "release"} << 1;
        QTest::newRow("press without a move first") << QStringList{"press", "release"} << 1;
        QTest::newRow("press, leave, release") << QStringList{"over", "press", "out", "release"} << 0;
        QTest::newRow("press, leave, come back, release")
            << QStringList{"over", "press", "out", "back", "release"} << 0;
        QTest::newRow("far edge is still on it")
            << QStringList{"over", "press", "edge", "release"} << 1;
        QTest::newRow("double click")
            << QStringList{"over", "press", "release", "dclick", "release"} << 1;
        QTest::newRow("right button") << QStringList{"over", "rpress", "rrelease"} << 0;
        QTest::newRow("Space") << QStringList{"focus", "down Space", "up Space"} << 1;
        QTest::newRow("Enter") << QStringList{"focus", "down Return", "up Return"} << 1;
        QTest::newRow("keypad Enter") << QStringList{"focus", "down Enter", "up Enter"} << 1;
        QTest::newRow("Space held, Tab down and up")
            << QStringList{"focus", "down Space", "down Tab", "up Tab", "up Space"} << 1;
        QTest::newRow("Space held repeats")
            << QStringList{"focus", "down Space", "repeat Space", "repeat Space", "up Space"} << 1;
        QTest::newRow("key-up without a press") << QStringList{"focus", "up Tab"} << 0;
        QTest::newRow("other key alone") << QStringList{"focus", "down A", "up A"} << 0;
        QTest::newRow("focus taken while Space is held")
            << QStringList{"focus", "down Space", "unfocus", "up Space"} << 0;
        QTest::newRow("focus taken while pressed")
            << QStringList{"over", "press", "unfocus", "release"} << 0;
        QTest::newRow("access key") << QStringList{"alt P"} << 1;
        QTest::newRow("disabled, mouse") << QStringList{"disable", "over", "press", "release"} << 0;
        QTest::newRow("disabled, Space") << QStringList{"disable", "down Space", "up Space"} << 0;
        QTest::newRow("disabled, access key") << QStringList{"disable", "alt P"} << 0;
    }
    void interaction()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, clicks);
        // The spy is made per row, so it counts only that row's clicks.
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        // (36,12) is the centre of the 72x24 button.
        const QPoint in(36, 12);
        QWidget *target = button;   // where keys go: the button until the focus is taken
        for (const QString &step : steps) {
            // The word after the first space names the key, e.g. "down Space" gives "Space", which
            // QKeySequence turns into Qt::Key_Space. Steps with no second word get Key_unknown.
            const QString arg = step.section(QLatin1Char(' '), 1);
            const QKeySequence keys(arg);
            const Qt::Key key = arg.isEmpty() ? Qt::Key_unknown : Qt::Key(keys[0].key());
            // "out" moves to (-1,12), one pixel left of the button, with the left button held.
            // "edge" moves to (72,24), just past the bottom-right pixel, and its row still expects
            // a click.
            if (step == QLatin1String("over"))
                move(button, in, false);
            else if (step == QLatin1String("press"))
                QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, in);
            else if (step == QLatin1String("release"))
                QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, in);
            else if (step == QLatin1String("rpress"))
                QTest::mousePress(button, Qt::RightButton, Qt::NoModifier, in);
            else if (step == QLatin1String("rrelease"))
                QTest::mouseRelease(button, Qt::RightButton, Qt::NoModifier, in);
            else if (step == QLatin1String("dclick"))
                QTest::mouseDClick(button, Qt::LeftButton, Qt::NoModifier, in);
            else if (step == QLatin1String("out"))
                move(button, QPoint(-1, 12), true);
            else if (step == QLatin1String("back"))
                move(button, in, true);
            else if (step == QLatin1String("edge"))
                move(button, QPoint(72, 24), true);
            else if (step == QLatin1String("focus"))
                button->setFocus();
            else if (step == QLatin1String("unfocus")) {
                other->setFocus();
                // From here on, key steps go to the line edit that now has the focus, not to the
                // button.
                target = other;
            }
            else if (step == QLatin1String("disable"))
                button->setEnabled(false);
            else if (step.startsWith(QLatin1String("down ")))
                QTest::keyPress(target, key);
            else if (step.startsWith(QLatin1String("repeat "))) {
                // The repeat is an autorepeat release followed by an autorepeat press. Its row
                // expects exactly one click, so these events must neither end the press nor start
                // a new one.
                QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(target, &up);
                QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(target, &down);
            } else if (step.startsWith(QLatin1String("up ")))
                QTest::keyRelease(target, key);
            else if (step == QLatin1String("alt P"))
                QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
            else
                QFAIL(qPrintable(step));
            // Posted, not sent: nothing arrives while the steps are being handled.
            QCOMPARE(clicked.size(), 0);
        }
        // No click may arrive until the posted events run here. Every row must also end with the
        // button no longer pushed down.
        settle();
        QCOMPARE(clicked.size(), clicks);
        QVERIFY(!button->ib_pushdown());
    }

    void clicked_runs_after_the_release_with_the_button_released()
    {
        // This starts as true, so the check fails if clicked never fires.
        bool seen_pressed = true;
        connect(button, &QAbstractButton::clicked, this,
                [&] { seen_pressed = button->ib_pushdown() || button->ib_captured(); });
        move(button, QPoint(5, 5), false);
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // A left press must push the button down, make it hot and give it the focus.
        QVERIFY(button->ib_pushdown());
        QVERIFY(button->ib_captured());
        QVERIFY(button->hasFocus());
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // The click is posted, so it only arrives once settle runs the event loop.
        settle();
        QVERIFY(!seen_pressed);
    }

    void space_held_keeps_the_focus_on_tab()
    {
        button->setFocus();
        QTest::keyPress(button, Qt::Key_Space);
        QVERIFY(button->ib_pushdown());
        // While Space is held, Tab must not move the focus. The Tab release then ends the push
        // without moving it either.
        QTest::keyPress(button, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyRelease(button, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        QVERIFY(!button->ib_pushdown());
        QTest::keyRelease(button, Qt::Key_Space);
        // Once released, Tab moves on again.
        QTest::keyClick(button, Qt::Key_Tab);
        // Once Space is up, Tab moves on to the line edit again.
        QCOMPARE(QApplication::focusWidget(), other);
    }

    // A plain move makes the button hot, and both Leave and a key-up end that. After a key-up,
    // only a move to a different point, (6,5), makes it hot again.
    void hot_while_the_pointer_is_over_it()
    {
        QVERIFY(!button->ib_captured());
        move(button, QPoint(5, 5), false);
        QVERIFY(button->ib_captured());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        QVERIFY(!button->ib_captured());
        // A key-up ends the hot look until the pointer moves again.
        move(button, QPoint(5, 5), false);
        button->setFocus();
        QTest::keyRelease(button, Qt::Key_Tab);
        QVERIFY(!button->ib_captured());
        move(button, QPoint(6, 5), false);
        QVERIFY(button->ib_captured());
    }

    void default_button_takes_the_focus_when_made_data()
    {
        QTest::addColumn<bool>("is_default");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("focused");
        QTest::newRow("default") << true << true << true;
        // For the disabled row, the window is disabled only while the button is made. So only the
        // state at construction differs between rows.
        QTest::newRow("default, disabled") << true << false << false;
        QTest::newRow("not default") << false << true << false;
    }
    void default_button_takes_the_focus_when_made()
    {
        QFETCH(bool, is_default);
        QFETCH(bool, enabled);
        QFETCH(bool, focused);
        QWidget w;
        // The edit is made first, so it gets the focus unless the default button takes it.
        auto *edit = new QLineEdit(&w);   // first in the tab order
        w.setEnabled(enabled);
        uo_button_xp::Setup setup;
        setup.is_default = is_default;
        auto *b = new uo_button_xp(setup, &w);
        w.setEnabled(true);
        b->move(0, 30);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The cast gives both arms of the conditional one pointer type, since uo_button_xp* and
        // QLineEdit* have no common type.
        QCOMPARE(QApplication::focusWidget(), focused ? static_cast<QWidget *>(b) : edit);
        QCOMPARE(b->is_default(), is_default);
    }
};

TUVO_TEST(TestButtonInput);
#include "tst_button_input.moc"
