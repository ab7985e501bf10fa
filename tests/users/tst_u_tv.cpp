/*
 * Tests a tree of items whose numeric states follow set and clear rules, and a tool-tip wrapper
 * beside it. Each slot gets a fresh eight-item tree from init(), built with insert_item_last, and
 * cleanup() drops it. The expected lists assume handles run from 1 to 8 in insertion order. The
 * data-driven slot checks one of_selectitem call per row. The walk slot chains selectall and
 * deselectall calls whose effects add up, and the two tool-tip slots drive nvo_tooltip with help
 * and leave events on real labels.
 */
#include "dialog_service.h"
#include "nvo_tooltip.h"
#include "test_registry.h"
#include "u_tv.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <memory>

// The state tree on its own: the set/clear rules and the walks over items, and the tool-tip
// wrapper beside it.
class TestStateTree : public QObject {
    Q_OBJECT

    std::unique_ptr<u_tv> m_tv;

    // root (state 0) with a group of check items and a group of choice items:
    //   1 root / 2 check group (1) / 3, 4 checks (1, 2) / 5 choice group (1) / 6, 7, 8 choices (3, 4, 3)
    void build()
    {
        m_tv = std::make_unique<u_tv>();
        auto add = [this](long parent, const char *label, int state) {
            u_tv::TreeItem item;
            item.label = QString::fromLatin1(label);
            // data is the upper-cased label, so a collected c2 comes back as "C2".
            item.data = QString::fromLatin1(label).toUpper();
            item.state_picture_index = state;
            return m_tv->insert_item_last(parent, item);
        };
        const long root = add(0, "root", 0);
        const long checks = add(root, "checks", 1);
        add(checks, "c1", 1);
        add(checks, "c2", 2);
        const long choices = add(root, "choices", 1);
        add(choices, "o1", 3);
        add(choices, "o2", 4);
        add(choices, "o3", 3);
    }
    QList<int> states() const
    {
        QList<int> out;
        // Position 3 of the list is c1 and position 6 is o1, by the order build() inserted them.
        for (long h = 1; h <= m_tv->item_count(); ++h)
            out << m_tv->state_of(h);
        return out;
    }

private slots:
    void init() { build(); }
    void cleanup() { m_tv.reset(); }

    void set_and_clear_rules_data()
    {
        QTest::addColumn<long>("handle");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("changed");
        QTest::addColumn<QList<int>>("after");
        // In these rows 1 and 2 read as a check off and on, 3 and 4 as a choice off and on, and 0
        // as neither. Here c1 goes from 1 to 2 and its group from 1 to 2, while the root stays 0.
        QTest::newRow("set a check: its parent too") << 3L << true << 1 << QList<int>{0, 2, 2, 2, 1, 3, 4, 3};
        // Setting a group leaves its children alone: c1 stays 1.
        QTest::newRow("set a group: the root too") << 2L << true << 1 << QList<int>{2, 2, 1, 2, 1, 3, 4, 3};
        QTest::newRow("clear a check: parent stays") << 4L << false << 1 << QList<int>{0, 1, 1, 1, 1, 3, 4, 3};
        // o1 goes from 3 to 4, o2, the one that was set, drops from 4 to 3, and the choice group
        // keeps 1.
        QTest::newRow("set a choice: the set sibling clears") << 6L << true << 1 << QList<int>{0, 1, 1, 2, 1, 4, 3, 3};
        // A set choice is not cleared directly, so o2 keeps 4 and the count is 0.
        QTest::newRow("clear a set choice: nothing") << 7L << false << 0 << QList<int>{0, 1, 1, 2, 1, 3, 4, 3};
        QTest::newRow("set what is set: nothing") << 4L << true << 0 << QList<int>{0, 1, 1, 2, 1, 3, 4, 3};
        QTest::newRow("set the root: nothing") << 1L << true << 0 << QList<int>{0, 1, 1, 2, 1, 3, 4, 3};
        // An unknown handle changes nothing and counts 0.
        QTest::newRow("no such item") << 99L << true << 0 << QList<int>{0, 1, 1, 2, 1, 3, 4, 3};
    }
    void set_and_clear_rules()
    {
        QFETCH(long, handle);
        QFETCH(bool, on);
        QFETCH(int, changed);
        QFETCH(QList<int>, after);
        QCOMPARE(m_tv->of_selectitem(handle, on), changed);
        QCOMPARE(states(), after);
    }

