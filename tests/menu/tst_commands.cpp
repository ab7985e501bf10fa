/*
 * Tests the frame menu's command items against g_datawindow, the list they act on. Each item calls
 * the matching user event slot when the list declares one, and delete asks its own question before
 * the list asks. Nothing fires once the list is deleted. Modify focuses the list and makes a
 * read-only ListControl editable, and command_close_window closes the active sheet or, with none
 * left, the frame. Message boxes are answered from a queue set by answer().
 */
#include "commands.h"
#include "dw/list_control.h"
#include "dialog_service.h"
#include "menu_fixture.h"
#include "globals.h"
#include "test_registry.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// A list as the command buttons see it: user events declared as slots. It asks its own
// question before deleting, as the lists of the list ancestor do.
class FakeList : public QWidget {
    Q_OBJECT

public:
    // Names of the events the list received, in call order.
    QStringList events;

public slots:
    void user_tianjia() { events << QStringLiteral("user_tianjia"); }
    // Counts as deleted only if its own Yes/No box is answered 1.
    void user_shanchu()
    {
        if (message_box(QStringLiteral("提示"), QStringLiteral("您确认要删除指定行的数据吗？"),
                        MsgIcon::None, MsgButtons::YesNo, 2)
            == 1)
            events << QStringLiteral("deleted");
    }
    void user_cunchu() { events << QStringLiteral("user_cunchu"); }
    void user_fangqi() { events << QStringLiteral("user_fangqi"); }
    // Declared but records nothing, so a command that reaches it leaves no trace.
    void user_qian() {}
    void user_xiugai() { events << QStringLiteral("user_xiugai"); }
};

// A sheet whose close can be refused, as a sheet that asks to save its changes.
class RefusingSheet : public QWidget {
public:
    bool refuse = true;

protected:
    // Ignoring the close event keeps the sheet open while refuse is true.
    void closeEvent(QCloseEvent *e) override
    {
        if (refuse)
            e->ignore();
        else
            e->accept();
    }
};

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

    QStringList m_boxes;
    QList<int> m_answers;

    // Answers are taken in order, and once they run out every further box is answered 1. Each
    // box's title and text are recorded as "title|text".
    void answer(const QList<int> &answers)
    {
        m_boxes.clear();
        m_answers = answers;
        set_message_box_responder([this](const MessageBoxCall &call) {
            m_boxes << call.title + QLatin1Char('|') + call.text;
            return m_answers.isEmpty() ? 1 : m_answers.takeFirst();
        });
    }

