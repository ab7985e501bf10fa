/*
 * Tests for f_xt_resize, which refits a sheet's controls when it goes from its recorded design
 * size to a new size. Each test builds a sheet, records its design size with xt_record_design,
 * resizes it, and compares child geometries and the globals oldwidth and oldheight. Lists, tab
 * controls and uo_panel controls scale in both position and size, while labels, edits, checkboxes
 * and buttons move without resizing. Frames, and some kinds on a tab page, keep their place.
 * Results are scaled from each sheet's own design, so repeated resizes do not drift.
 */
#include "f_xt_resize.h"
#include "globals.h"
#include "test_registry.h"
#include "u_datawindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

// A list as the relayout sees it.
QWidget *list_on(QWidget *parent, const QRect &r)
{
    auto *w = new QWidget(parent);
    // This property, not the widget class, is what makes the relayout treat a plain QWidget as a
    // list that scales in both position and size.
    w->setProperty("control_kind", QStringLiteral("datawindow"));
    w->setGeometry(r);
    return w;
}

// A control of our own holding a control.
class uo_panel : public QWidget {
    Q_OBJECT

public:
    QLabel *inner;
    explicit uo_panel(QWidget *parent) : QWidget(parent)
    {
        // The inner label must keep its geometry when the panel is scaled, so only direct children
        // of the sheet or page are refitted.
        inner = new QLabel(QStringLiteral("内"), this);
        inner->setGeometry(10, 10, 50, 20);
    }
};

// The worked example's sheet: a list, a label, a tab control with a list and a label on its
// page. Positions are taken as pixels, sizes as units: only the ratio counts.
struct ExampleSheet {
    QWidget sheet;
    QWidget *list;
    QLabel *label;
    QTabWidget *tab;
    QWidget *page_list;
    QLabel *page_label;

    ExampleSheet()
    {
        list = list_on(&sheet, QRect(100, 200, 400, 300));
        label = new QLabel(QStringLiteral("标签"), &sheet);
        label->setGeometry(40, 500, 120, 60);
        tab = new QTabWidget(&sheet);
        auto *page = new QWidget;
        tab->addTab(page, QStringLiteral("页"));
        tab->setGeometry(20, 250, 760, 300);
        page_list = list_on(page, QRect(40, 20, 600, 200));
        page_label = new QLabel(QStringLiteral("页标签"), page);
        page_label->setGeometry(8, 8, 60, 20);
    }
};

} // namespace

class TestXtResize : public QObject {
    Q_OBJECT

private slots:
    // oldwidth and oldheight are globals shared across tests and are checked after each call, so
    // every test starts from zero.
    void init() { oldwidth = oldheight = 0; }

    void worked_example()
    {
        ExampleSheet s;
        // Recording the design also sets oldwidth and oldheight to the design size.
        xt_record_design(&s.sheet, 800, 600);
        QCOMPARE(oldwidth, 800);
        QCOMPARE(oldheight, 600);
        QVERIFY(f_xt_resize(&s.sheet, 600, 480));
        // 800→600 gives a factor of 0.75 across and 480/600 gives 0.8 down, so the list goes from
        // 100,200,400,300 to 75,160,300,240.
        QCOMPARE(s.list->geometry(), QRect(75, 160, 300, 240));
        // Labels move but keep their size: 40*0.75=30 and 500*0.8=400, with 120×60 unchanged.
        QCOMPARE(s.label->geometry(), QRect(30, 400, 120, 60));
        QCOMPARE(s.tab->geometry(), QRect(15, 200, 570, 240));
        QCOMPARE(s.page_list->geometry(), QRect(30, 16, 450, 160));
        // A label on a tab page neither moves nor resizes, unlike the sheet-level label.
        QCOMPARE(s.page_label->geometry(), QRect(8, 8, 60, 20));
        QCOMPARE(oldwidth, 600);
        QCOMPARE(oldheight, 480);
    }

