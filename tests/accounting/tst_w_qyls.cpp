/*
 * Drives w_qyls, opened from menu m_qyls, through AccountingSession. Each slot seeds qylsz with
 * rows for yesterday, today and tomorrow plus one bp_xsck sale line, and open() posts that sale
 * line to the company journal before the sheet opens. The default range of today then shows two
 * rows: 办公用品 and the posted 销售出库 收入. Commands m_com1 to m_com4 are issued as the toolbar issues
 * them. Replies to the message boxes they raise are queued beforehand with s.answer(), and
 * box_texts() and boxes.calls record what was shown. s.rows() reads the table back to check what a
 * save wrote.
 */
#include "accounting_fixture.h"
#include "posting.h"
#include "date_mask_edit.h"
#include "test_registry.h"
#include "uo_button_xp.h"
#include "w_qyls.h"

#include <QDate>

// The company journal as its keeper uses it: the day's rows at open, rows added, changed,
// deleted and saved through the command toolbar, other days queried, unsaved work asked
// about before it is dropped.
class TestQyls : public QObject {
    Q_OBJECT

    AccountingSession s;

    // Today moved by offset days, in yyyy-MM-dd form, so the seeded dates follow the day the tests
    // run.
    static QString day(int offset) { return QDate::currentDate().addDays(offset).toString(Qt::ISODate); }

    static QStringList seed()
    {
        // Three journal rows plus the posted sale line make the four rows that later count(*)
        // checks start from.
        return {
            QStringLiteral("INSERT INTO qylsz (zy, rq, sr, zc, bz) VALUES ('昨日房租', '%1', 0, 800, NULL)").arg(day(-1)),
            QStringLiteral("INSERT INTO qylsz (zy, rq, sr, zc, bz) VALUES ('办公用品', '%1', 0, 120.5, '发票')").arg(day(0)),
            // A sale line, posted below as the sales sheet's 生成流水 posts it.
            QStringLiteral("INSERT INTO bp_xsck (ykdh, gysmc, dev_count, dev_dj, dev_xsj, sfscls) VALUES ('2026121201', '东方建材', 3, 800, 1200, '否')"),
            QStringLiteral("INSERT INTO qylsz (zy, rq, sr, zc, bz) VALUES ('明日预付', '%1', 0, 50, NULL)").arg(day(1)),
        };
    }

    w_qyls *open()
    {
        // Filled by post_record; the tests here only need the posted row itself.
        QVariantList keys;
        {
            // The inner scope ends the UnitOfWork before the sheet is opened.
            UnitOfWork work(sqlca);
            // Posts record 1 with today's date. On failure, nullptr makes the caller's QVERIFY(w)
            // fail.
            if (!post_record(sqlca, Posting::SaleLineToCompany, 1, QDate::currentDate(), &keys))
                return nullptr;
        }
        return s.open_from_menu<w_qyls>("m_qyls", "w_qyls");
    }

    // Sorted so that content checks ignore order; header_click_sorts checks the order itself.
    static QStringList summaries(ListControl *list)
    {
        QStringList out = AccountingSession::shown(list, {QStringLiteral("zy")});
        out.sort();
        return out;
    }

private slots:
    void cleanup() { s.end(); }

