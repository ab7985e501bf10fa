/*
 * Tests that a real log-in builds the frame's toolbar and menu bar from the user_menu rows stored
 * for the user. It also checks that the close-window button closes the open sheet before the
 * frame, and that the help items and the help button reach one about box. Each test gets a
 * database file of its own from log_in, which inserts ordinary user "01" and that user's rights
 * before logging in. init registers ProjectSheet under the class name w_gcgl, so the items that
 * open that sheet have a factory. cleanup ends the session after each test. The helpers below read
 * what the frame shows: button captions and visible bar entries.
 */
#include "app_testkit.h"
#include "globals.h"
#include "menu_item.h"
#include "test_registry.h"
#include "uo_button_xp.h"
#include "w_about.h"
#include "w_main.h"
#include "w_temp.h"
#include "w_tipsabc.h"
#include "dw/list_control.h"
#include "window_registry.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// A business sheet as the menu opens it.
class ProjectSheet : public QWidget {
    Q_OBJECT
};

// Collects the caption of each toolbar action that is shown as a QToolButton, in toolbar order.
// Actions with no tool-button widget are skipped, so the list can be compared directly with the
// expected captions.
QStringList button_labels(w_main *frame)
{
    QStringList labels;
    for (QAction *a : frame->toolbar()->actions())
        if (auto *b = qobject_cast<QToolButton *>(frame->toolbar()->widgetForAction(a)))
            labels << b->text();
    return labels;
}

// Returns the first tool button whose caption equals label, or nullptr when none matches; callers
// pass the result straight to QTest::mouseClick.
QToolButton *button(w_main *frame, const QString &label)
{
    for (QAction *a : frame->toolbar()->actions())
        if (auto *b = qobject_cast<QToolButton *>(frame->toolbar()->widgetForAction(a)))
            if (b->text() == label)
                return b;
    return nullptr;
}

// Lists only visible top-level entries, because the rights hide bar entries rather than remove
// them.
QStringList bar_entries(w_main *frame)
{
    QStringList shown;
    for (QAction *a : frame->menuBar()->actions())
        if (a->isVisible())
            shown << a->text();
    return shown;
}

// Finds an item by its caption under the top-level entry captioned menu, or returns null when
// either caption is absent. The tests call methods on the result without a check, so both captions
// must match exactly.
QAction *entry(QMenuBar *bar, const QString &menu, const QString &item)
{
    for (QAction *a : bar->actions())
        if (a->text() == menu && a->menu())
            for (QAction *i : a->menu()->actions())
                if (i->text() == item)
                    return i;
    return nullptr;
}

} // namespace

// The frame after a real log-in: its toolbar, its menu by the user's stored rights, the
// close-sheet button and the about box.
class TestFrameToolbar : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Incremented before each database is made, so every log-in in a run uses a different file
    // name inside m_dir.
    int m_count = 0;

    // A database with the ordinary user "01" holding `rights` (class name, useable).
    w_main *log_in(const QString &zybh, const QList<QPair<QString, QString>> &rights = {})
    {
        const QString file = testkit::make_database(m_dir.filePath(QString::number(++m_count)));
        // An empty path from make_database, or a session that fails to start, returns null; the
        // caller's QVERIFY(frame) then reports the failure.
        if (file.isEmpty() || !testkit::start_session(file))
            return nullptr;
        sqlca.exec(QStringLiteral("INSERT INTO xt_zymd (zybh, zyxm, czqx, pass) VALUES ('01', '张三', 1, '1')"));
        // Each pair becomes one user_menu row under menu m_menu, with the class name stored as
        // both item_class and item_name. For example {"m_ywbl", "yes"} gives ('01', 'm_menu',
        // 'm_ywbl', 'm_ywbl', 'yes').
        for (const auto &r : rights)
            sqlca.exec(QStringLiteral("INSERT INTO user_menu (userid, menu_name, item_class, item_name, useable) "
                                      "VALUES ('01', 'm_menu', ?, ?, ?)"),
                       {r.first, r.first, r.second});
        // The log-in result is cast to w_main, so a log-in that yields no frame gives null.
        return qobject_cast<w_main *>(testkit::log_in(zybh, zybh == QLatin1String("sys")
                                                                ? QStringLiteral("qoruv")
                                                                : QStringLiteral("1")));
    }

