#include "date_mask_edit.h"
#include "filter_row.h"
#include "query_fixture.h"
#include "query_sheet.h"
#include "test_registry.h"
#include "uo_comctl_progressbar.h"
#include "w_main.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QHeaderView>

namespace {

// The names one project ledger uses: receivables (ystz, their receipts gcss) or payables
// (yftz, their payments gcsf).
struct Ledger {
    QString table, due, amount, paid_day, paid, receipts;
};
const Ledger receivables{"ystz", "ysrq", "ysje", "ssrq", "ssje", "gcss"};
const Ledger payables{"yftz", "yfrq", "yfje", "sfrq", "sfje", "gcsf"};

Ledger ledger_of(const QString &sheet) { return sheet == QLatin1String("w_cx_yf") ? payables : receivables; }

// Contract C1 exists under two projects with different names, one name holds a quote; rows
// lie on both edge days of December 2026 and just outside, one is stored with a time of day,
// one has no receipts; a row whose project is unknown is never listed.
QStringList seed(const QString &sheet)
{
    QStringList sql{
        "INSERT INTO xmxx (xmbh, xmmc) VALUES ('P1', '一号工程')",
        "INSERT INTO xmxx (xmbh, xmmc) VALUES ('P2', '二号工程')",
        "INSERT INTO xyxx (xmbh, xybh, xymc, xyzz) VALUES ('P1', 'C1', 'O''Neil 合同', '2026-11-30')",
        "INSERT INTO xyxx (xmbh, xybh, xymc, xyzz) VALUES ('P2', 'C1', '道路合同', '2026-12-01')",
        "INSERT INTO xyxx (xmbh, xybh, xymc, xyzz) VALUES ('P1', 'C2', '桥梁合同', '2026-12-31 15:30:00')",
        "INSERT INTO xyxx (xmbh, xybh, xymc, xyzz) VALUES ('P2', 'C3', '隧道合同', '2027-01-01')",
        "INSERT INTO xyxx (xmbh, xybh, xymc, xyzz) VALUES ('P9', 'C9', '无项目合同', '2026-12-15')",
    };
    if (sheet == QLatin1String("w_cx_ht"))
        return sql;
    const Ledger l = ledger_of(sheet);
    const QString row = QStringLiteral("INSERT INTO %1 (id, xmbh, xybh, sm, %2, %3, %4) VALUES (%5)")
                            .arg(l.table, l.due, l.amount, l.paid);
    sql << row.arg("1, 'P1', 'C1', '一', '2026-11-30', 100, 100")
        << row.arg("2, 'P1', 'C1', '二', '2026-12-01', 200, 50")
        << row.arg("3, 'P2', 'C1', '三', '2026-12-31 15:30:00', 300, NULL")
        << row.arg("4, 'P1', 'C2', '四', '2027-01-01', 400, 350")
        << row.arg("5, 'P9', 'C9', '五', '2026-12-15', 500, 0");
    const QString pay = QStringLiteral("INSERT INTO %1 (fromid, sssm, je, rq) VALUES (%2)").arg(l.receipts);
    sql << pay.arg("1, '全款', 100, '2026-12-01'") << pay.arg("2, '首付', 20, '2026-12-02'")
        << pay.arg("2, '二付', 30, '2026-12-03'");
    return sql;
}

const char *menu_item_of(const QString &sheet)
{
    return sheet == QLatin1String("w_cx_ys")   ? "m_yscx"
           : sheet == QLatin1String("w_cx_yf") ? "m_yfcx"
                                               : "m_htcx";
}

} // namespace

// The project ledger query sheets as the user works them from the menu 查询.
class TestLedgerSheets : public QObject {
    Q_OBJECT

    QuerySession s;

    QuerySheet *open(const QString &sheet, const QStringList &extra = {})
    {
        if (!s.start(seed(sheet) + extra))
            return nullptr;
        return s.open_from_menu<QuerySheet>(menu_item_of(sheet), qPrintable(sheet));
    }
    static void query(QuerySheet *w, const QString &name, const QDate &from, const QDate &to)
    {
        w->sle_1->setText(name);
        w->em_1->set_date(from);
        w->em_2->set_date(to);
        QuerySession::click(w->cb_1);
    }
    static QString total(QueryList *list, const char *field)
    {
        return QString::number(list->get_item(1, QLatin1String(field)).toDouble(), 'f', 2);
    }

private slots:
    void cleanup() { s.end(); }

