/*
 * Drives the statistics window w_tj_xm through an AccountingSession the way a user would. Each
 * test seeds a database, opens the window from the menu, types a period into em_2 and em_3, clicks
 * cb_1, and reads the sums back from dw_1, the pick list dw_2 and the detail window w_tj_lscx. The
 * helpers reduce the screen to comparable strings: result joins five columns per row and sorts
 * them, so retrieval order never matters, and totals joins the three summary computes. cleanup
 * ends the session and drops the save-file responder after every test, so no window or dialog
 * answer reaches the next test.
 */
#include "accounting_fixture.h"
#include "query_list.h"
#include "date_mask_edit.h"
#include "pdf_reader.h"
#include "statistics_fixture.h"
#include "test_registry.h"
#include "u_datawindow.h"
#include "uo_button_xp.h"
#include "w_tj_lscx.h"
#include "w_tj_xm.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QRadioButton>
#include <QScrollBar>

namespace {

using testkit::read_workbook;

// Turns a workbook row into strings. Numbers go through QString::number's default six significant
// digits, so 1600.0 becomes "1600" and 699.9000000000001 becomes "699.9". Anything that is not a
// number goes through toString, so an empty cell becomes "". Because of that rounding, the cent
// tests use testkit::exact instead.
QStringList texts(const QJsonArray &row)
{
    QStringList out;
    for (const QJsonValue &v : row)
        out << (v.isDouble() ? QString::number(v.toDouble()) : v.toString());
    return out;
}

} // namespace

// Project accounting as a user works it: a period, statistics over all or one project or
// contract, the lines behind a total and their export.
class TestTjXm : public QObject {
    Q_OBJECT

    AccountingSession s;

    // Returns nullptr when the seeded session fails to start, which is why every caller follows
    // with QVERIFY(w).
    w_tj_xm *open()
    {
        if (!s.start(statistics_seed()))
            return nullptr;
        return s.open_from_menu<w_tj_xm>("m_xmhs", "w_tj_xm");
    }
    // Only types the dates. Nothing is computed until cb_1 is clicked, and the defaults cover
    // March 2026.
    void period(w_tj_xm *w, const QString &from = "2026-03-01", const QString &to = "2026-03-31")
    {
        AccountingSession::type_date(w->em_2, from);
        AccountingSession::type_date(w->em_3, to);
    }
    // Each row becomes one string of its five column texts, as the expected "甲工程/安装/300/0/300"
    // shows. The expected lists pass through sorted as well, so both sides are in the same order.
    static QStringList result(w_tj_xm *w)
    {
        QStringList got = AccountingSession::shown(w->dw_1, {"xmmcz", "xymcz", "srz", "zcz", "compute_1"});
        got.sort();
        return got;
    }
    // Reads the summary computes from row 0 of the store. A result without rows still yields
    // "0/0/0", as pick_row_narrows checks.
    static QString totals(ListControl *list)
    {
        return QStringList{list->store()->display_text(0, "compute_2"), list->store()->display_text(0, "compute_3"),
                           list->store()->display_text(0, "compute_4")}.join('/');
    }
    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }
    // The settle lets the mode-switch handling run to the end before the test reads dw_1 or dw_2.
    static void choose(QRadioButton *rb)
    {
        QTest::mouseClick(rb, Qt::LeftButton);
        testkit::settle();
    }
    // Finds the detail window by name, giving null once it has been closed.
    static w_tj_lscx *detail() { return window_ref_as<w_tj_lscx>("w_tj_lscx"); }
    // The toolbar's Excel button into `name` in the session's folder, not opened afterwards;
    // the workbook's rows.
    QJsonArray export_result(const char *name)
    {
        // The responder answers the save dialog with this path and returns 1 to accept it.
        // s.answer({2}) then answers the following box, which declines opening the workbook. Both
        // must be set before m_com7 runs, because the command asks its questions at once.
        const QString path = s.dir.filePath(QLatin1String(name));
        set_save_file_responder([path](const SaveFileCall &, QString &out) { out = path; return 1; });
        s.answer({2});
        AccountingSession::command("m_com7");
        return read_workbook(path);
    }