    void opens_with_the_days_rows()
    {
        QVERIFY(s.start(seed()));
        w_qyls *w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("企业流水"));
        // Both date fields start at today.
        QCOMPARE(w->em_1->text(), day(0));
        QCOMPARE(w->em_2->text(), day(0));
        QCOMPARE(summaries(w->dw_1), (QStringList{QStringLiteral("办公用品"), QStringLiteral("销售出库 收入")}));
        // Opening points both g_datawindow and g_dw at dw_1. It shows toolbar items m_com1 to
        // m_com5 and m_com7, and hides m_com12.
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(w->dw_1));
        QCOMPARE(g_dw.data(), static_cast<QWidget *>(w->dw_1));
        for (const char *com : {"m_com1", "m_com2", "m_com3", "m_com4", "m_com5", "m_com7"})
            QVERIFY2(m_main->find(QLatin1String(com))->toolbaritemvisible(), com);
        QVERIFY(!m_main->find(QStringLiteral("m_com12"))->toolbaritemvisible());
        QVERIFY(s.boxes.calls.isEmpty());
    }

    // What the two dates select; an empty field reads as no date.
    void date_range_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{QStringLiteral("办公用品"), QStringLiteral("旧账"), QStringLiteral("明日预付"),
                              QStringLiteral("昨日房租"), QStringLiteral("远期"), QStringLiteral("销售出库 收入")};
        // An emptied start has no lower bound: 旧账 on 1900-01-01 is listed.
        QTest::newRow("start emptied") << QString() << day(0)
            << QStringList{QStringLiteral("办公用品"), QStringLiteral("旧账"), QStringLiteral("昨日房租"), QStringLiteral("销售出库 收入")};
        // 远期 on 2050-01-01 is included and 过远 on the day after is not.
        QTest::newRow("end emptied: to 2050-01-01, that day included") << day(1) << QString()
            << QStringList{QStringLiteral("明日预付"), QStringLiteral("远期")};
        QTest::newRow("both emptied") << QString() << QString() << all;
        QTest::newRow("first and last day included") << day(-1) << day(0)
            << QStringList{QStringLiteral("办公用品"), QStringLiteral("昨日房租"), QStringLiteral("销售出库 收入")};
        QTest::newRow("start after end") << day(1) << day(0) << QStringList();
    }
    void date_range()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        // Rows on 1900-01-01, 2050-01-01 and 2050-01-02 test the bounds that an emptied field
        // stands for.
        QStringList more = seed();
        more << QStringLiteral("INSERT INTO qylsz (zy, rq, sr, zc) VALUES ('旧账', '1900-01-01', 1, 0)")
             << QStringLiteral("INSERT INTO qylsz (zy, rq, sr, zc) VALUES ('远期', '2050-01-01', 1, 0)")
             << QStringLiteral("INSERT INTO qylsz (zy, rq, sr, zc) VALUES ('过远', '2050-01-02', 1, 0)");
        QVERIFY(s.start(more));
        w_qyls *w = open();
        QVERIFY(w);
        AccountingSession::type_date(w->em_1, from);
        AccountingSession::type_date(w->em_2, to);
        s.click(w->cb_6);
        QCOMPARE(summaries(w->dw_1), expected);
        // A query with nothing unsaved asks no question.
        QVERIFY(s.boxes.calls.isEmpty());
    }

    // A row added and saved can be changed and deleted again before any query: the list
    // knows the key the database gave it.
    void new_row_saved_twice_is_one_row()
    {
        QVERIFY(s.start(seed()));
        w_qyls *w = open();
        QVERIFY(w);
        // m_com1 appends a row after today's two, so the new row is row 3.
        AccountingSession::command("m_com1");
        QCOMPARE(w->dw_1->row_count(), 3);
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("zy"), QStringLiteral("水电费"));
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("rq"), day(0));
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("zc"), QStringLiteral("230.4"));
        s.answer({});
        AccountingSession::command("m_com3");
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        // sr was never typed and reads back as "-".
        QCOMPARE(s.rows(QStringLiteral("SELECT zy, rq, sr, zc FROM qylsz WHERE zy = '水电费'")),
                 QStringList{QStringLiteral("水电费/") + day(0) + QStringLiteral("/-/230.4")});

        // The second save must update the same table row: the count stays 5, the four rows from
        // open() plus this one.
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("zc"), QStringLiteral("240"));
        s.answer({});
        AccountingSession::command("m_com3");
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(QStringLiteral("SELECT zy, zc FROM qylsz WHERE zy = '水电费'")),
                 QStringList{QStringLiteral("水电费/240")});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM qylsz")), QStringList{QStringLiteral("5")});

        // Deleting it: the toolbar's question, the list's question, then the save.
        w->dw_1->set_row(3);
        // Two yes answers, one each for the toolbar's question and the list's question, in that
        // order.
        s.answer({1, 1});
        AccountingSession::command("m_com2");
        QCOMPARE(s.box_texts(), (QStringList{QStringLiteral("提示|您确实要清除指定信息吗"),
                                             QStringLiteral("提示|您确认要删除指定行的数据吗？")}));
        s.answer({});
        AccountingSession::command("m_com3");
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM qylsz WHERE zy = '水电费'")), QStringList{QStringLiteral("0")});
        // Back to the four rows from before the add.
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM qylsz")), QStringList{QStringLiteral("4")});
    }

    // A save the database refuses says so, keeps the typed row, and saves once mended.
    void refused_save_keeps_the_row()
    {
        QStringList more = seed();
        // The trigger aborts any insert whose zy is 坏账, so the first save fails inside the
        // database.
        more << QStringLiteral("CREATE TRIGGER no_bad BEFORE INSERT ON qylsz WHEN NEW.zy = '坏账' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QVERIFY(s.start(more));
        w_qyls *w = open();
        QVERIFY(w);
        AccountingSession::command("m_com1");
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("zy"), QStringLiteral("坏账"));
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("rq"), day(0));
        s.answer({});
        AccountingSession::command("m_com3");
        QCOMPARE(s.boxes.calls.size(), 1);
        QCOMPARE(s.boxes.calls.at(0).title, QStringLiteral("警告"));
        // Only the start of the text is fixed; the refusal text may follow it.
        QVERIFY(s.boxes.calls.at(0).text.startsWith(QStringLiteral("存储失败! ,请检查输入的关键数据是否正确")));
        // The failed save leaves the row pending, so it can be mended and saved without being
        // typed again.
        QCOMPARE(w->dw_1->modified_count(), 1);
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM qylsz")), QStringList{QStringLiteral("4")});
        // The new zy no longer matches the trigger, and the same pending row is inserted.
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("zy"), QStringLiteral("坏账核销"));
        s.answer({});
        AccountingSession::command("m_com3");
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM qylsz WHERE zy = '坏账核销'")), QStringList{QStringLiteral("1")});
    }

    // An amount its column cannot hold is refused with the column named, by the toolbar's save
    // and by the close question's yes alike; nothing is written and the sheet stays.
    void amount_beyond_its_column()
    {
        QVERIFY(s.start(seed()));
        w_qyls *w = open();
        QVERIFY(w);
        AccountingSession::command("m_com1");
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("zy"), QStringLiteral("溢出"));
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("rq"), day(0));
        // Refused as it is typed: it never stands in the row.
        const QString refusal = QStringLiteral("提示|收入超出范围：绝对值须小于 1,000,000,000,000。");
        s.answer({});
        // 1e308 is refused as it is typed, so sr stays null.
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("sr"), QStringLiteral("1e308"));
        QCOMPARE(s.box_texts(), QStringList{refusal});
        QVERIFY(w->dw_1->store()->is_null(3, QStringLiteral("sr")));
        s.answer({});
        // Saving then shows the same refusal again and writes nothing.
        AccountingSession::command("m_com3");
        QCOMPARE(s.box_texts(), QStringList{refusal});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM qylsz")), QStringList{QStringLiteral("4")});
        // One set by the program (not typed) is refused by the save itself, named with its row,
        // by the toolbar's save and by the close question's yes alike.
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("sr"), QString());
        // set_item bypasses the typing check, so the save's own check catches the value and names
        // row 3.
        w->dw_1->set_item(3, QStringLiteral("sr"), 1e308);
        const QString row_refusal = QStringLiteral("提示|第3行：收入超出范围：绝对值须小于 1,000,000,000,000。");
        s.answer({});
        AccountingSession::command("m_com3");
        QCOMPARE(s.box_texts(), QStringList{row_refusal});
        // A yes to the close question tries the save, gets the row refusal, and keeps the sheet
        // open.
        s.answer({1});
        AccountingSession::close_sheet(w);
        QCOMPARE(s.box_texts(), (QStringList{QStringLiteral("注意|数据已经被修改，是否存盘？"), row_refusal}));
        QVERIFY(window_ref(QStringLiteral("w_qyls")));
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM qylsz")), QStringList{QStringLiteral("4")});
        // Mended to what the column holds, it is saved to the cent.
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("sr"), QStringLiteral("999999999999.99"));
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("zc"), QStringLiteral("-999999999999.99"));
        s.answer({});
        AccountingSession::command("m_com3");
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(QStringLiteral("SELECT sr, zc FROM qylsz WHERE zy = '溢出'")),
                 QStringList{QStringLiteral("999999999999.99/-999999999999.99")});
    }

    // A row without a date would never be listed again: it is not saved.
    void row_without_date_is_refused()
    {
        QVERIFY(s.start(seed()));
        w_qyls *w = open();
        QVERIFY(w);
        AccountingSession::command("m_com1");
        AccountingSession::type_into(w->dw_1, 3, QStringLiteral("zy"), QStringLiteral("无日期"));
        s.answer({});
        // The missing date is caught before any write, and the cursor is moved to row 3, column
        // rq.
        AccountingSession::command("m_com3");
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|请输入流水发生日期")});
        QCOMPARE(w->dw_1->get_row(), 3);
        QCOMPARE(w->dw_1->get_column_name(), QStringLiteral("rq"));
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM qylsz WHERE zy = '无日期'")), QStringList{QStringLiteral("0")});
        QCOMPARE(w->dw_1->modified_count(), 1);

        // Closing: yes cannot save it either, and the sheet stays.
        s.answer({1});
        AccountingSession::close_sheet(w);
        QCOMPARE(s.box_texts(), (QStringList{QStringLiteral("注意|数据已经被修改，是否存盘？"),
                                             QStringLiteral("提示|请输入流水发生日期")}));
        QVERIFY(window_ref(QStringLiteral("w_qyls")));
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM qylsz")), QStringList{QStringLiteral("4")});
    }

    // Unsaved changes before a query or a close: yes saves, no drops, cancel stays.
    void unsaved_changes_asked_about_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::addColumn<int>("answer");
        // 1 is yes, 2 no and 3 cancel. Only yes stores the typed 99; the others leave 120.5.
        QTest::addColumn<QString>("stored");     // the first row's zc in the table afterwards
        QTest::addColumn<bool>("went_on");       // queried, or closed
        for (bool closing : {false, true}) {
            const char *what = closing ? "close" : "query";
            QTest::addRow("%s, yes", what) << closing << 1 << QStringLiteral("99") << true;
            QTest::addRow("%s, no", what) << closing << 2 << QStringLiteral("120.5") << true;
            QTest::addRow("%s, cancel", what) << closing << 3 << QStringLiteral("120.5") << false;
        }
    }
    void unsaved_changes_asked_about()
    {
        QFETCH(bool, closing);
        QFETCH(int, answer);
        QFETCH(QString, stored);
        QFETCH(bool, went_on);
        QVERIFY(s.start(seed()));
        w_qyls *w = open();
        QVERIFY(w);
        // The shown list is indexed from 0 and the rows from 1, hence the +1.
        const int row = AccountingSession::shown(w->dw_1, {QStringLiteral("zy")}).indexOf(QStringLiteral("办公用品")) + 1;
        QVERIFY(row > 0);
        AccountingSession::type_into(w->dw_1, row, QStringLiteral("zc"), QStringLiteral("99"));
        // Widening the start to yesterday makes a query that goes ahead return three rows.
        AccountingSession::type_date(w->em_1, day(-1));
        s.answer({answer});
        if (closing)
            AccountingSession::close_sheet(w);
        else
            s.click(w->cb_6);
        // value(0) yields an empty call when no box was shown, so the comparison fails rather than
        // reading out of range.
        QCOMPARE(s.boxes.calls.value(0).title + QLatin1Char('|') + s.boxes.calls.value(0).text,
                 QStringLiteral("注意|数据已经被修改，是否存盘？"));
        QCOMPARE(s.rows(QStringLiteral("SELECT zc FROM qylsz WHERE zy = '办公用品'")), QStringList{stored});
        if (closing) {
            // Only a close that went ahead leaves no w_qyls window.
            QCOMPARE(window_ref(QStringLiteral("w_qyls")) == nullptr, went_on);
            return;
        }
        // Queried: yesterday's row joins; cancelled: the list keeps the typed amount.
        QCOMPARE(w->dw_1->row_count(), went_on ? 3 : 2);
        if (!went_on)
            QCOMPARE(w->dw_1->modified_count(), 1);
    }

    // A day that does not exist is refused before anything is asked: the unsaved amount stays
    // in the list, unasked about and unsaved.
    void impossible_day_refused_before_the_save_question()
    {
        QVERIFY(s.start(seed()));
        w_qyls *w = open();
        QVERIFY(w);
        const int row = AccountingSession::shown(w->dw_1, {QStringLiteral("zy")}).indexOf(QStringLiteral("办公用品")) + 1;
        AccountingSession::type_into(w->dw_1, row, QStringLiteral("zc"), QStringLiteral("99"));
        // February 30 does not exist, so the query stops before the unsaved-changes question.
        AccountingSession::type_date(w->em_2, QStringLiteral("2024-02-30"));
        s.click(w->cb_6);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|日期“2024-02-30”不存在，请重新输入。")});
        QCOMPARE(w->dw_1->modified_count(), 1);
        // The table still holds 120.5 and the list still holds the typed 99.
        QCOMPARE(s.rows(QStringLiteral("SELECT zc FROM qylsz WHERE zy = '办公用品'")), QStringList{QStringLiteral("120.5")});
    }

    // Discard reads the rows of the last query again, its dates included.
    void discard_retrieves_the_last_range()
    {
        QVERIFY(s.start(seed()));
        w_qyls *w = open();
        QVERIFY(w);
        AccountingSession::type_date(w->em_1, day(-1));
        // Yesterday to today gives three rows.
        s.click(w->cb_6);
        QCOMPARE(w->dw_1->row_count(), 3);
        AccountingSession::type_into(w->dw_1, 1, QStringLiteral("zy"), QStringLiteral("改过"));
        // Changed but not queried. A range from tomorrow to today would give no rows, yet discard
        // shows three, so it uses the last query's dates.
        AccountingSession::type_date(w->em_1, day(1));
        AccountingSession::command("m_com4");
        QCOMPARE(w->dw_1->row_count(), 3);
        QCOMPARE(w->dw_1->modified_count(), 0);
        QVERIFY(!AccountingSession::shown(w->dw_1, {QStringLiteral("zy")}).contains(QStringLiteral("改过")));
        // Discard drops the typed change without asking.
        QVERIFY(s.boxes.calls.isEmpty());
    }

    void header_click_sorts()
    {
        QVERIFY(s.start(seed()));
        w_qyls *w = open();
        QVERIFY(w);
        // A second click on the same header reverses the order of the first.
        AccountingSession::click_header(w->dw_1, QStringLiteral("sr_t"));
        QCOMPARE(AccountingSession::shown(w->dw_1, {QStringLiteral("zy")}),
                 (QStringList{QStringLiteral("办公用品"), QStringLiteral("销售出库 收入")}));
        AccountingSession::click_header(w->dw_1, QStringLiteral("sr_t"));
        QCOMPARE(AccountingSession::shown(w->dw_1, {QStringLiteral("zy")}),
                 (QStringList{QStringLiteral("销售出库 收入"), QStringLiteral("办公用品")}));
    }
};
TUVO_TEST(TestQyls);
#include "tst_w_qyls.moc"