    // Name and days narrow the list; each row once, joined with its own contract; both edge
    // days count, a day stored with a time too; balances and totals count an empty amount as 0.
    void name_and_days_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("totals");   // amount, paid, balance
        const QDate none;
        const QDate first(2026, 12, 1), last(2026, 12, 31);
        for (const char *sheet : {"w_cx_ys", "w_cx_yf"}) {
            const QByteArray n(sheet);
            QTest::newRow(n + " everything") << sheet << "" << none << none
                                             << QStringList{"1", "2", "3", "4"}
                                             << QStringList{"1000.00", "500.00", "500.00"};
            QTest::newRow(n + " both edge days") << sheet << " " << first << last
                                                 << QStringList{"2", "3"}
                                                 << QStringList{"500.00", "50.00", "450.00"};
            QTest::newRow(n + " name with a quote") << sheet << " O'Neil " << none << none
                                                    << QStringList{"1", "2"}
                                                    << QStringList{"300.00", "150.00", "150.00"};
            QTest::newRow(n + " contract of the other project") << sheet << "道路" << none << last
                                                                << QStringList{"3"}
                                                                << QStringList{"300.00", "0.00", "300.00"};
            QTest::newRow(n + " nothing") << sheet << "x' OR 'a'='a" << none << none << QStringList{}
                                          << QStringList{};
        }
        QTest::newRow("w_cx_ht everything") << "w_cx_ht" << "" << none << none
                                            << QStringList{"C1", "C1", "C2", "C3"} << QStringList{};
        QTest::newRow("w_cx_ht both edge days") << "w_cx_ht" << "" << first << last
                                                << QStringList{"C1", "C2"} << QStringList{};
        QTest::newRow("w_cx_ht name with a quote") << "w_cx_ht" << "O'Neil" << none << none
                                                   << QStringList{"C1"} << QStringList{};
        QTest::newRow("w_cx_ht wildcard") << "w_cx_ht" << "_路" << none << none
                                          << QStringList{"C1"} << QStringList{};
    }
    void name_and_days()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, name);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, totals);
        QuerySheet *w = open(sheet);
        QVERIFY(w);
        QCOMPARE(w->dw_1->row_count(), 0);
        query(w, name, from, to);
        QVERIFY(s.box_texts().isEmpty());
        const bool contracts = sheet == QLatin1String("w_cx_ht");
        w->dw_1->set_sort(contracts ? QStringLiteral("xybh A, xyzz A") : QStringLiteral("id A"));
        w->dw_1->sort();
        QCOMPARE(QuerySession::column(w->dw_1, contracts ? QStringLiteral("xybh") : QStringLiteral("id")), ids);
        if (!totals.isEmpty()) {
            QCOMPARE((QStringList{total(w->dw_1, "compute_1"), total(w->dw_1, "compute_2"),
                                  total(w->dw_1, "compute_4")}),
                     totals);
            // The balance of each row is its amount less what was paid, an empty amount as 0.
            for (int r = 1; r <= w->dw_1->row_count(); ++r) {
                const Ledger l = ledger_of(sheet);
                QCOMPARE(w->dw_1->get_item(r, QStringLiteral("compute_3")).toDouble(),
                         w->dw_1->get_item(r, l.amount).toDouble() - w->dw_1->get_item(r, l.paid).toDouble());
            }
        }
        // The same query again gives the same SELECT: conditions never pile up.
        const QString select = w->dw_1->get_sqlselect();
        QuerySession::click(w->cb_1);
        QCOMPARE(w->dw_1->get_sqlselect(), select);
    }

    // A day that does not exist, typed in full, is refused with a message and no query runs:
    // the list keeps the rows of the last query, from 查询 and from Enter alike. Emptied, the
    // field is no bound again.
    void impossible_day_refused_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        for (const char *sheet : {"w_cx_ys", "w_cx_yf", "w_cx_ht"}) {
            const QByteArray n(sheet);
            QTest::newRow(n + " last day 30 February")
                << sheet << false << "20240230" << "日期“2024年02月30日”不存在，请重新输入。";
            QTest::newRow(n + " first day month 13")
                << sheet << true << "20261345" << "日期“2026年13月45日”不存在，请重新输入。";
        }
        QTest::newRow("w_cx_ys first day halfway")
            << "w_cx_ys" << true << "202612" << "日期“2026年12月  日”没有输完整，请重新输入。";
    }
    void impossible_day_refused()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, first);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QuerySheet *w = open(sheet);
        QVERIFY(w);
        query(w, QString(), QDate(2026, 12, 1), QDate(2026, 12, 31));
        QCOMPARE(w->dw_1->row_count(), 2);
        const QString select = w->dw_1->get_sqlselect();

        DateMaskEdit *field = first ? w->em_1 : w->em_2;
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        field->setCursorPosition(0);
        QuerySession::type_text(field, typed);
        QuerySession::click(w->cb_1);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|") + message});
        QCOMPARE(w->dw_1->get_sqlselect(), select);
        QCOMPARE(w->dw_1->row_count(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));

        s.answer({});
        w->em_2->setFocus();
        QTest::keyClick(w->em_2, Qt::Key_Return);
        testkit::settle();
        QCOMPARE(s.boxes.calls.size(), 1);
        QCOMPARE(w->dw_1->get_sqlselect(), select);

        s.answer({});
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QuerySession::click(w->cb_1);
        QVERIFY(s.box_texts().isEmpty());
        QCOMPARE(w->dw_1->row_count(), 3);   // one bound left: one more row on its open side
    }

    // Dates put into the fields through the accessibility interface (editable text, text,
    // value) bound the query as typed ones do.
    void accessible_dates_bound_the_query_data() { enter_walks_to_the_query_data(); }
    void accessible_dates_bound_the_query()
    {
        QFETCH(QString, sheet);
        QuerySheet *w = open(sheet);
        QVERIFY(w);
        QAccessibleInterface *from = QAccessible::queryAccessibleInterface(w->em_1);
        QAccessibleInterface *to = QAccessible::queryAccessibleInterface(w->em_2);
        QVERIFY(from && from->editableTextInterface() && to && to->valueInterface());
        from->editableTextInterface()->replaceText(0, from->textInterface()->characterCount(),
                                                   QStringLiteral("2026-12-01"));
        to->setText(QAccessible::Value, QStringLiteral("2026/12/31"));
        QCOMPARE(w->em_2->displayText(), QStringLiteral("2026年12月31日"));
        QuerySession::click(w->cb_1);
        QVERIFY(s.box_texts().isEmpty());
        QCOMPARE(w->dw_1->row_count(), 2);

        to->valueInterface()->setCurrentValue(QDate(2026, 12, 1));
        QuerySession::click(w->cb_1);
        QCOMPARE(w->dw_1->row_count(), 1);
    }

    // Each row shows its own contract's name (joined by project and contract number).
    void contract_of_its_own_project()
    {
        QuerySheet *w = open(QStringLiteral("w_cx_ys"));
        QVERIFY(w);
        query(w, QString(), {}, {});
        const int row = w->dw_1->find(QStringLiteral("id = 3"), 1, w->dw_1->row_count());
        QVERIFY(row > 0);
        QCOMPARE(w->dw_1->get_item_string(row, QStringLiteral("xyxx_xymc")), QStringLiteral("道路合同"));
        QCOMPARE(w->dw_1->get_item_string(row, QStringLiteral("xmxx_xmmc")), QStringLiteral("二号工程"));
    }

    // Header clicks sort and turn the arrow, 余额 (a header named t_2) by the balance beneath
    // it; the lower list keeps its own sort; a header click empties the lower list.
    void header_clicks_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("应收") << "w_cx_ys";
        QTest::newRow("应付") << "w_cx_yf";
    }
    void header_clicks()
    {
        QFETCH(QString, sheet);
        const Ledger l = ledger_of(sheet);
        QuerySheet *w = open(sheet);
        QVERIFY(w);
        query(w, QString(), {}, {});
        const QString up = QStringLiteral(".\\sysbmp\\up.bmp"), down = QStringLiteral(".\\sysbmp\\down.bmp");
        struct Step {
            QString header;
            QStringList ids;
            QString arrow;
        };
        const QList<Step> steps{
            {l.amount + "_t", {"1", "2", "3", "4"}, up},
            {l.amount + "_t", {"4", "3", "2", "1"}, down},
            {l.amount + "_t", {"1", "2", "3", "4"}, up},
            {"t_2", {"1", "4", "2", "3"}, up},     // balances 0, 150, 300, 50
            {"t_2", {"3", "2", "4", "1"}, down},
        };
        auto row_of_id2 = [w] { return w->dw_1->find(QStringLiteral("id = 2"), 1, w->dw_1->row_count()); };
        for (const Step &step : steps) {
            QuerySession::click_cell(w->dw_1, row_of_id2(), QStringLiteral("sm"));
            QCOMPARE(w->dw_2->row_count() > 0, true);
            QuerySession::click_header(w->dw_1, step.header);
            QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("id")), step.ids);
            QCOMPARE(w->dw_1->describe(QStringLiteral("p_sort.filename")), step.arrow);
            QCOMPARE(w->dw_1->get_selected_row(0), 0);
            QCOMPARE(w->dw_2->row_count(), 0);
        }
        // The lower list turns its own arrow, whatever the upper list sorted.
        QuerySession::click_cell(w->dw_1, row_of_id2(), QStringLiteral("sm"));   // two payments
        QCOMPARE(w->dw_2->row_count(), 2);
        QuerySession::click_header(w->dw_2, QStringLiteral("je_t"));
        QCOMPARE(QuerySession::column(w->dw_2, QStringLiteral("je")), (QStringList{"20", "30"}));
        QuerySession::click_header(w->dw_2, QStringLiteral("je_t"));
        QCOMPARE(QuerySession::column(w->dw_2, QStringLiteral("je")), (QStringList{"30", "20"}));
        QCOMPARE(w->dw_2->describe(QStringLiteral("p_sort.filename")), down);
        QCOMPARE(w->dw_1->describe(QStringLiteral("p_sort.filename")), down);
    }

    // Scrolled to the right, a click on 余额 sorts and the list stays where it stands, so a
    // second click at the same place hits 余额 again and turns the order.
    void header_click_keeps_the_list_scrolled_right()
    {
        QuerySheet *w = open(QStringLiteral("w_cx_yf"));
        QVERIFY(w);
        query(w, QString(), {}, {});
        QScrollBar *bar = QuerySession::view(w->dw_1)->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const int right = bar->value();
        auto *header = w->dw_1->findChild<ListHeader *>();
        const std::optional<QPoint> t_2 = QuerySession::header_point(w->dw_1, QStringLiteral("t_2"));
        QVERIFY(t_2);
        const QPoint at = *t_2;
        QVERIFY(header->viewport()->rect().contains(at));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        testkit::settle();
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("id")), (QStringList{"1", "4", "2", "3"}));
        QCOMPARE(bar->value(), right);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        testkit::settle();
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("id")), (QStringList{"3", "2", "4", "1"}));
        QCOMPARE(bar->value(), right);
        // A row click there keeps it too.
        QAbstractItemView *v = QuerySession::view(w->dw_1);
        const auto *m = qobject_cast<const ListModel *>(v->model());
        const QRect cell = v->visualRect(m->index(1, m->section_of(QStringLiteral("compute_3"))));
        QVERIFY(v->viewport()->rect().contains(cell.center()));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cell.center());
        testkit::settle();
        QCOMPARE(bar->value(), right);
    }

    // A screen reader hears the columns of 项目应付查询 by the headers on the screen: the
    // balance as 余额, never by an internal name.
    void columns_are_heard_by_their_headers()
    {
        QuerySheet *w = open(QStringLiteral("w_cx_yf"));
        QVERIFY(w);
        query(w, QString(), {}, {});
        QAbstractItemView *v = QuerySession::view(w->dw_1);
        const auto *m = qobject_cast<const ListModel *>(v->model());
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(v);
        QVERIFY(table && table->tableInterface());
        QStringList heard;
        for (int c = 0; c < m->columnCount(); ++c) {
            QAccessibleInterface *cell = table->tableInterface()->cellAt(0, c);
            QVERIFY(cell && cell->tableCellInterface());
            const auto heads = cell->tableCellInterface()->columnHeaderCells();
            QCOMPARE(heads.size(), 1);
            const QString name = heads.first()->text(QAccessible::Name);
            QVERIFY2(name != m->field(c)->name, qPrintable(name));
            heard << name;
        }
        QVERIFY2(heard.contains(QStringLiteral("余额")), qPrintable(heard.join(QLatin1Char(' '))));
        QVERIFY(heard.contains(QStringLiteral("应付金额")));
    }

    // A screen reader finds each header and cell where it is shown, also after the list is
    // scrolled sideways: 余额 at its place on the screen, not where it would stand unscrolled.
    void headers_and_cells_are_found_where_shown_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("header");
        QTest::newRow("应付 余额") << "w_cx_yf" << "compute_3" << "余额";
        QTest::newRow("应收 余额") << "w_cx_ys" << "compute_3" << "余额";
    }
    void headers_and_cells_are_found_where_shown()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, column);
        QFETCH(QString, header);
        QuerySheet *w = open(sheet);
        QVERIFY(w);
        query(w, QString(), {}, {});
        auto *v = qobject_cast<QTableView *>(QuerySession::view(w->dw_1));
        QVERIFY(v);
        const auto *m = qobject_cast<const ListModel *>(v->model());
        const int c = m->section_of(column);
        QVERIFY(c >= 0);
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(v);
        QVERIFY(table && table->tableInterface());
        QScrollBar *bar = v->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        for (const int scroll : {0, bar->maximum() / 2, bar->maximum()}) {
            bar->setValue(scroll);
            testkit::settle();
            for (int col = 0; col < m->columnCount(); ++col) {
                QAccessibleInterface *cell = table->tableInterface()->cellAt(0, col);
                QVERIFY(cell && cell->tableCellInterface());
                const QRect shown(v->viewport()->mapToGlobal(v->visualRect(m->index(0, col)).topLeft()),
                                  v->visualRect(m->index(0, col)).size());
                QCOMPARE(cell->rect(), shown);
                const auto heads = cell->tableCellInterface()->columnHeaderCells();
                QCOMPARE(heads.size(), 1);
                const QRect head = heads.first()->rect();
                QCOMPARE(head.left(), shown.left());
                QCOMPARE(head.width(), v->columnWidth(col));
                QCOMPARE(head.top(), v->horizontalHeader()->mapToGlobal(QPoint(0, 0)).y());
                if (col == c) {
                    QCOMPARE(heads.first()->text(QAccessible::Name), header);
                    // What is found there is what the screen shows there.
                    const QPoint middle = v->horizontalHeader()->mapFromGlobal(head.center());
                    if (v->horizontalHeader()->rect().contains(middle)) {
                        QAccessibleInterface *hit = table->childAt(head.center().x(), head.center().y());
                        QVERIFY(hit);
                        QCOMPARE(hit->text(QAccessible::Name), header);
                    }
                }
            }
        }
    }

    // A row click highlights that row alone and shows its receipts or payments; the main list
    // becomes the command target.
    void row_click_shows_its_payments_data() { header_clicks_data(); }
    void row_click_shows_its_payments()
    {
        QFETCH(QString, sheet);
        QuerySheet *w = open(sheet);
        QVERIFY(w);
        query(w, QString(), {}, {});
        w->dw_1->set_sort(QStringLiteral("id A"));
        w->dw_1->sort();
        QuerySession::click_cell(w->dw_1, 2, QStringLiteral("sm"));
        QCOMPARE(QuerySession::column(w->dw_2, QStringLiteral("fromid")), (QStringList{"2", "2"}));
        QCOMPARE(w->dw_1->get_selected_row(0), 2);
        QCOMPARE(w->dw_1->get_selected_row(2), 0);
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(w->dw_1));
        QuerySession::click_cell(w->dw_1, 3, QStringLiteral("sm"));
        QCOMPARE(w->dw_2->row_count(), 0);   // a receivable without receipts
        QuerySession::click_cell(w->dw_1, 1, QStringLiteral("sm"));
        QCOMPARE(QuerySession::column(w->dw_2, QStringLiteral("sssm")), QStringList{"全款"});
        // A new query leaves the lower list as it was.
        query(w, QStringLiteral("道路"), {}, {});
        QCOMPARE(w->dw_2->row_count(), 1);
    }

    // A retrieve of 120 rows steps the frame's progress bar twice and resets it once.
    void progress_every_fifty_rows()
    {
        QStringList rows;
        for (int i = 10; i < 126; ++i)
            rows << QStringLiteral("INSERT INTO ystz (id, xmbh, xybh, ysje) VALUES (%1, 'P1', 'C2', 1)").arg(i);
        QuerySheet *w = open(QStringLiteral("w_cx_ys"), rows);
        QVERIFY(w);
        auto *frame = qobject_cast<w_main *>(s.frame);
        QVERIFY(frame && frame->iuoprogressbar);
        QSignalSpy spy(frame->iuoprogressbar.data(), &QProgressBar::valueChanged);
        query(w, QString(), {}, {});
        QCOMPARE(w->dw_1->row_count(), 120);
        QList<int> values;
        for (const QList<QVariant> &call : spy)
            values << call.at(0).toInt();
        QCOMPARE(values, (QList<int>{10, 20, 0}));
    }

    // Enter walks name → first day → last day → query.
    void enter_walks_to_the_query_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("应收") << "w_cx_ys";
        QTest::newRow("应付") << "w_cx_yf";
        QTest::newRow("协议") << "w_cx_ht";
    }
    void enter_walks_to_the_query()
    {
        QFETCH(QString, sheet);
        QuerySheet *w = open(sheet);
        QVERIFY(w);
        w->sle_1->setFocus();
        QTest::keyClick(w->sle_1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->em_1));
        QTest::keyClick(w->em_1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->em_2));
        QCOMPARE(w->dw_1->row_count(), 0);
        QTest::keyClick(w->em_2, Qt::Key_Return);
        testkit::settle();
        QCOMPARE(w->dw_1->row_count(), 4);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->em_2));
    }

    // Activating the sheet shows the hint and the export and print set-up buttons, and puts
    // the sheet back at the top left corner.
    void activate_hint_and_place()
    {
        QuerySheet *w = open(QStringLiteral("w_cx_ys"));
        QVERIFY(w);
        auto *frame = qobject_cast<w_main *>(s.frame);
        QCOMPARE(frame->statusBar()->currentMessage(), query_sheet_hint());
        QCOMPARE(g_dw.data(), static_cast<QWidget *>(w->dw_1));
        QCOMPARE(g_datawindow.data(), static_cast<QWidget *>(w->dw_1));
        QWidget *sub = w->parentWidget();
        sub->move(40, 30);
        w->activate();
        QCOMPARE(sub->pos(), QPoint(0, 0));
    }

    // A right click on the upper list narrows it from the saved SELECT; the next 查询 drops
    // the dialog's conditions again.
    void general_query_on_the_sheet()
    {
        QuerySheet *w = open(QStringLiteral("w_cx_ys"));
        QVERIFY(w);
        query(w, QStringLiteral("合同"), {}, {});
        QCOMPARE(w->dw_1->row_count(), 4);
        QVERIFY(QuerySession::with_wncx(w->dw_1, 1, [&](w_public_wncx *d) {
            QuerySession::set_condition(d, 1, QStringLiteral("应收金额"), QStringLiteral(">="),
                                        QStringLiteral("300"));
            QuerySession::click(d->cb_3);
        }));
        w->dw_1->set_sort(QStringLiteral("id A"));
        w->dw_1->sort();
        QCOMPARE(QuerySession::column(w->dw_1, QStringLiteral("id")), (QStringList{"3", "4"}));
        query(w, QString(), {}, {});
        QCOMPARE(w->dw_1->row_count(), 4);
    }
};

TUVO_TEST(TestLedgerSheets);
#include "tst_ledger_sheets.moc"