private slots:
    // Qt Test calls this after every test function. The responder is cleared first because
    // export_of_the_lines installs lambdas that capture its locals by reference, and those must
    // never be called again.
    void cleanup()
    {
        set_save_file_responder(nullptr);
        s.end();
    }

    // The starting state: project mode, three projects in dw_2, an empty result, both dates unset,
    // dw_1 as the global target, and only m_com7 and m_com5 of these three toolbar items shown.
    void opens_in_project_mode()
    {
        w_tj_xm *w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("统计"));
        QVERIFY(w->rb_1->isChecked());
        QCOMPARE(w->cb_1->text(), QStringLiteral("统计所有项目"));
        QCOMPARE(AccountingSession::shown(w->dw_2, {"xmbh"}).size(), 3);
        QCOMPARE(w->dw_1->row_count(), 0);
        QCOMPARE(w->em_2->date_value(), DateMaskEdit::no_date());
        QCOMPARE(w->em_3->date_value(), DateMaskEdit::no_date());
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(w->dw_1));
        QVERIFY(m_main->find("m_com7")->toolbaritemvisible());
        QVERIFY(m_main->find("m_com5")->toolbaritemvisible());
        QVERIFY(!m_main->find("m_com1")->toolbaritemvisible());
    }

    // Both modes over everything: one row per contract with lines, each line counted once.
    void statistics_over_all_data()
    {
        // Each row reruns statistics_over_all, once per mode.
        QTest::addColumn<bool>("contract_mode");
        QTest::newRow("by project") << false;
        QTest::newRow("by contract") << true;
    }
    void statistics_over_all()
    {
        QFETCH(bool, contract_mode);
        w_tj_xm *w = open();
        QVERIFY(w);
        if (contract_mode)
            choose(w->rb_2);
        period(w);
        s.click(w->cb_1);
        // The four contracts of March. In the second row, 800 income against 100 spent gives 700.
        QCOMPARE(result(w), sorted({"乙工程/绿化/0/75/-75", "乙工程/装修/800/100/700",
                                    "甲工程/安装/300/0/300", "甲工程/土建/500/200/300"}));
        // 1600 = 0+800+300+500 and 375 = 75+100+0+200, leaving a profit of 1225.
        QCOMPARE(totals(w->dw_1), QStringLiteral("1600/375/1225"));
        QCOMPARE(w->is_xmbh, QStringLiteral("%"));
        // "All" is the wildcard "%" for the project in both modes, but for the contract only in
        // contract mode.
        QCOMPARE(w->is_xybh, contract_mode ? QStringLiteral("%") : QString());
        QCOMPARE(w->d_b_rq, QDate(2026, 3, 1));
        QCOMPARE(w->d_l_rq, QDate(2026, 3, 31));
        // No message box appears on a valid run.
        QVERIFY(s.boxes.calls.isEmpty());
    }

    // Empty fields stand for 1990-01-01 and 2050-12-31.
    void empty_period_is_the_default()
    {
        w_tj_xm *w = open();
        QVERIFY(w);
        s.click(w->cb_1);
        // With nothing typed, the period falls back to the default bounds.
        QCOMPARE(w->d_b_rq, QDate(1990, 1, 1));
        QCOMPARE(w->d_l_rq, QDate(2050, 12, 31));
        // The days before and after March count as well now.
        QCOMPARE(totals(w->dw_1), QStringLiteral("2600/1374/1226"));
    }

    // A day that does not exist is refused with a message, by the button and by a pick-list
    // click alike: the result and the period of the last statistics stay. Emptied, the field
    // stands for its default day again.
    void impossible_day_refused()
    {
        w_tj_xm *w = open();
        QVERIFY(w);
        period(w);
        s.click(w->cb_1);
        const QStringList before = result(w);
        QCOMPARE(before.size(), 4);
        // February 30 is typed into the end field while the last run's period was March.
        AccountingSession::type_date(w->em_3, QStringLiteral("2026-02-30"));
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|日期“2026年02月30日”不存在，请重新输入。")});
        // The refused run leaves both the result and d_l_rq from the March run.
        QCOMPARE(result(w), before);
        QCOMPARE(w->d_l_rq, QDate(2026, 3, 31));
        // Focus goes back to the field holding the bad day.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->em_3));

        s.answer({});
        // The list index is 0-based and rows are 1-based, so adding 1 gives the row; a code not
        // found becomes row 0.
        const int a1 = AccountingSession::shown(w->dw_2, {"xmbh"}).indexOf("A_1") + 1;
        AccountingSession::click_cell(w->dw_2, a1, "xmmc");
        // The pick-list click runs into the same bad day, so it neither runs the statistics nor
        // changes is_xmbh.
        QCOMPARE(s.boxes.calls.size(), 1);
        QCOMPARE(w->is_xmbh, QStringLiteral("%"));
        QCOMPARE(result(w), before);

        s.answer({});
        // Emptying the field, not fixing it, brings back the default end day without any box.
        AccountingSession::type_date(w->em_3, QString());
        s.click(w->cb_1);
        QVERIFY(s.box_texts().isEmpty());
        QCOMPARE(w->d_l_rq, QDate(2050, 12, 31));
    }

    // A picked project or contract narrows the statistics to itself only ("_" is no wildcard).
    void pick_row_narrows()
    {
        w_tj_xm *w = open();
        QVERIFY(w);
        period(w);
        // The code holds an underscore, which in a LIKE pattern would match any character. The
        // narrowed result below shows the code is matched as it stands.
        const int a1 = AccountingSession::shown(w->dw_2, {"xmbh"}).indexOf("A_1") + 1;
        QVERIFY(a1 > 0);
        AccountingSession::click_cell(w->dw_2, a1, "xmmc");
        QCOMPARE(w->is_xmbh, QStringLiteral("A_1"));
        QVERIFY(w->dw_2->is_selected(a1));
        // Only 甲工程's two contracts remain; 500+300 income against 200 spent gives 800/200/600.
        QCOMPARE(result(w), sorted({"甲工程/安装/300/0/300", "甲工程/土建/500/200/300"}));
        QCOMPARE(totals(w->dw_1), QStringLiteral("800/200/600"));
        // A project without lines empties the result.
        const int c1 = AccountingSession::shown(w->dw_2, {"xmbh"}).indexOf("C1") + 1;
        // C1 has no lines in the period, so the result is empty rather than left as it was.
        AccountingSession::click_cell(w->dw_2, c1, "xmmc");
        QCOMPARE(w->dw_1->row_count(), 0);
        QCOMPARE(totals(w->dw_1), QStringLiteral("0/0/0"));

        choose(w->rb_2);
        const int y1 = AccountingSession::shown(w->dw_2, {"xybh"}).indexOf("Y_1") + 1;
        QVERIFY(y1 > 0);
        // Picking a contract in contract mode sets both codes: the contract's own, and its project
        // A_1.
        AccountingSession::click_cell(w->dw_2, y1, "xymc");
        QCOMPARE(w->is_xmbh, QStringLiteral("A_1"));
        QCOMPARE(w->is_xybh, QStringLiteral("Y_1"));
        QCOMPARE(result(w), QStringList{"甲工程/安装/300/0/300"});
    }

    void mode_switch()
    {
        w_tj_xm *w = open();
        QVERIFY(w);
        period(w);
        s.click(w->cb_1);
        QCOMPARE(w->dw_1->row_count(), 4);
        choose(w->rb_2);
        // A mode switch empties the result, swaps both data objects, reloads dw_2 with four
        // contracts and relabels cb_1.
        QCOMPARE(w->dw_1->row_count(), 0);
        QCOMPARE(w->dw_1->dataobject(), QStringLiteral("d_tj_lrxy"));
        QCOMPARE(w->dw_2->dataobject(), QStringLiteral("d_tj_xylb"));
        QCOMPARE(w->dw_2->row_count(), 4);
        QCOMPARE(w->cb_1->text(), QStringLiteral("统计所有协议"));
        // The contracts show from their first column, the contract's name, not scrolled to
        // where the project list's current column stood.
        QCOMPARE(w->dw_2->get_column_name(), QStringLiteral("xymc"));
        // The view is scrolled back to its left edge.
        QCOMPARE(AccountingSession::view(w->dw_2)->horizontalScrollBar()->value(), 0);
        // The typed period survives the switch.
        QCOMPARE(w->em_2->date_value(), QDate(2026, 3, 1));
        choose(w->rb_1);
        QCOMPARE(w->dw_1->row_count(), 0);
        QCOMPARE(w->dw_2->dataobject(), QStringLiteral("d_tj_xmlb"));
        QCOMPARE(w->cb_1->text(), QStringLiteral("统计所有项目"));
    }

    // A header text that names no column sorts by the column beneath it.
    void header_sorts_by_the_column_beneath()
    {
        w_tj_xm *w = open();
        QVERIFY(w);
        period(w);
        s.click(w->cb_1);
        // t_3 is a header text, not a column, yet the sort runs on srz beneath it. A second click
        // on the same header reverses the order.
        AccountingSession::click_header(w->dw_1, "t_3");
        QCOMPARE(AccountingSession::shown(w->dw_1, {"srz"}), (QStringList{"0", "300", "500", "800"}));
        AccountingSession::click_header(w->dw_1, "t_3");
        QCOMPARE(AccountingSession::shown(w->dw_1, {"srz"}), (QStringList{"800", "500", "300", "0"}));
        AccountingSession::click_header(w->dw_1, "t_5");
        QCOMPARE(AccountingSession::shown(w->dw_1, {"compute_1"}), (QStringList{"-75", "300", "300", "700"}));
        // i_str_oldcol records the column name compute_1, not the header t_5 that was clicked.
        QCOMPARE(w->dw_1->i_str_oldcol, QStringLiteral("compute_1"));
    }

    // The lines behind a row: the whole project's in project mode, the contract's in
    // contract mode, of the last statistics' period.
    void double_click_shows_the_lines_data()
    {
        QTest::addColumn<bool>("contract_mode");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QStringList>("other");   // behind 乙工程's 绿化
        // The 600 in project mode is A_1's 800 income minus its 200 spending in March. The 300 in
        // contract mode is 土建's 500 minus 200. In project mode the lines behind 绿化 include 装修款
        // from the same project; contract mode shows 绿化's own lines only.
        QTest::newRow("by project") << false << QStringList{"安装款", "材料", "首日"} << "       余额： 600.00"
                                    << QStringList{"浇水", "苗木", "装修款"};
        QTest::newRow("by contract") << true << QStringList{"材料", "首日"} << "       余额： 300.00"
                                     << QStringList{"浇水", "苗木"};
    }
    void double_click_shows_the_lines()
    {
        QFETCH(bool, contract_mode);
        QFETCH(QStringList, lines);
        QFETCH(QString, balance);
        QFETCH(QStringList, other);
        w_tj_xm *w = open();
        QVERIFY(w);
        if (contract_mode)
            choose(w->rb_2);
        period(w);
        s.click(w->cb_1);
        // Changed fields do not change the period behind the totals.
        period(w, "2020-01-01", "2030-01-01");
        const int row = AccountingSession::shown(w->dw_1, {"xymcz"}).indexOf("土建") + 1;
        QVERIFY(row > 0);
        AccountingSession::double_click_cell(w->dw_1, row, "xymcz");
        w_tj_lscx *d = detail();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("流水明细"));
        // The detail's data object follows the mode at the moment of the double click.
        QCOMPARE(d->dw_1->dataobject(), contract_mode ? QStringLiteral("d_tj_lsz_xybh") : QStringLiteral("d_tj_lsz_xmbh"));
        // Newest first.
        QCOMPARE(AccountingSession::shown(d->dw_1, {"zy"}), lines);
        QCOMPARE(d->dw_1->store()->display_text(0, "compute_1"), balance);
        QCOMPARE(d->dw_1->store()->display_text(0, "t_1"), QString());
        QVERIFY(s.boxes.calls.isEmpty());

        // A second double click refills the same window.
        const int second = AccountingSession::shown(w->dw_1, {"xymcz"}).indexOf("绿化") + 1;
        AccountingSession::double_click_cell(w->dw_1, second, "xymcz");
        // The same w_tj_lscx instance is reused and refilled, not opened a second time.
        QCOMPARE(detail(), d);
        QCOMPARE(sorted(AccountingSession::shown(d->dw_1, {"zy"})), sorted(other));
    }

    void double_click_before_any_statistics_uses_the_default_period()
    {
        w_tj_xm *w = open();
        QVERIFY(w);
        // Rows that did not come from a statistics run (as the general query brings them).
        QCOMPARE(w->dw_1->retrieve({"A_1", QDate(2026, 3, 1), QDate(2026, 3, 31)}), 2);
        const int row = AccountingSession::shown(w->dw_1, {"xymcz"}).indexOf("土建") + 1;
        AccountingSession::double_click_cell(w->dw_1, row, "xymcz");
        QVERIFY(detail());
        QCOMPARE(AccountingSession::shown(detail()->dw_1, {"zy"}), (QStringList{"安装款", "材料", "首日", "前一天"}));
    }

    void export_of_the_lines()
    {
        w_tj_xm *w = open();
        QVERIFY(w);
        choose(w->rb_2);
        period(w);
        s.click(w->cb_1);
        const int row = AccountingSession::shown(w->dw_1, {"xymcz"}).indexOf("土建") + 1;
        AccountingSession::double_click_cell(w->dw_1, row, "xymcz");
        w_tj_lscx *d = detail();
        QVERIFY(d);

        // Cancelled: nothing written, nothing said.
        QString path = s.dir.filePath("lines.xlsx");
        int dialogs = 0;
        // Returning 0 cancels the dialog. The counter proves the dialog was shown even though
        // nothing was written.
        set_save_file_responder([&](const SaveFileCall &, QString &) { ++dialogs; return 0; });
        s.answer({});
        s.click(d->cb_1);
        QCOMPARE(dialogs, 1);
        QVERIFY(!QFile::exists(path));
        QVERIFY(s.boxes.calls.isEmpty());

        set_save_file_responder([&](const SaveFileCall &call, QString &out) {
            ++dialogs;
            // Only the dialog titled 另存为 is accepted, so any other file dialog would be cancelled
            // and the file would not appear.
            if (call.title != QStringLiteral("另存为"))
                return 0;
            out = path;
            return 1;
        });
        s.answer({2});   // not opened in a spreadsheet program
        s.click(d->cb_1);
        QVERIFY(QFile::exists(path));
        const QJsonArray rows = read_workbook(path);
        // Four rows: the header, the two lines of 土建 in newest-first order, and the totals row.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(texts(rows.at(0).toArray()), (QStringList{"协议名称", "日期", "分类", "摘要", "收入", "支出", "备注"}));
        QCOMPARE(texts(rows.at(1).toArray()).mid(0, 6), (QStringList{"土建", "2026-03-15", "银行存款", "材料", "0", "200"}));
        QCOMPARE(texts(rows.at(2).toArray()).mid(0, 6), (QStringList{"土建", "2026-03-01", "现金", "首日", "500", "0"}));
        const QStringList total = texts(rows.at(3).toArray());
        QCOMPARE(total.value(1), QStringLiteral("合计"));
        QCOMPARE(total.value(4), QStringLiteral("500"));
        QCOMPARE(total.value(5), QStringLiteral("200"));
        // The balance cell carries the same padded text as on screen: 500 income minus 200 spent.
        QCOMPARE(total.value(6), QStringLiteral("       余额： 300.00"));
    }

    // The toolbar's Excel button writes the result with the header texts above its columns.
    void export_of_the_result()
    {
        w_tj_xm *w = open();
        QVERIFY(w);
        period(w);
        s.click(w->cb_1);
        // Sorting by srz before the export shows that the workbook follows the on-screen order,
        // putting 绿化 with 0 income first.
        AccountingSession::click_header(w->dw_1, "t_3");
        const QJsonArray rows = export_result("result.xlsx");
        // Six rows: the header, the four contracts, and the totals row, whose second cell is
        // empty.
        QCOMPARE(rows.size(), 6);
        QCOMPARE(texts(rows.at(0).toArray()),
                 (QStringList{"项目名称", "协议名称", "收入", "支出", "利润", "协议开始日期", "协议终止日期"}));
        QCOMPARE(texts(rows.at(1).toArray()).mid(0, 5), (QStringList{"乙工程", "绿化", "0", "75", "-75"}));
        QCOMPARE(texts(rows.at(5).toArray()).mid(0, 5), (QStringList{"合计", "", "1600", "375", "1225"}));
    }

    // Sums of cents reach the workbook as the cents shown: 0.10 + 0.20 income and a profit of
    // 1000.10 - 300.20, which the arithmetic holds as 0.30000000000000004 and 699.9000000000001.
    void export_carries_the_cents()
    {
        // The test uses its own seed rather than statistics_seed: one project, with 零星 collecting
        // 0.10 and 0.20, and 主体 holding 1000.10 against 300.20.
        QVERIFY(s.start({"INSERT INTO xmxx (xmbh, xmmc) VALUES ('P1', '丙工程')",
                         "INSERT INTO xyxx (xmbh, xybh, xymc) VALUES ('P1', 'C-1', '零星'), ('P1', 'C-2', '主体')",
                         "INSERT INTO lsz (zy, rq, sr, zc, xmbh, xybh, lx) VALUES "
                         "('一角', '2026-03-02', 0.10, 0, 'P1', 'C-1', '现金'), "
                         "('两角', '2026-03-03', 0.20, 0, 'P1', 'C-1', '现金'), "
                         "('进度款', '2026-03-04', 1000.10, 300.20, 'P1', 'C-2', '现金')"}));
        auto *w = s.open_from_menu<w_tj_xm>("m_xmhs", "w_tj_xm");
        QVERIFY(w);
        choose(w->rb_2);
        period(w);
        s.click(w->cb_1);
        QCOMPARE(result(w), sorted({"丙工程/主体/1000.1/300.2/699.9", "丙工程/零星/0.3/0/0.3"}));
        const QJsonArray rows = export_result("cents.xlsx");
        QCOMPARE(rows.size(), 4);
        // Every digit the cell holds, and what a text of it shows.
        auto held = [&rows](int r, int c) {
            // testkit::exact compares every digit of the stored double. The literal 0.30 is a
            // different double from the sum of 0.10 and 0.20, so the exported cell must hold the
            // sum rounded to cents.
            return testkit::exact(rows.at(r).toArray().at(c).toDouble());
        };
        for (int r = 1; r <= 2; ++r) {
            // Row order in the workbook is not fixed here, so each row is identified by its
            // contract name.
            const bool main = rows.at(r).toArray().at(1).toString() == QStringLiteral("主体");
            QCOMPARE(held(r, 2), testkit::exact(main ? 1000.10 : 0.30));
            QCOMPARE(held(r, 3), testkit::exact(main ? 300.20 : 0.0));
            QCOMPARE(held(r, 4), testkit::exact(main ? 699.90 : 0.30));
        }
        // The totals: 1000.10+0.30 = 1000.40 income, and 699.90+0.30 = 700.20 profit.
        QCOMPARE(held(3, 2), testkit::exact(1000.40));
        QCOMPARE(held(3, 3), testkit::exact(300.20));
        QCOMPARE(held(3, 4), testkit::exact(700.20));
    }

    // A contract 1 cent in the red: income 999.99 against 1000.00 spent shows a profit of
    // -0.01 (not -0.00999999999999091) on the screen, on paper and in the workbook; a second
    // one with 0.10 + 0.20 against 0.30 breaks even; the totals row says -0.01 again.
    void profit_of_a_cent()
    {
        QVERIFY(s.start({"INSERT INTO xmxx (xmbh, xmmc) VALUES ('P1', '丁工程')",
                         "INSERT INTO xyxx (xmbh, xybh, xymc) VALUES ('P1', 'C-1', '主体'), ('P1', 'C-2', '零星')",
                         "INSERT INTO lsz (zy, rq, sr, zc, xmbh, xybh, lx) VALUES "
                         "('进度款', '2026-03-02', 999.99, 0, 'P1', 'C-1', '现金'), "
                         "('材料款', '2026-03-03', 0, 1000.00, 'P1', 'C-1', '现金'), "
                         "('一角', '2026-03-04', 0.10, 0, 'P1', 'C-2', '现金'), "
                         "('两角', '2026-03-05', 0.20, 0, 'P1', 'C-2', '现金'), "
                         "('三角', '2026-03-06', 0, 0.30, 'P1', 'C-2', '现金')"}));
        auto *w = s.open_from_menu<w_tj_xm>("m_xmhs", "w_tj_xm");
        QVERIFY(w);
        period(w);
        s.click(w->cb_1);
        QCOMPARE(result(w), sorted({"丁工程/主体/999.99/1000/-0.01", "丁工程/零星/0.3/0.3/0"}));
        // Income 999.99+0.30 = 1000.29 and spending 1000.00+0.30 = 1000.3; the profit is -0.01
        // from 主体 plus 0 from 零星.
        QCOMPARE(totals(w->dw_1), QStringLiteral("1000.29/1000.3/-0.01"));

        const QString pdf = s.dir.filePath("cent.pdf");
        // Landscape orientation lets every column fit on the page, so each figure appears in the
        // PDF's words.
        w->dw_1->modify(QStringLiteral("DataWindow.Print.Orientation=1"));   // wider than an upright A4
        QCOMPARE(w->dw_1->print_to_pdf(pdf), 1);
        const QStringList words = testpdf::pdf_words(pdf).split(' ');
        // -0.01 appears twice: once in the 主体 row and once in the totals row.
        QVERIFY2(words.count("-0.01") == 2, qPrintable(words.join(' ')));
        QVERIFY(words.contains("1000.29"));
        QVERIFY2(!testpdf::pdf_text(pdf).contains("0.00999"), qPrintable(testpdf::pdf_words(pdf)));

        const QJsonArray rows = export_result("cent.xlsx");
        QCOMPARE(rows.size(), 4);
        auto held = [&rows](int r, int c) { return testkit::exact(rows.at(r).toArray().at(c).toDouble()); };
        // main is the workbook row holding 主体, so 3 - main is the other contract's row.
        const int main = rows.at(1).toArray().at(1).toString() == QStringLiteral("主体") ? 1 : 2;
        QCOMPARE(held(main, 4), testkit::exact(-0.01));
        QCOMPARE(held(3 - main, 4), testkit::exact(0.0));
        QCOMPARE(held(3, 2), testkit::exact(1000.29));
        QCOMPARE(held(3, 4), testkit::exact(-0.01));
    }

    // 万能查询 on the result: conditions on the sums, over the current mode's statistics,
    // with the arguments of the last run; a second query starts afresh.
    void general_query_on_the_result()
    {
        w_tj_xm *w = open();
        QVERIFY(w);
        choose(w->rb_2);
        period(w);
        s.click(w->cb_1);
        // The query dialog is opened from row 1, column xymcz of the result. The condition srz >
        // 400 leaves 装修 with 800 and 土建 with 500, totalling 1300/300/1000.
        QVERIFY(AccountingSession::with_wncx(w->dw_1, 1, "xymcz", [](w_public_wncx *d) {
            AccountingSession::query_with(d, "srz", ">", "400");
        }));
        QCOMPARE(result(w), sorted({"乙工程/装修/800/100/700", "甲工程/土建/500/200/300"}));
        QCOMPARE(totals(w->dw_1), QStringLiteral("1300/300/1000"));
        QVERIFY(s.boxes.calls.isEmpty());
        // The second condition replaces the first rather than adding to it. 绿化, with 0 income,
        // returns, while 土建, with 200 spent, drops out.
        QVERIFY(AccountingSession::with_wncx(w->dw_1, 1, "xymcz", [](w_public_wncx *d) {
            AccountingSession::query_with(d, "zcz", "<", "150");
        }));
        QCOMPARE(result(w), sorted({"乙工程/绿化/0/75/-75", "乙工程/装修/800/100/700", "甲工程/安装/300/0/300"}));
        // A pick afterwards keeps the condition until the mode changes.
        const int x1 = AccountingSession::shown(w->dw_2, {"xymc"}).indexOf("装修") + 1;
        // The pick narrows within zcz < 150, so 装修 stays. 土建, with 200 spent, yields no row at
        // all.
        AccountingSession::click_cell(w->dw_2, x1, "xymc");
        QCOMPARE(result(w), QStringList{"乙工程/装修/800/100/700"});
        const int tj = AccountingSession::shown(w->dw_2, {"xymc"}).indexOf("土建") + 1;
        AccountingSession::click_cell(w->dw_2, tj, "xymc");
        QCOMPARE(w->dw_1->row_count(), 0);
        // Switching the mode drops the condition, so a new run shows all four contracts again.
        choose(w->rb_1);
        period(w);
        s.click(w->cb_1);
        QCOMPARE(w->dw_1->row_count(), 4);
    }

    // 万能查询 on the detail: its own lines, with its own arguments.
    void general_query_on_the_detail()
    {
        w_tj_xm *w = open();
        QVERIFY(w);
        period(w);
        s.click(w->cb_1);
        const int row = AccountingSession::shown(w->dw_1, {"xymcz"}).indexOf("土建") + 1;
        AccountingSession::double_click_cell(w->dw_1, row, "xymcz");
        w_tj_lscx *d = detail();
        QVERIFY(d);
        // Project mode, so the detail holds all three of 甲工程's March lines.
        QCOMPARE(d->dw_1->row_count(), 3);
        QVERIFY(AccountingSession::with_wncx(d->dw_1, 1, "zy", [](w_public_wncx *dlg) {
            // The condition names the table-qualified column of the detail's own query. It keeps
            // the incomes 300 and 500, and with no spending left the balance is 800.
            AccountingSession::query_with(dlg, "lsz.sr", ">", "100");
        }));
        QCOMPARE(AccountingSession::shown(d->dw_1, {"zy"}), (QStringList{"安装款", "首日"}));
        QCOMPARE(d->dw_1->store()->display_text(0, "compute_1"), QStringLiteral("       余额： 800.00"));
        QVERIFY(s.boxes.calls.isEmpty());
    }

    // Closing the detail gives the sheet beneath its command buttons and target back.
    void closing_the_detail_gives_the_sheet_its_buttons_back()
    {
        w_tj_xm *w = open();
        QVERIFY(w);
        period(w);
        s.click(w->cb_1);
        // Row 1 is whatever the first row is; any row opens the detail.
        AccountingSession::double_click_cell(w->dw_1, 1, "xymcz");
        w_tj_lscx *d = detail();
        QVERIFY(d);
        // Activating the detail moves the global target to its dw_1.
        d->activate();
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(d->dw_1));
        d->close();
        // The close is processed only after the events have settled.
        testkit::settle();
        QVERIFY(!detail());
        // After the close, both globals and the toolbar items point back to the statistics window.
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(w->dw_1));
        QCOMPARE(g_dw.data(), static_cast<QWidget *>(w->dw_1));
        QVERIFY(m_main->find("m_com7")->toolbaritemvisible());
        QVERIFY(m_main->find("m_com5")->toolbaritemvisible());
    }
};
TUVO_TEST(TestTjXm);
#include "tst_w_tj_xm.moc"