    void walks_over_the_second_level()
    {
        // From the root-level item only its direct children count: neither group is set yet.
        QStringList labels;
        QCOMPARE(m_tv->of_getselecteditems(labels), 1);
        QVERIFY(labels.isEmpty());
        // Collected items go after what the caller's list held.
        QVariantList data{u"kept"_qs};
        // Under handle 2 only c2 is set, so its data "C2" is appended after "kept".
        m_tv->of_getselecteditems(2, data);
        QCOMPARE(data, QVariantList({u"kept"_qs, u"C2"_qs}));

        // Without a handle, the root and both groups go to 2 but c1 stays 1, and the call returns
        // 1.
        QCOMPARE(m_tv->of_selectall(), 1);
        QCOMPARE(states(), (QList<int>{2, 2, 1, 2, 2, 3, 4, 3}));
        // With a handle only that item's children change: c1 is now 2.
        QCOMPARE(m_tv->of_selectall(2), 0);
        QCOMPARE(states(), (QList<int>{2, 2, 2, 2, 2, 3, 4, 3}));
        QCOMPARE(m_tv->of_selectall(5), 0);   // the last choice ends set
        QCOMPARE(states(), (QList<int>{2, 2, 2, 2, 2, 3, 3, 4}));
        QList<long> handles;
        // Only handle 8, o3, is set under the choice group now.
        m_tv->of_getselecteditems(5, handles);
        QCOMPARE(handles, QList<long>{8});
        // Clearing under group 2 puts c1 and c2 back to 1 but leaves the group itself at 2.
        QCOMPARE(m_tv->of_deselectall(2), 0);
        QCOMPARE(states(), (QList<int>{2, 2, 1, 1, 2, 3, 3, 4}));

        u_tv empty;
        QStringList none{u"x"_qs};
        // An empty tree returns 0 and leaves the caller's list as it was.
        QCOMPARE(empty.of_getselecteditems(none), 0);
        QCOMPARE(none, QStringList{u"x"_qs});
        QCOMPARE(empty.of_selectall(), 0);
    }

    void tool_tips_by_tool()
    {
        QWidget window;
        window.resize(300, 200);
        auto *a = new QLabel(u"甲"_qs, &window);
        a->setGeometry(0, 0, 100, 40);
        auto *b = new QLabel(u"乙"_qs, &window);
        b->setGeometry(0, 50, 100, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        nvo_tooltip tips;
        // Identifiers count up from 1 with each addtool call.
        QCOMPARE(tips.addtool(a, u"第一个"_qs), 1);
        QCOMPARE(tips.addtool(b, u"第二个"_qs), 2);
        int boxes = 0;
        // The responder counts message boxes and answers 1 to one titled "Error" and 0 to any
        // other. It is removed right after the refused call, so later calls see no responder.
        set_message_box_responder([&boxes](const MessageBoxCall &call) {
            ++boxes;
            return call.title == u"Error"_qs ? 1 : 0;
        });
        QCOMPARE(tips.addtool(nullptr, u"无"_qs), -1);
        set_message_box_responder(nullptr);
        QCOMPARE(boxes, 1);
        QCOMPARE(tips.addtool(a, u"第四个"_qs), 4);   // the refused identifier is not given again

        auto hover = [](QWidget *w, QPoint at) {
            QHelpEvent e(QEvent::ToolTip, at, w->mapToGlobal(at));
            QApplication::sendEvent(w, &e);
        };
        // A tool-tip help event on b shows b's text.
        hover(b, QPoint(10, 10));
        QCOMPARE(tips.shown_text(), u"第二个"_qs);
        // Changing the text of the tip being shown replaces it at once.
        tips.settiptext(b, 2, u"改过的"_qs);
        QCOMPARE(tips.shown_text(), u"改过的"_qs);
        tips.updatetiprect(b, 2, 0, 0, 20, 20);
        hover(b, QPoint(50, 30));   // outside the tool's rectangle now
        QCOMPARE(tips.shown_text(), u"改过的"_qs);   // still the tip from before
        QEvent leave(QEvent::Leave);
        // Leaving the widget hides the tip, so shown_text is empty.
        QApplication::sendEvent(b, &leave);
        QCOMPARE(tips.shown_text(), QString());

        tips.settipposition(100, 200);
        // Tracking shows a's tip without any hover, at the point given to settipposition.
        tips.settrack(a, 1, true);
        QCOMPARE(tips.shown_text(), u"第一个"_qs);
        QCOMPARE(tips.shown_at(), QPoint(100, 200));
        tips.settrack(a, 1, false);
        QCOMPARE(tips.shown_text(), QString());
    }

    // A centred tip whose text changes while shown stays centred on the same spot.
    void centred_tip_keeps_its_place()
    {
        QWidget window;
        window.resize(300, 200);
        auto *a = new QLabel(u"甲"_qs, &window);
        a->setGeometry(0, 0, 200, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        nvo_tooltip tips;
        QCOMPARE(tips.addtool(a, u"一二三四"_qs, nvo_tooltip::ttf_centertip), 1);
        QHelpEvent e(QEvent::ToolTip, QPoint(100, 10), a->mapToGlobal(QPoint(100, 10)));
        QApplication::sendEvent(a, &e);
        const QPoint first = tips.shown_at();
        for (int i = 0; i < 3; ++i) {
            // Setting the same text again must not move the tip.
            tips.settiptext(a, 1, u"一二三四"_qs);
            QCOMPARE(tips.shown_at(), first);
        }
    }
};

TUVO_TEST(TestStateTree);
#include "tst_u_tv.moc"