private slots:
    // Registering before every test gives each test a factory for w_gcgl, the sheet that both the
    // 项目管理 button and the template window open.
    void init() { register_window_class<ProjectSheet>(QStringLiteral("w_gcgl")); }
    void cleanup() { testkit::end_session(); }

    // A single right for m_ywbl yields the 项目管理 button and bar entry beside 帮助; the toolbar also
    // carries 关闭窗口. The menu model m_main must also hold m_com0.
    void toolbar_after_log_in()
    {
        w_main *frame = log_in(QStringLiteral("01"), {{QStringLiteral("m_ywbl"), QStringLiteral("yes")}});
        QVERIFY(frame);
        QCOMPARE(button_labels(frame), QStringList({u"项目管理"_qs, u"帮助"_qs, u"关闭窗口"_qs}));
        QCOMPARE(bar_entries(frame), QStringList({u"项目管理"_qs, u"帮助"_qs}));
        QVERIFY(m_main && m_main->find(QStringLiteral("m_com0")));

        // The button opens the project sheet; a sheet without a factory (not built) opens
        // nothing.
        QTest::mouseClick(button(frame, u"项目管理"_qs), Qt::LeftButton);
        testkit::settle();
        QVERIFY(window_ref(QStringLiteral("w_gcgl")));
        // Registers w_sbss_wljbxx with an empty factory and then clicks m_2. The sub-window count
        // staying at one shows that no second sheet appeared beside the project sheet.
        register_window(QStringLiteral("w_sbss_wljbxx"), WindowFactory());
        m_main->find(QStringLiteral("m_2"))->clicked();
        testkit::settle();
        QCOMPARE(frame->mdi_1->subWindowList().size(), 1);
    }

    // m_1 and m_4 are granted, m_5 and m_ywbl are refused. So 物料管理 shows with 入库 visible and 出库
    // hidden, and 项目管理 leaves both the bar and the toolbar.
    void stored_rights_decide_the_menu()
    {
        w_main *frame = log_in(QStringLiteral("01"), {{QStringLiteral("m_1"), QStringLiteral("yes")},
                                                      {QStringLiteral("m_4"), QStringLiteral("yes")},
                                                      {QStringLiteral("m_5"), QStringLiteral("no")},
                                                      {QStringLiteral("m_ywbl"), QStringLiteral("no")}});
        QVERIFY(frame);
        QCOMPARE(bar_entries(frame), QStringList({u"物料管理"_qs, u"帮助"_qs}));
        QVERIFY(entry(frame->menuBar(), u"物料管理"_qs, u"入库"_qs)->isVisible());
        QVERIFY(!entry(frame->menuBar(), u"物料管理"_qs, u"出库"_qs)->isVisible());
        // Hidden in the menu, 项目管理 is not offered on the toolbar either.
        QCOMPARE(button_labels(frame), QStringList({u"帮助"_qs, u"关闭窗口"_qs}));
    }

    void sys_sees_the_rights_menu()
    {
        // sys has no stored rows, yet sees 权限管理 on the bar; the toolbar still has no 项目管理 button.
        w_main *frame = log_in(QStringLiteral("sys"));
        QVERIFY(frame);
        QCOMPARE(bar_entries(frame), QStringList({u"权限管理"_qs, u"帮助"_qs}));
        QCOMPARE(button_labels(frame), QStringList({u"帮助"_qs, u"关闭窗口"_qs}));
    }

    void close_button_closes_the_sheet_then_the_frame()
    {
        w_main *frame = log_in(QStringLiteral("01"), {{QStringLiteral("m_ywbl"), QStringLiteral("yes")}});
        QVERIFY(frame);
        // The QPointer becomes null if closing deletes the frame, so the final check accepts a
        // frame that is either deleted or hidden.
        QPointer<w_main> guard(frame);
        QTest::mouseClick(button(frame, u"项目管理"_qs), Qt::LeftButton);
        testkit::settle();
        QCOMPARE(frame->mdi_1->subWindowList().size(), 1);

        QTest::mouseClick(button(frame, u"关闭窗口"_qs), Qt::LeftButton);
        testkit::settle();
        // The first click closes only the sheet. The frame stays visible, the MDI area is empty
        // and the w_gcgl reference is cleared.
        QVERIFY(guard && guard->isVisible());
        QVERIFY(frame->mdi_1->subWindowList().isEmpty());
        QVERIFY(!window_ref(QStringLiteral("w_gcgl")));

        // With no sheet left, the same button closes the frame itself.
        QTest::mouseClick(button(frame, u"关闭窗口"_qs), Qt::LeftButton);
        testkit::settle();
        QVERIFY(!guard || !guard->isVisible());
    }

    void background_picture_sheet_counts_as_no_sheet()
    {
        w_main *frame = log_in(QStringLiteral("sys"));
        QVERIFY(frame);
        QPointer<w_main> guard(frame);
        // With only w_mainbmp open, one click of 关闭窗口 closes the frame, so this sheet is not
        // treated as one to close first.
        QVERIFY(open_sheet(QStringLiteral("w_mainbmp"), frame, 1));
        QTest::mouseClick(button(frame, u"关闭窗口"_qs), Qt::LeftButton);
        testkit::settle();
        QVERIFY(!guard || !guard->isVisible());
    }

    void about_box_from_help_items_and_button()
    {
        w_main *frame = log_in(QStringLiteral("sys"));
        QVERIFY(frame);
        // Set before the box opens; the box shows this value in st_1.
        gs_xtmc = QStringLiteral("测试系统");
        entry(frame->menuBar(), u"帮助"_qs, u"帮助"_qs)->trigger();
        auto *about = window_ref_as<w_about>(QStringLiteral("w_about"));
        QVERIFY(about);
        QCOMPARE(about->st_1->text(), u"测试系统"_qs);
        QVERIFY(about->windowTitle().startsWith(u"关于"_qs));
        QCOMPARE(about->cb_1->text(), u"确    定"_qs);
        // 关于 and the toolbar's help button reach the same box.
        entry(frame->menuBar(), u"帮助"_qs, u"关于"_qs)->trigger();
        // After all three routes there is still one w_about instance and one MDI sub-window, so
        // reopening reuses the open box rather than adding another.
        QTest::mouseClick(button(frame, u"帮助"_qs), Qt::LeftButton);
        testkit::settle();
        QCOMPARE(window_ref_as<w_about>(QStringLiteral("w_about")), about);
        QCOMPARE(frame->mdi_1->subWindowList().size(), 1);

        // No system-information program here: its button does nothing visible.
        testkit::BoxRecorder boxes;
        QTest::mouseClick(about->cb_2, Qt::LeftButton);
        testkit::settle();
        QVERIFY(boxes.calls.isEmpty());
        QTest::mouseClick(about->cb_3, Qt::LeftButton);
        testkit::settle();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.first().title, u"提示"_qs);

        // cb_1 closes the about box and clears its reference while the frame stays open.
        QTest::mouseClick(about->cb_1, Qt::LeftButton);
        testkit::settle();
        QVERIFY(!window_ref(QStringLiteral("w_about")));
        QVERIFY(frame->isVisible());
    }

    // The hidden item m_temp: the template window with all business menus whatever the
    // rights, its items opening their sheets in the frame, and the please-wait box.
    void template_window_from_the_hidden_item()
    {
        w_main *frame = log_in(QStringLiteral("01"));
        QVERIFY(frame);
        // User 01 has no rights, so only 帮助 shows, yet m_temp can still be clicked through the
        // model.
        QCOMPARE(bar_entries(frame), QStringList{u"帮助"_qs});
        m_main->find(QStringLiteral("m_temp"))->clicked();
        testkit::settle();
        auto *temp = window_ref_as<w_temp>(QStringLiteral("w_temp"));
        QVERIFY(temp);
        QCOMPARE(temp->windowTitle(), u"Untitled"_qs);
        QStringList entries;
        for (QAction *a : temp->menuBar()->actions())
            if (a->isVisible())
                entries << a->text();
        // The template shows all six business menus even though user 01 has no rows.
        QCOMPARE(entries, QStringList({u"项目管理"_qs, u"物料管理"_qs, u"企业流水"_qs, u"查询"_qs,
                                       u"统计"_qs, u"权限管理"_qs}));
        // The template holds 12 ListControl children, and dw_1 is bound to dw_output with no rows;
        // opening it also opens the please-wait box w_tipsabc.
        QCOMPARE(temp->findChildren<ListControl *>().size(), 12);
        QCOMPARE(temp->dw_1->dataobject(), u"dw_output"_qs);
        QCOMPARE(temp->dw_1->row_count(), 0);
        auto *tips = window_ref_as<w_tipsabc>(QStringLiteral("w_tipsabc"));
        QVERIFY(tips);
        QCOMPARE(tips->text(), u"正在进行数据处理，请稍候........."_qs);

        // The template's first entry opens w_gcgl in the frame's MDI area, since the template
        // window has no MDI area of its own.
        temp->menuBar()->actions().first()->trigger();
        testkit::settle();
        QVERIFY(window_ref(QStringLiteral("w_gcgl")));
        QCOMPARE(frame->mdi_1->subWindowList().size(), 1);
        QVERIFY(!temp->findChild<QMdiArea *>());
    }
};

TUVO_TEST(TestFrameToolbar);
#include "tst_frame_toolbar.moc"
