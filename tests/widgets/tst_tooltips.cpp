// The button's tool tip: tools, ids, and which text shows when the pointer rests.

#include "fonts.h"
#include "nvo_tooltips.h"
#include "test_registry.h"
#include "uo_button_xp.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

namespace {

// The pointer rests at `pos` over `w`: what the application asks once the delay is up.
void rest(QWidget *w, QPoint pos)
{
    QHelpEvent e(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestTooltips : public QObject {
    Q_OBJECT

    QWidget *window = nullptr;

private slots:
    void initTestCase() { install_font_substitutions(); }

    void init()
    {
        QToolTip::hideText();
        window = new QWidget;
        window->resize(300, 100);
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    void cleanup()
    {
        QToolTip::hideText();
        delete window;
        window = nullptr;
    }

    void ids_count_per_wrapper()
    {
        nvo_tooltips tips;
        QLabel a(window), b(window);
        QCOMPARE(tips.addtool(&a, QStringLiteral("甲"), 0), 1);
        QCOMPARE(tips.addtool(&b, QStringLiteral("乙"), 0), 2);
        // No control: refused, and its id is spent.
        QCOMPARE(tips.addtool(nullptr, QStringLiteral("丙"), 0), -1);
        QCOMPARE(tips.addtool(&a, QString(), 0), 4);
        nvo_tooltips fresh;
        QCOMPARE(fresh.addtool(&a, QString(), 0), 1);
    }

    void tag_shows_on_hover_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("tooltiptype");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ordinary tip") << "查询当前项目" << 1 << "查询当前项目";
        QTest::newRow("balloon shows as ordinary") << "查询当前项目" << 2 << "查询当前项目";
        QTest::newRow("empty tag") << "" << 1 << "";
        QTest::newRow("no tip wanted") << "查询当前项目" << 0 << "";
        QTest::newRow("unknown tip kind") << "查询当前项目" << 3 << "";
    }
    void tag_shows_on_hover()
    {
        QFETCH(QString, tag);
        QFETCH(int, tooltiptype);
        QFETCH(QString, shown);
        uo_button_xp::Setup setup;
        setup.tag = tag;
        setup.tooltiptype = tooltiptype;
        auto *b = new uo_button_xp(setup, window);
        b->setGeometry(10, 10, 63, 24);
        b->show();
        QCOMPARE(b->tag(), tag);
        rest(b, QPoint(20, 10));
        QCOMPARE(QToolTip::isVisible(), !shown.isEmpty());
        if (!shown.isEmpty())
            QCOMPARE(QToolTip::text(), shown);
    }

    // The tip covers the button as it was made; a wider button shows nothing past that.
    void tip_keeps_the_size_of_construction()
    {
        uo_button_xp::Setup setup;
        setup.tag = QStringLiteral("导出数据");
        auto *b = new uo_button_xp(setup, window);
        const int made_width = b->width();
        b->setGeometry(10, 10, made_width + 40, 24);
        b->show();
        rest(b, QPoint(made_width + 20, 10));
        QVERIFY(!QToolTip::isVisible());
        rest(b, QPoint(made_width - 5, 10));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("导出数据"));
    }
};

TUVO_TEST(TestTooltips);
#include "tst_tooltips.moc"
