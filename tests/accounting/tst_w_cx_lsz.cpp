/*
 * Drives the w_cx_lsz window, opened from menu m_xmlscx, through AccountingSession. Each slot
 * seeds its own journal with start(seed()), and cleanup() ends the session. The seed puts lines on
 * today, through day(0), and on both sides of 2000-01-01 and 2050-01-01, so the default range
 * shows today's lines and an emptied date field lands on a boundary day. Tests type dates into
 * em_1 and em_2, click cb_6 to query, then read dw_1's shown columns and its summary row.
 */
#include "accounting_fixture.h"
#include "date_mask_edit.h"
#include "test_registry.h"
#include "uo_button_xp.h"
#include "w_cx_lsz.h"

#include <QDate>

// The project journal query: every project's lines of a period, newest first, with the
// contract's name, the totals and the balance; nothing typed into it is kept or asked about.
class TestCxLsz : public QObject {
    Q_OBJECT

    AccountingSession s;

    // Today moved by offset days, in yyyy-MM-dd form, so the seed and the expected data hold on
    // whatever day the tests run.
    static QString day(int offset) { return QDate::currentDate().addDays(offset).toString(Qt::ISODate); }

    // The 无协议 line is dated today but never appears in any expected list. A line whose contract
    // number names no contract is therefore left out. 进度款 (P2, C-1) must show 装修 and not P1's 土建.
    static QStringList seed()
    {
        return {
            "INSERT INTO xmxx (xmbh, xmmc) VALUES ('P1', '滨江花园'), ('P2', '城东小学')",
            // C-1 is a contract number of both projects; C-9 names no contract.
            "INSERT INTO xyxx (xmbh, xybh, xymc) VALUES ('P1', 'C-1', '土建'), ('P2', 'C-1', '装修'), ('P1', 'C-2', '绿化')",
            "INSERT INTO lsz (zy, rq, sr, zc, xmbh, xybh, lx) VALUES ('旧款', '1999-12-31', 5, 0, 'P1', 'C-1', '现金')",
            "INSERT INTO lsz (zy, rq, sr, zc, xmbh, xybh, lx) VALUES ('首款', '2000-01-01', 2000, 0, 'P1', 'C-1', '现金')",
            QStringLiteral("INSERT INTO lsz (zy, rq, sr, zc, xmbh, xybh, lx) VALUES ('进度款', '%1', 500, 0, 'P2', 'C-1', '银行存款')").arg(day(0)),
            QStringLiteral("INSERT INTO lsz (zy, rq, sr, zc, xmbh, xybh, lx) VALUES ('苗木', '%1', 0, 1000, 'P1', 'C-2', '现金')").arg(day(0)),
            QStringLiteral("INSERT INTO lsz (zy, rq, sr, zc, xmbh, xybh, lx) VALUES ('无协议', '%1', 7, 0, 'P1', 'C-9', '现金')").arg(day(0)),
            "INSERT INTO lsz (zy, rq, sr, zc, xmbh, xybh, lx) VALUES ('期末', '2050-01-01', 1, 2, 'P2', 'C-1', '现金')",
            "INSERT INTO lsz (zy, rq, sr, zc, xmbh, xybh, lx) VALUES ('过期', '2050-01-02', 1, 0, 'P2', 'C-1', '现金')",
        };
    }

    // Reads the formatted summary text from row 0, for example "1,000.00" with grouping and two
    // decimals.
    static QString summary(ListControl *list, const char *name)
    {
        return list->store()->display_text(0, QLatin1String(name));
    }

private slots:
    void cleanup() { s.end(); }

