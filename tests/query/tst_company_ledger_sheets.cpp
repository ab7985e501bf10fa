#include "../accounting/accounting_fixture.h"
#include "query_fixture.h"
#include "date_mask_edit.h"
#include "query_list.h"
#include "test_registry.h"
#include "uo_button_xp.h"
#include "uo_comctl_progressbar.h"
#include "w_cx_yf_qy.h"
#include "w_cx_ys_qy.h"

#include <QAccessible>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QStatusBar>

// The company receivables and payables queries as a user works them: a name and days, the
// rows with their balances and totals, a row's receipts or payments, header sorting, the
// progress of a retrieve and the Enter walk through the filter row.
class TestCompanyLedgerSheets : public QObject {
    Q_OBJECT

    AccountingSession s;

    // Documents on both edge days of December 2026 and just outside them (one stored with a
    // time of day), a name with a quote, a document without receipts and one without any
    // amount; the receipts or payments of A2 and A3.
    static QStringList seed(const QString &table, const QString &rows_table)
    {
        QStringList out;
        for (const char *item : {"m_qyyscx", "m_qyyfcx"})
            out << QStringLiteral("INSERT INTO user_menu (userid, menu_name, item_class, item_name, "
                                  "useable) VALUES ('0001', 'm_main', '%1', '', 'yes')")
                       .arg(QLatin1String(item));
        for (const char *r : {"('A1', '张三', 100, 100, '2026-11-30')",
                              "('A2', 'O''Neil 商行', 200, 50, '2026-12-01')",
                              "('A3', '张三建材', 300, NULL, '2026-12-31 15:30:00')",
                              "('A4', '李四', NULL, NULL, '2027-01-01')",
                              "('A5', '王五', 80, 20, '2026-12-15')"})
            out << QStringLiteral("INSERT INTO %1 (ykdh, gysmc, ysje, ssje, sj) VALUES %2")
                       .arg(table, QString::fromUtf8(r));
        for (const char *r : {"('A2', 30, '2026-12-02')", "('A2', 20, '2026-12-05')",
                              "('A5', 20, '2026-12-16')"})
            out << QStringLiteral("INSERT INTO %1 (ykdh, ssje, sj) VALUES %2").arg(rows_table, QLatin1String(r));
        return out;
    }

    CompanyLedgerQuery *open(const QString &table, const QStringList &more = {})
    {
        const bool ys = table == QLatin1String("xsys");
        if (!s.start(seed(table, ys ? QStringLiteral("xsss") : QStringLiteral("rkss")) + more))
            return nullptr;
        return ys ? static_cast<CompanyLedgerQuery *>(
                        s.open_from_menu<w_cx_ys_qy>("m_qyyscx", "w_cx_ys_qy"))
                  : s.open_from_menu<w_cx_yf_qy>("m_qyyfcx", "w_cx_yf_qy");
    }

    static void query(CompanyLedgerQuery *w, const QString &name, const QString &from, const QString &to)
    {
        w->sle_1->setFocus();
        w->sle_1->selectAll();
        QTest::keyClick(w->sle_1, Qt::Key_Delete);
        AccountingSession::type_text(w->sle_1, name);
        AccountingSession::type_date(w->em_1, from);
        AccountingSession::type_date(w->em_2, to);
        AccountingSession::click(w->cb_1);
    }

    static void add_tables()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("应收") << "xsys";
        QTest::newRow("应付") << "rkyf";
    }