    void growing_and_unchanged_sizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("list");
        QTest::newRow("unchanged") << 800 << 600 << QRect(100, 200, 400, 300);
        // A factor of 1.25 across: x goes 100→125 and width 400→500, while y and height stay.
        QTest::newRow("wider") << 1000 << 600 << QRect(125, 200, 500, 300);
        QTest::newRow("taller") << 800 << 900 << QRect(100, 300, 400, 450);
    }
    void growing_and_unchanged_sizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, list);
        ExampleSheet s;
        xt_record_design(&s.sheet, 800, 600);
        QVERIFY(f_xt_resize(&s.sheet, width, height));
        QCOMPARE(s.list->geometry(), list);
        QCOMPARE(oldwidth, width);
        QCOMPARE(oldheight, height);
    }

    // Sheet B records its size after A was laid out; A shown again is laid out from A's own
    // design, not from B's size.
    void two_sheets_keep_their_own_design()
    {
        ExampleSheet a;
        xt_record_design(&a.sheet, 800, 600);
        QVERIFY(f_xt_resize(&a.sheet, 600, 480));
        ExampleSheet b;
        xt_record_design(&b.sheet, 1000, 700);
        QVERIFY(f_xt_resize(&b.sheet, 1000, 700));
        // The globals follow the last sheet resized, yet A below is still scaled from its own
        // 800×600 design.
        QCOMPARE(oldwidth, 1000);
        QVERIFY(f_xt_resize(&a.sheet, 600, 480));
        QCOMPARE(a.list->geometry(), QRect(75, 160, 300, 240));
        QVERIFY(f_xt_resize(&a.sheet, 800, 600));
        QCOMPARE(a.list->geometry(), QRect(100, 200, 400, 300));
        QCOMPARE(b.list->geometry(), QRect(100, 200, 400, 300));
    }

    void many_resizes_do_not_drift()
    {
        ExampleSheet s;
        xt_record_design(&s.sheet, 800, 600);
        // Fifty odd sizes in a row, whose rounding would pile up if each step scaled the previous
        // result.
        for (int i = 0; i < 50; ++i)
            QVERIFY(f_xt_resize(&s.sheet, 333 + i * 7, 271 + i * 3));
        // Shrunk to nothing and back.
        QVERIFY(f_xt_resize(&s.sheet, 0, 0));
        // A zero target size collapses positions to zero and sets oldwidth to 0, yet the next
        // resize still restores the exact design.
        QCOMPARE(s.list->geometry().x(), 0);
        QCOMPARE(oldwidth, 0);
        QVERIFY(f_xt_resize(&s.sheet, 800, 600));
        QCOMPARE(s.list->geometry(), QRect(100, 200, 400, 300));
        QCOMPARE(s.label->geometry(), QRect(40, 500, 120, 60));
        QCOMPARE(s.page_list->geometry(), QRect(40, 20, 600, 200));
    }

    void a_zero_design_size_changes_nothing_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("width") << 0 << 600;
        QTest::newRow("height") << 800 << 0;
    }
    void a_zero_design_size_changes_nothing()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        ExampleSheet s;
        xt_record_design(&s.sheet, width, height);
        // A zero design width or height makes the call fail and leaves geometry and the globals as
        // recorded.
        QVERIFY(!f_xt_resize(&s.sheet, 600, 480));
        QCOMPARE(s.list->geometry(), QRect(100, 200, 400, 300));
        QCOMPARE(oldwidth, width);
        QCOMPARE(oldheight, height);
    }

    // Which kinds move, which stretch, which stay; hidden controls count too.
    void kinds_on_the_sheet_and_on_a_page()
    {
        QWidget sheet;
        auto *edit = new QLineEdit(&sheet);
        edit->setGeometry(100, 100, 200, 40);
        auto *check = new QCheckBox(&sheet);
        check->setGeometry(100, 200, 200, 40);
        auto *button = new QPushButton(&sheet);
        button->setGeometry(200, 200, 200, 80);
        auto *rectangle = new QFrame(&sheet);
        rectangle->setGeometry(100, 300, 200, 100);
        auto *tree = new QTreeView(&sheet);
        tree->setGeometry(400, 100, 200, 200);
        // Hidden controls are scaled all the same: tree goes to 200,50,100,100.
        tree->hide();
        auto *panel = new uo_panel(&sheet);
        panel->setGeometry(400, 400, 200, 100);
        auto *tab = new QTabWidget(&sheet);
        auto *page = new QWidget;
        tab->addTab(page, QStringLiteral("页"));
        tab->setGeometry(0, 500, 800, 300);
        auto *page_button = new QPushButton(page);
        page_button->setGeometry(100, 100, 200, 40);
        auto *page_panel = new uo_panel(page);
        page_panel->setGeometry(300, 100, 200, 100);
        auto *page_edit = new QLineEdit(page);
        page_edit->setGeometry(100, 200, 200, 40);
        auto *page_tab = new QTabWidget(page);
        page_tab->setGeometry(500, 0, 200, 200);
        auto *page_after = new u_datawindow(page);
        page_after->setGeometry(0, 250, 400, 40);
        auto *dw = new u_datawindow(&sheet);
        dw->setGeometry(600, 600, 200, 200);

        xt_record_design(&sheet, 800, 800);
        QVERIFY(f_xt_resize(&sheet, 400, 400));
        QCOMPARE(edit->geometry(), QRect(50, 50, 200, 40));
        QCOMPARE(check->geometry(), QRect(50, 100, 200, 40));
        QCOMPARE(button->geometry(), QRect(100, 100, 200, 80));
        // A frame on the sheet keeps its place and size.
        QCOMPARE(rectangle->geometry(), QRect(100, 300, 200, 100));
        QCOMPARE(tree->geometry(), QRect(200, 50, 100, 100));
        // A uo_panel scales fully, while its inner label stays at 10,10,50,20.
        QCOMPARE(panel->geometry(), QRect(200, 200, 100, 50));
        QCOMPARE(panel->inner->geometry(), QRect(10, 10, 50, 20));
        QCOMPARE(page_button->geometry(), QRect(50, 50, 200, 40));
        QCOMPARE(page_panel->geometry(), QRect(150, 50, 100, 50));
        QCOMPARE(page_panel->inner->geometry(), QRect(10, 10, 50, 20));
        // On a page, the edit and the nested tab stay put, but the button moves and the panel and
        // the u_datawindow scale.
        QCOMPARE(page_edit->geometry(), QRect(100, 200, 200, 40));
        QCOMPARE(page_tab->geometry(), QRect(500, 0, 200, 200));
        QCOMPARE(page_after->geometry(), QRect(0, 125, 200, 20));
        // A u_datawindow on the sheet scales like a list tagged by property: 600,600,200,200
        // halves to 300,300,100,100.
        QCOMPARE(dw->geometry(), QRect(300, 300, 100, 100));
    }

    // A control the sheet moved itself stays where it was put, scaled from there.
    void a_control_moved_by_the_sheet_keeps_its_place()
    {
        ExampleSheet s;
        xt_record_design(&s.sheet, 800, 600);
        QVERIFY(f_xt_resize(&s.sheet, 400, 300));
        // Geometry set between resizes becomes the new base at the current 400×300 size, so
        // doubling to 800×600 gives 20,40,200,200 and not the design place.
        s.list->setGeometry(10, 20, 100, 100);
        QVERIFY(f_xt_resize(&s.sheet, 800, 600));
        QCOMPARE(s.list->geometry(), QRect(20, 40, 200, 200));
    }

    void a_sheet_without_design_or_controls()
    {
        QWidget empty;
        // With no controls and no design the call still succeeds and records 300×200 in the
        // globals.
        QVERIFY(f_xt_resize(&empty, 300, 200));
        QCOMPARE(oldwidth, 300);
        QCOMPARE(oldheight, 200);
        // Without a recorded design the sheet counts as designed for the first size.
        ExampleSheet s;
        // The first size seen, 600×480, is taken as the design, so nothing moves; halving to
        // 300×240 then gives 50,100,200,150.
        QVERIFY(f_xt_resize(&s.sheet, 600, 480));
        QCOMPARE(s.list->geometry(), QRect(100, 200, 400, 300));
        QVERIFY(f_xt_resize(&s.sheet, 300, 240));
        QCOMPARE(s.list->geometry(), QRect(50, 100, 200, 150));
    }
};

TUVO_TEST(TestXtResize);
#include "tst_xt_resize.moc"