    void opens_with_the_days_lines()
    {
        QVERIFY(s.start(seed()));
        auto *w = s.open_from_menu<w_cx_lsz>("m_xmlscx", "w_cx_lsz");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("项目流水"));
        // Newest first, each line once with its own contract's name.
        QCOMPARE(AccountingSession::shown(w->dw_1, {"zy", "xyxx_xymc", "lsz_lx"}),
                 (QStringList{"苗木/绿化/现金", "进度款/装修/银行存款"}));
        // Today's income is 500 and its expenditure is 1000, so the balance below is 500-1000 =
        // -500, shown after its padded label.
        QCOMPARE(summary(w->dw_1, "srzj_1"), QStringLiteral("500.00"));
        QCOMPARE(summary(w->dw_1, "zczj_2"), QStringLiteral("1,000.00"));
        QCOMPARE(summary(w->dw_1, "compute_1"), QStringLiteral("       余额： -500.00"));
        // Opening makes dw_1 the global g_datawindow. Of the toolbar items checked, only m_com7 is
        // shown.
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(w->dw_1));
        QVERIFY(m_main->find(QStringLiteral("m_com7"))->toolbaritemvisible());
        for (const char *com : {"m_com1", "m_com2", "m_com3", "m_com4", "m_com5"})
            QVERIFY2(!m_main->find(QLatin1String(com))->toolbaritemvisible(), com);
    }

    // Empty fields stand for 2000-01-01 and 2050-01-01, both days included.
    void date_range_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("balance");
        // From 2000-01-01 to today: 2000+500-1000 = 1500. 旧款 on 1999-12-31 is outside the range.
        QTest::newRow("start emptied") << QString() << day(0)
            << QStringList{"苗木", "进度款", "首款"} << QStringLiteral("       余额： 1,500.00");
        // From tomorrow to 2050-01-01: only 期末, 1-2 = -1. 过期 on 2050-01-02 is outside the range.
        QTest::newRow("end emptied") << day(1) << QString()
            << QStringList{"期末"} << QStringLiteral("       余额： -1.00");
        // 2000+500-1000+1-2 = 1499.
        QTest::newRow("both emptied") << QString() << QString()
            << QStringList{"期末", "苗木", "进度款", "首款"} << QStringLiteral("       余额： 1,499.00");
        // A typed date before 2000 is kept as typed, so 旧款 joins: 5+2000 = 2005.
        QTest::newRow("typed start before 2000") << QStringLiteral("1999-12-31") << QStringLiteral("2000-01-01")
            << QStringList{"首款", "旧款"} << QStringLiteral("       余额： 2,005.00");
        QTest::newRow("start after end") << day(1) << day(0) << QStringList() << QStringLiteral("       余额： 0.00");
    }
    void date_range()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        QFETCH(QString, balance);
        QVERIFY(s.start(seed()));
        auto *w = s.open_from_menu<w_cx_lsz>("m_xmlscx", "w_cx_lsz");
        QVERIFY(w);
        // An empty QString leaves the field empty.
        AccountingSession::type_date(w->em_1, from);
        AccountingSession::type_date(w->em_2, to);
        s.click(w->cb_6);
        QCOMPARE(AccountingSession::shown(w->dw_1, {"zy"}), expected);
        QCOMPARE(summary(w->dw_1, "compute_1"), balance);
    }

    // A day that does not exist is refused with a message and the lines shown stay.
    void impossible_day_refused()
    {
        QVERIFY(s.start(seed()));
        auto *w = s.open_from_menu<w_cx_lsz>("m_xmlscx", "w_cx_lsz");
        QVERIFY(w);
        // Taken before the bad query, to show that the refused query leaves the list untouched.
        const QStringList before = AccountingSession::shown(w->dw_1, {"zy"});
        AccountingSession::type_date(w->em_1, QStringLiteral("2026-13-45"));
        s.click(w->cb_6);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|日期“2026-13-45”不存在，请重新输入。")});
        QCOMPARE(AccountingSession::shown(w->dw_1, {"zy"}), before);
    }

    // Typing changes the totals shown, and closing asks nothing and writes nothing.
    void typing_then_closing_asks_nothing()
    {
        QVERIFY(s.start(seed()));
        auto *w = s.open_from_menu<w_cx_lsz>("m_xmlscx", "w_cx_lsz");
        QVERIFY(w);
        // Row 2, newest first, is 进度款. Changing its sr from 500 to 800 moves the income total to
        // 800, because 苗木 has no income.
        AccountingSession::type_into(w->dw_1, 2, QStringLiteral("sr"), QStringLiteral("800"));
        QCOMPARE(summary(w->dw_1, "srzj_1"), QStringLiteral("800.00"));
        // No answers are queued, and the empty calls list below shows that closing asked nothing.
        s.answer({});
        AccountingSession::close_sheet(w);
        QVERIFY(s.boxes.calls.isEmpty());
        QVERIFY(!window_ref(QStringLiteral("w_cx_lsz")));
        // The table still holds 500, so the typed 800 was never written.
        QCOMPARE(s.rows("SELECT sr FROM lsz WHERE zy = '进度款'"), QStringList{"500"});
        // Closing hides m_com7 again.
        QVERIFY(!m_main->find(QStringLiteral("m_com7"))->toolbaritemvisible());
    }
};
TUVO_TEST(TestCxLsz);
#include "tst_w_cx_lsz.moc"
