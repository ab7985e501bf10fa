/*
 * Tests f_savemodify_data, which asks whether a changed list should be saved. Yes saves and
 * returns 0 on success or 1 after a second box on failure. No returns 0 and keeps the changes
 * unsaved. Cancel returns 1. An unchanged list returns 0 without asking. Each row of
 * asks_and_answers prepares one kind of change on a freshly retrieved list, answers the question
 * with m_answer, then checks the boxes shown, the quantities stored, the changes left in the list
 * and that no unit of work is left open on sqlca.
 */
#include "dialog_service.h"
#include "f_savemodify_data.h"
#include "grid_fixture.h"
#include "test_registry.h"
#include "u_datawindow.h"

#include <QTest>

class TestSavemodify : public QObject {
    Q_OBJECT

    GridDatabase m_db;
    // Each box as "title|text", in the order shown.
    QStringList m_boxes;
    // The full calls, kept so the question's icon, buttons and default button can be checked.
    QList<MessageBoxCall> m_calls;
    int m_answer = 1;

private slots:
    void init()
    {
        QVERIFY(m_db.open());
        m_boxes.clear();
        m_calls.clear();
        set_message_box_responder([this](const MessageBoxCall &call) {
            m_boxes << call.title + QLatin1Char('|') + call.text;
            m_calls << call;
            // Only the first box, the save question, gets the chosen answer. Any later error box
            // is answered with 1.
            return m_boxes.size() == 1 ? m_answer : 1;
        });
    }
    // Without this, the next test class would still answer boxes through this object.
    void cleanup() { set_message_box_responder({}); }

    void asks_and_answers_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("changed_after");
        const QString ask = u"注意|数据已经被修改，是否存盘？"_qs;
        // Quantities in id order as the fixture inserts them: 乙 2, 甲 1, 丙 3.
        const QStringList before{u"2"_qs, u"1"_qs, u"3"_qs};
        QTest::newRow("nothing changed") << "none" << 1 << 0 << QStringList() << before << 0;
        // Editing row 1 (乙) to 20 gives the stored list 20, 1, 3.
        QTest::newRow("yes") << "edit" << 1 << 0 << QStringList{ask}
                             << QStringList{u"20"_qs, u"1"_qs, u"3"_qs} << 0;
        // Deleting row 1 (乙) removes its quantity from the file, leaving 1, 3.
        QTest::newRow("yes, deleted rows only") << "delete" << 1 << 0 << QStringList{ask}
                                                << QStringList{u"1"_qs, u"3"_qs} << 0;
        // Renaming row 2 to 乙 breaks the UNIQUE summary. The database text is appended to the
        // error, nothing is stored, and both edits stay pending (2).
        QTest::newRow("yes, failing save")
            << "bad" << 1 << 1
            << QStringList{ask, u"出错|存盘时出错！请检查数据的正确性.\nUNIQUE constraint failed: t_zy.zy"_qs} << before << 2;
        // Another copy of the program deleted the row meanwhile: that is the first thing said.
        QTest::newRow("yes, row gone in another copy")
            << "gone" << 1 << 1
            << QStringList{ask, u"出错|存盘时出错！该行已被其他用户或另一个程序更改或删除，请刷新后重新修改。"_qs}
            << QStringList{u"1"_qs, u"3"_qs} << 1;
        // A non-empty text from save_check refuses the save and is shown as it is.
        QTest::newRow("yes, refused by the list's check")
            << "refused" << 1 << 1 << QStringList{ask, u"提示|不能保存"_qs} << before << 1;
        // No saves nothing but returns 0; the edit stays pending.
        QTest::newRow("no") << "edit" << 2 << 0 << QStringList{ask} << before << 1;
        QTest::newRow("cancel") << "edit" << 3 << 1 << QStringList{ask} << before << 1;
    }
    void asks_and_answers()
    {
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, stored);
        QFETCH(int, changed_after);
        QWidget sheet;
        auto *dw_1 = new u_datawindow(&sheet);
        dw_1->set_dataobject(QStringLiteral("d_grid_zy"));
        dw_1->set_trans_object(&sqlca);
        QCOMPARE(dw_1->retrieve(), 3);
        if (change == QLatin1String("refused"))
            dw_1->save_check = [](Transaction &) { return u"不能保存"_qs; };
        if (change == QLatin1String("gone")) {
            Transaction other;
            QVERIFY(other.connect(m_db.path));
            // A second connection deletes 乙, so the list's update of that row later finds nothing
            // to change.
            QVERIFY(other.exec(QStringLiteral("DELETE FROM t_zy WHERE zy = '乙'")));
        }
        if (change == QLatin1String("edit") || change == QLatin1String("bad") || change == QLatin1String("refused")
            || change == QLatin1String("gone"))
            QCOMPARE(dw_1->set_item(1, QStringLiteral("sl"), 20), 1);
        if (change == QLatin1String("bad"))
            QCOMPARE(dw_1->set_item(2, QStringLiteral("zy"), u"乙"_qs), 1);   // not unique
        if (change == QLatin1String("delete"))
            QCOMPARE(dw_1->delete_row(1), 1);
        m_answer = answer;

        QCOMPARE(f_savemodify_data(dw_1), result);
        QCOMPARE(m_boxes, boxes);
        if (!m_calls.isEmpty()) {
            QCOMPARE(m_calls.first().icon, MsgIcon::Question);
            QCOMPARE(m_calls.first().buttons, MsgButtons::YesNoCancel);
            QCOMPARE(m_calls.first().default_button, 1);
        }
        QCOMPARE(m_db.stored(QStringLiteral("sl")), stored);
        QCOMPARE(dw_1->modified_count(), changed_after);
        // Depth 0 means every unit of work the save opened was closed, whatever the outcome.
        QCOMPARE(sqlca.unit_depth(), 0);
    }

    // The failed save rolls back only its own statements: other work of the action stays.
    void a_failing_save_keeps_other_work()
    {
        QWidget sheet;
        auto *dw_1 = new u_datawindow(&sheet);
        dw_1->set_dataobject(QStringLiteral("d_grid_zy"));
        dw_1->set_trans_object(&sqlca);
        dw_1->retrieve();
        QCOMPARE(dw_1->set_item(2, QStringLiteral("zy"), u"乙"_qs), 1);
        {
            // The outer unit of work stands for a larger action. The failing save inside it must
            // undo only its own statements.
            UnitOfWork action(sqlca);
            QVERIFY(sqlca.exec(QStringLiteral("INSERT INTO t_zy (zy) VALUES ('戊')")));
            QCOMPARE(f_savemodify_data(dw_1), 1);
            // Finishing the outer unit commits the insert of 戊 even though the nested save failed.
            QVERIFY(action.finish());
        }
        // 戊 is stored and row 2 keeps 甲, because the renamed row was rolled back.
        QCOMPARE(m_db.stored(), (QStringList{u"乙"_qs, u"甲"_qs, u"丙"_qs, u"戊"_qs}));
    }
};

TUVO_TEST(TestSavemodify);
#include "tst_savemodify.moc"