private slots:
    void cleanup()
    {
        set_message_box_responder({});
        // Cleared so that the next test does not act on a list from this one.
        g_datawindow.clear();
    }

    void buttons_trigger_the_events_of_the_target()
    {
        MenuFrame f;
        f.window.show();
        FakeList list;
        g_datawindow = &list;
        // m_com1 is listed twice; making it visible again changes nothing.
        for (const char *name : {"m_com1", "m_com3", "m_com4", "m_com1"})
            f.item(name)->set_toolbaritemvisible(true);
        QTest::mouseClick(f.button_of("m_com1"), Qt::LeftButton);
        QTest::mouseClick(f.button_of("m_com3"), Qt::LeftButton);
        QTest::mouseClick(f.button_of("m_com4"), Qt::LeftButton);
        // Events the list does not declare are ignored.
        f.item("m_com6")->clicked();
        f.item("m_com9")->clicked();
        f.item("m_com13")->clicked();
        f.item("m_com8")->clicked();
        QCOMPARE(list.events, QStringList({u"user_tianjia"_qs, u"user_cunchu"_qs, u"user_fangqi"_qs}));
    }

    void delete_asks_then_the_list_asks_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("deleted");
        // Answering 2 to the command's own question stops it before the list's question. Answering
        // 1 passes on to the list, whose answer decides the delete.
        QTest::newRow("no") << QList<int>{2} << 1 << false;
        QTest::newRow("yes, then no") << QList<int>{1, 2} << 2 << false;
        QTest::newRow("yes, then yes") << QList<int>{1, 1} << 2 << true;
    }
    void delete_asks_then_the_list_asks()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        QFETCH(bool, deleted);
        MenuFrame f;
        FakeList list;
        g_datawindow = &list;
        answer(answers);
        f.item("m_com2")->clicked();
        QCOMPARE(m_boxes.size(), questions);
        QCOMPARE(m_boxes.first(), u"提示|您确实要清除指定信息吗"_qs);
        if (questions > 1)
            QCOMPARE(m_boxes.at(1), u"提示|您确认要删除指定行的数据吗？"_qs);
        QCOMPARE(list.events.contains(u"deleted"_qs), deleted);
    }

    // The target's sheet was closed: the guarded target is null and nothing is triggered.
    void commands_on_a_closed_list_do_nothing()
    {
        MenuFrame f;
        auto *list = new FakeList;
        g_datawindow = list;
        // Deleting the list nulls the guarded pointer.
        delete list;
        QVERIFY(g_datawindow.isNull());
        answer({1});
        for (const char *name : {"m_com1", "m_com3", "m_com4", "m_com10", "m_com11", "m_com12",
                                 "m_com14"})
            f.item(name)->clicked();
        QVERIFY(m_boxes.isEmpty());
        // Delete still asks first, then finds no list.
        f.item("m_com2")->clicked();
        QCOMPARE(m_boxes.size(), 1);
    }

    void modify_focuses_the_list_and_triggers_its_event()
    {
        MenuFrame f;
        f.window.show();
        auto *list = new FakeList;
        list->setFocusPolicy(Qt::StrongFocus);
        f.area->addSubWindow(list)->show();
        // The frame must be the active window for the list to receive focus.
        QApplication::setActiveWindow(&f.window);
        g_datawindow = list;
        f.item("m_com12")->clicked();
        QCOMPARE(list->events, QStringList{u"user_xiugai"_qs});
        QVERIFY(list->hasFocus());
    }

    // On a real list: editable afterwards, with the focus, though it declares no user_xiugai.
    void modify_makes_a_read_only_list_editable()
    {
        MenuFrame f;
        f.window.show();
        auto *list = new ListControl;
        ListDef def;
        QVERIFY(ListDef::load_file(QStringLiteral(TUVO_SOURCE_DIR "/tests/menu/d_export.json"), &def));
        // Forced to read-only so the test can see modify lift it.
        def.read_only = true;
        list->set_definition(def);
        f.area->addSubWindow(list)->show();
        QApplication::setActiveWindow(&f.window);
        g_datawindow = list;
        QVERIFY(list->is_read_only());
        f.item("m_com12")->clicked();
        QVERIFY(!list->is_read_only());
        // Focus may land on a child of the list rather than on the list itself.
        QVERIFY(list->isAncestorOf(QApplication::focusWidget()) || list->hasFocus());
    }

    void close_window_closes_the_sheet_or_the_frame()
    {
        MenuFrame f;
        f.window.show();
        auto *a = new QWidget;
        a->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QMdiSubWindow> sub_a = f.area->addSubWindow(a);
        sub_a->setAttribute(Qt::WA_DeleteOnClose);
        sub_a->show();
        auto *b = new RefusingSheet;
        QPointer<QMdiSubWindow> sub_b = f.area->addSubWindow(b);
        sub_b->show();
        f.area->setActiveSubWindow(sub_b);

        // A sheet that refuses to close stays, and so does the frame.
        command_close_window(&f.window);
        QVERIFY(sub_b->isVisible());
        QVERIFY(f.window.isVisible());

        b->refuse = false;
        command_close_window(&f.window);
        // A closed subwindow is deleted later; flushing deferred deletes lets the QPointer turn
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(sub_b.isNull());
        QVERIFY(f.window.isVisible());
        // With b gone, a is the sheet that this command closes.
        command_close_window(&f.window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(sub_a.isNull());
        QVERIFY(f.window.isVisible());

        // No sheet left: the frame closes.
        QVERIFY(f.area->subWindowList().isEmpty());
        command_close_window(&f.window);
        QVERIFY(!f.window.isVisible());
    }
};

TUVO_TEST(TestCommands);
#include "tst_commands.moc"