private slots:
    void cleanup() { s.end(); }

    // The sheet opens empty, with its captions; activating it puts it at the top-left
    // corner, shows the hint and offers export and print set-up on its main list.
    void opens_empty_and_activates_data() { add_tables(); }
    void opens_empty_and_activates()
    {
        QFETCH(QString, table);
        CompanyLedgerQuery *w = open(table);
        QVERIFY(w);
        const bool ys = table == QLatin1String("xsys");
        QCOMPARE(w->windowTitle(), ys ? QStringLiteral("应收查询") : QStringLiteral("应付查询"));
        QCOMPARE(w->st_1->text(), ys ? QStringLiteral("购买人名称") : QStringLiteral("供应商名称"));
        QCOMPARE(w->st_2->text(), ys ? QStringLiteral("收款记录") : QStringLiteral("付款记录"));
        QCOMPARE(w->dw_1->row_count(), 0);
        QCOMPARE(w->dw_2->row_count(), 0);
        QCOMPARE(s.frame->statusBar()->currentMessage(),
                 QStringLiteral("双击查询出的信息可对信息排序，右健单击可进行自定义查询"));
        QCOMPARE(g_dw.data(), static_cast<QWidget *>(w->dw_1));
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(w->dw_1));
        QVERIFY(m_main->find(QStringLiteral("m_com7"))->toolbaritemvisible());
        QVERIFY(m_main->find(QStringLiteral("m_com5"))->toolbaritemvisible());
        QVERIFY(!m_main->find(QStringLiteral("m_com1"))->toolbaritemvisible());
        QVERIFY(m_main->find(QStringLiteral("m_com7"))->toolbaritemorder()
                < m_main->find(QStringLiteral("m_com5"))->toolbaritemorder());
        QWidget *sheet = w->parentWidget();
        QCOMPARE(sheet->pos(), QPoint(0, 0));

        // Moved away and activated again, it goes back.
        sheet->move(120, 80);
        auto *area = s.frame->findChild<QMdiArea *>();
        area->setActiveSubWindow(nullptr);
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(sheet));
        testkit::settle();
        QCOMPARE(sheet->pos(), QPoint(0, 0));
    }

    // The toolbar's export writes what the list shows: no column for the sort helper that
    // stands 5 units wide at the right, and balances and totals as the cents shown
    // (1000.10 - 300.20 is 699.9000000000001 in the arithmetic; 0.10 + 0.20 is 0.30000000000000004).
    void export_shows_what_the_list_shows_data() { add_tables(); }
    void export_shows_what_the_list_shows()
    {
        QFETCH(QString, table);
        const bool ys = table == QLatin1String("xsys");
        CompanyLedgerQuery *w = open(table, {QStringLiteral("INSERT INTO %1 (ykdh, gysmc, ysje, ssje, sj) VALUES "
                                                            "('D1', '丁一', 1000.10, 300.20, '2026-12-20'), "
                                                            "('D2', '丁二', 0.10, NULL, '2026-12-21'), "
                                                            "('D3', '丁三', 0.20, NULL, '2026-12-22')")
                                                 .arg(table)});
        QVERIFY(w);
        query(w, QStringLiteral("丁"), QString(), QString());
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("ykdh")), (QStringList{"D3", "D2", "D1"}));
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(w->dw_1));
        const QString path = s.dir.filePath(table + QStringLiteral(".xlsx"));
        set_save_file_responder([&](const SaveFileCall &, QString &out) {
            out = path;
            return 1;
        });
        s.answer({2});
        AccountingSession::command("m_com7");
        set_save_file_responder(nullptr);
        const QJsonArray rows = testkit::read_workbook(path);
        QCOMPARE(rows.size(), 5);
        QStringList headers;
        for (const QJsonValue &v : rows.at(0).toArray())
            headers << v.toString();
        const QStringList expected = ys ? QStringList{"销售单号", "购买人名称", "余额", "销售时间", "应收金额", "实收金额"}
                                        : QStringList{"入库单号", "供应商名称", "余额", "应付发生日期", "应付金额", "实付金额"};
        QCOMPARE(headers, expected);
        for (const QJsonValue &r : rows)
            QCOMPARE(r.toArray().size(), 6);
        auto held = [&rows](int r, int c) {
            return testkit::exact(rows.at(r).toArray().at(c).toDouble());
        };
        QCOMPARE(rows.at(3).toArray().at(0).toString(), QStringLiteral("D1"));
        QCOMPARE(held(3, 2), testkit::exact(699.90));
        // 合计: balance, amount, paid.
        QCOMPARE(held(4, 2), testkit::exact(700.20));
        QCOMPARE(held(4, 4), testkit::exact(1000.40));
        QCOMPARE(held(4, 5), testkit::exact(300.20));
    }

    // Name and days narrow the rows: the name trimmed and found anywhere, a quote part of
    // it, both edge days in, a day with a time of day too; a document without receipts owes
    // its whole amount; the totals cover the rows listed.
    void query_by_name_and_days_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("totals");
        for (const char *t : {"xsys", "rkyf"}) {
            const QString tag = QLatin1String(t) + QLatin1Char(' ');
            QTest::newRow(qPrintable(tag + "everything"))
                << t << "" << "" << "" << QStringList{"A3", "A5", "A2", "A4", "A1"}
                << QStringList{"510", "680", "170"};
            QTest::newRow(qPrintable(tag + "December, both edge days"))
                << t << "" << "2026-12-01" << "2026-12-31" << QStringList{"A3", "A5", "A2"}
                << QStringList{"510", "580", "70"};
            QTest::newRow(qPrintable(tag + "name trimmed"))
                << t << "  张三 " << "" << "" << QStringList{"A3", "A1"} << QStringList{"300", "400", "100"};
            QTest::newRow(qPrintable(tag + "name with a quote"))
                << t << "O'Neil" << "" << "2026-12-01" << QStringList{"A2"} << QStringList{"150", "200", "50"};
            QTest::newRow(qPrintable(tag + "nothing"))
                << t << "x' OR 'a'='a" << "" << "" << QStringList{} << QStringList{"0", "0", "0"};
        }
    }
    void query_by_name_and_days()
    {
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, totals);
        CompanyLedgerQuery *w = open(table);
        QVERIFY(w);
        query(w, name, from, to);
        QVERIFY2(s.boxes.calls.isEmpty(), qPrintable(s.box_texts().join('\n')));
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("ykdh")), rows);
        QStringList shown;
        for (const char *c : {"compute_1", "compute_2", "compute_3"})
            shown << w->dw_1->store()->display_text(0, QLatin1String(c));
        QCOMPARE(shown, totals);
        if (rows.contains(QStringLiteral("A3")))
            QCOMPARE(w->dw_1->get_item_string(1, QStringLiteral("ye")), QStringLiteral("300"));

        // A second query carries only its own conditions.
        query(w, QString(), QString(), QString());
        QCOMPARE(w->dw_1->row_count(), 5);
    }

    // A day that does not exist is refused with a message and the list keeps the rows of the
    // last query; a date given through the accessibility interface bounds it as a typed one.
    void impossible_day_refused_data() { add_tables(); }
    void impossible_day_refused()
    {
        QFETCH(QString, table);
        CompanyLedgerQuery *w = open(table);
        QVERIFY(w);
        query(w, QString(), QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
        QCOMPARE(w->dw_1->row_count(), 3);
        AccountingSession::type_date(w->em_2, QStringLiteral("2024-02-30"));
        AccountingSession::click(w->cb_1);
        QCOMPARE(s.box_texts(),
                 QStringList{QStringLiteral("提示|日期“2024年02月30日”不存在，请重新输入。")});
        QCOMPARE(w->dw_1->row_count(), 3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->em_2));

        s.answer({});
        QAccessible::queryAccessibleInterface(w->em_2)->setText(QAccessible::Value,
                                                                QStringLiteral("2026-12-15"));
        AccountingSession::click(w->cb_1);
        QVERIFY(s.box_texts().isEmpty());
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("ykdh")), (QStringList{"A5", "A2"}));
    }

    // Header clicks sort by the column and turn the arrow; 余额 sorts by the balance.
    void header_sort_data() { add_tables(); }
    void header_sort()
    {
        QFETCH(QString, table);
        CompanyLedgerQuery *w = open(table);
        QVERIFY(w);
        query(w, QString(), QString(), QString());
        const QString up = QStringLiteral(".\\sysbmp\\up.bmp"), down = QStringLiteral(".\\sysbmp\\down.bmp");
        AccountingSession::click_header(w->dw_1, QStringLiteral("ye_t"));
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("ye")), (QStringList{"0", "0", "60", "150", "300"}));
        QCOMPARE(w->dw_1->describe(QStringLiteral("p_sort.filename")), up);
        QCOMPARE(w->dw_1->describe(QStringLiteral("p_sort.x")).toInt(),
                 w->dw_1->describe(QStringLiteral("ye_t.x")).toInt()
                     + w->dw_1->describe(QStringLiteral("ye_t.width")).toInt() - 70);
        AccountingSession::click_header(w->dw_1, QStringLiteral("ye_t"));
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("ye")), (QStringList{"300", "150", "60", "0", "0"}));
        QCOMPARE(w->dw_1->describe(QStringLiteral("p_sort.filename")), down);
        AccountingSession::click_header(w->dw_1, QStringLiteral("ye_t"));
        QCOMPARE(w->dw_1->describe(QStringLiteral("p_sort.filename")), up);
        AccountingSession::click_header(w->dw_1, QStringLiteral("ysje_t"));
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("ykdh")), (QStringList{"A4", "A5", "A1", "A2", "A3"}));
        QCOMPARE(w->dw_1->describe(QStringLiteral("p_sort.filename")), up);
        AccountingSession::click_header(w->dw_1, QStringLiteral("ysje_t"));
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("ykdh")).first(), QStringLiteral("A3"));
        QCOMPARE(w->dw_1->describe(QStringLiteral("p_sort.filename")), down);
    }

    // Each list keeps its own sort: after the documents were sorted by their day, the
    // receipts' day header still sorts the receipts, turning its own arrow.
    void each_list_sorts_on_its_own_data() { add_tables(); }
    void each_list_sorts_on_its_own()
    {
        QFETCH(QString, table);
        CompanyLedgerQuery *w = open(table);
        QVERIFY(w);
        query(w, QString(), QString(), QString());
        AccountingSession::click_header(w->dw_1, QStringLiteral("sj_t"));
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("ykdh")), (QStringList{"A1", "A2", "A5", "A3", "A4"}));
        AccountingSession::click_cell(w->dw_1, 2, QStringLiteral("ykdh"));
        QCOMPARE(w->dw_2->row_count(), 2);
        AccountingSession::click_header(w->dw_2, QStringLiteral("sj_t"));
        QCOMPARE(QuerySession::column(w->dw_2, QStringLiteral("ssje")), (QStringList{"30", "20"}));
        QCOMPARE(w->dw_2->describe(QStringLiteral("p_sort.filename")), QStringLiteral(".\\sysbmp\\up.bmp"));
        AccountingSession::click_header(w->dw_2, QStringLiteral("sj_t"));
        QCOMPARE(QuerySession::column(w->dw_2, QStringLiteral("ssje")), (QStringList{"20", "30"}));
        QCOMPARE(w->dw_2->describe(QStringLiteral("p_sort.filename")), QStringLiteral(".\\sysbmp\\down.bmp"));
        // The documents keep their arrow and order.
        QCOMPARE(w->dw_1->describe(QStringLiteral("p_sort.filename")), QStringLiteral(".\\sysbmp\\up.bmp"));
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("ykdh")).first(), QStringLiteral("A1"));
        QCOMPARE(w->dw_2->row_count(), 2);
    }

    // A row click shows that document's receipts or payments; another row replaces them; a
    // click below the rows empties the list; the main list is the command target.
    void row_click_shows_its_rows_data() { add_tables(); }
    void row_click_shows_its_rows()
    {
        QFETCH(QString, table);
        CompanyLedgerQuery *w = open(table);
        QVERIFY(w);
        query(w, QString(), QString(), QString());
        const int a2 = QuerySession::column(w->dw_1, QStringLiteral("ykdh")).indexOf(QStringLiteral("A2")) + 1;
        const int a3 = QuerySession::column(w->dw_1, QStringLiteral("ykdh")).indexOf(QStringLiteral("A3")) + 1;
        AccountingSession::click_cell(w->dw_1, a2, QStringLiteral("gysmc"));
        QStringList amounts = QuerySession::column(w->dw_2, QStringLiteral("ssje"));
        amounts.sort();
        QCOMPARE(amounts, (QStringList{"20", "30"}));
        QVERIFY(w->dw_1->store()->is_selected(a2));
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(w->dw_1));
        AccountingSession::click_cell(w->dw_1, a3, QStringLiteral("ykdh"));
        QCOMPARE(w->dw_2->row_count(), 0);
        QVERIFY(w->dw_1->store()->is_selected(a3));
        QVERIFY(!w->dw_1->store()->is_selected(a2));
        AccountingSession::click_cell(w->dw_1, a2, QStringLiteral("ykdh"));
        QCOMPARE(w->dw_2->row_count(), 2);
        // A new query leaves the rows shown.
        query(w, QStringLiteral("王五"), QString(), QString());
        QCOMPARE(w->dw_2->row_count(), 2);
        // A click below the rows empties them and leaves the highlight.
        AccountingSession::click_cell(w->dw_1, 1, QStringLiteral("ykdh"));
        QCOMPARE(w->dw_2->row_count(), 1);
        QAbstractItemView *v = AccountingSession::view(w->dw_1);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->viewport()->rect().bottomLeft() + QPoint(5, -5));
        testkit::settle();
        QCOMPARE(w->dw_2->row_count(), 0);
        QVERIFY(w->dw_1->store()->is_selected(1));
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(w->dw_1));
    }

    // A right click opens 万能查询 on the list clicked: on the documents it starts from the
    // sheet's saved SELECT, on the receipts (payments) it narrows those of the document shown.
    void right_click_narrows_the_list_data() { add_tables(); }
    void right_click_narrows_the_list()
    {
        QFETCH(QString, table);
        CompanyLedgerQuery *w = open(table);
        QVERIFY(w);
        const bool ys = table == QLatin1String("xsys");
        query(w, QStringLiteral("张三"), QString(), QString());
        QCOMPARE(w->dw_1->row_count(), 2);
        QVERIFY(QuerySession::with_wncx(w->dw_1, 0, [&](w_public_wncx *d) {
            QuerySession::set_condition(d, 1, ys ? QStringLiteral("应收金额") : QStringLiteral("应付金额"),
                                        QStringLiteral(">"), QStringLiteral("150"));
            QuerySession::click(d->cb_3);
        }));
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("ykdh")), (QStringList{"A3", "A2"}));

        AccountingSession::click_cell(w->dw_1, 2, QStringLiteral("ykdh"));
        QCOMPARE(w->dw_2->row_count(), 2);
        QVERIFY(QuerySession::with_wncx(w->dw_2, 0, [&](w_public_wncx *d) {
            QuerySession::set_condition(d, 1, ys ? QStringLiteral("实收金额") : QStringLiteral("付款金额"),
                                        QStringLiteral(">"), QStringLiteral("25"));
            QuerySession::click(d->cb_3);
        }));
        QCOMPARE(QuerySession::column(w->dw_2, QStringLiteral("ssje")), (QStringList{"30"}));
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("ykdh")), (QStringList{"A3", "A2"}));
        QVERIFY2(s.boxes.calls.isEmpty(), qPrintable(s.box_texts().join('\n')));

        // 查询 goes back to the name and days.
        AccountingSession::click(w->cb_1);
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("ykdh")), (QStringList{"A3", "A1"}));
    }

    // Progress: a step for every 50th row, one reset when the retrieve ends.
    void progress_steps_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("values");
        for (const char *t : {"xsys", "rkyf"}) {
            QTest::newRow(qPrintable(QLatin1String(t) + " 120")) << t << 120 << QList<int>{10, 20, 0};
            QTest::newRow(qPrintable(QLatin1String(t) + " 49")) << t << 49 << QList<int>{};
            QTest::newRow(qPrintable(QLatin1String(t) + " 50")) << t << 50 << QList<int>{10, 0};
        }
    }
    void progress_steps()
    {
        QFETCH(QString, table);
        QFETCH(int, rows);
        QFETCH(QList<int>, values);
        CompanyLedgerQuery *w = open(table, {QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
            "INSERT INTO %2 (ykdh, gysmc, ysje, ssje, sj) SELECT 'N' || i, '批量', 1, 0, '2026-06-01' FROM n")
            .arg(rows).arg(table)});
        QVERIFY(w);
        auto *bar = s.frame->findChild<uo_comctl_progressbar *>();
        QVERIFY(bar);
        QList<int> seen;
        connect(bar, &QProgressBar::valueChanged, this, [&seen](int v) { seen << v; });
        query(w, QStringLiteral("批量"), QString(), QString());
        QCOMPARE(w->dw_1->row_count(), rows);
        QCOMPARE(seen, values);
        QCOMPARE(bar->of_getpos(), 0L);
    }

    // Enter walks name → first day → last day and then queries, whatever the name holds.
    void enter_walk_data() { add_tables(); }
    void enter_walk()
    {
        QFETCH(QString, table);
        CompanyLedgerQuery *w = open(table);
        QVERIFY(w);
        w->sle_1->setFocus();
        QTest::keyClick(w->sle_1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->em_1));
        AccountingSession::type_date(w->em_1, QStringLiteral("2026-12-01"));
        QTest::keyClick(w->em_1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->em_2));
        AccountingSession::type_date(w->em_2, QStringLiteral("2026-12-31"));
        QCOMPARE(w->dw_1->row_count(), 0);
        QTest::keyClick(w->em_2, Qt::Key_Enter);
        testkit::settle();
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("ykdh")), (QStringList{"A3", "A5", "A2"}));
    }
};

TUVO_TEST(TestCompanyLedgerSheets);
#include "tst_company_ledger_sheets.moc"
