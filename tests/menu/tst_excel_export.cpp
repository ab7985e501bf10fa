/*
 * Tests spreadsheet export from a list, end to end and in parts. The menu item m_com7 reaches the
 * list through the global g_datawindow and shows a save dialog, a please-wait window opened by
 * class name, and message boxes. Direct n_cst_dw2excel calls check the written cells.
 * script_dialogs installs responders that record each dialog, box and open request in the
 * fixture's lists, and cleanup removes them after every test. A SQLite-backed data table checks
 * decimal arithmetic, and the last table checks how display formats become workbook formats.
 */
#include "app_testkit.h"
#include "command_target.h"
#include "dialog_service.h"
#include "dw/list_store.h"
#include "globals.h"
#include "menu_fixture.h"
#include "sqlite_fixture.h"
#include "test_registry.h"
#include "transaction.h"
#include "window_registry.h"
#include "workbook_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A list with rows and presentation, as the command buttons reach it.
class ExportList : public QWidget, public CommandTarget {
    Q_OBJECT

public:
    ListStore store;
    // Hands the export the list's own store, so it writes the rows that fill() put there.
    ListStore *command_store() override { return &store; }
    int print_list() override { return 1; }
};

// The please-wait window as the export opens it by class name.
class FakeTips : public QWidget {
    Q_OBJECT

public:
    // The texts live in a function-local static, not in a window. They outlast each FakeTips the
    // export creates and deletes, and cleanup clears them between tests.
    static QStringList &shown()
    {
        static QStringList texts;
        return texts;
    }

public slots:
    // Records the text carried in the global message's StringParm when the window opens; the first
    // test compares it with the please-wait text.
    void open() { shown() << message.StringParm; }
};


QJsonArray read_workbook(const QString &path) { return testkit::read_workbook(path, true); }

// Each row is an array of cells, and each cell is an array holding the value at 0 and the number
// format at 1. This returns the value, and cell_format returns element 1.
QJsonValue cell(const QJsonArray &rows, int r, int c) { return rows.at(r).toArray().at(c).toArray().at(0); }
using testkit::exact;
// Lets workbook cells go through testkit's exact like doubles from the store, so both sides
// compare as the same text.
QString exact(const QJsonValue &v) { return exact(v.toDouble()); }
QString cell_format(const QJsonArray &rows, int r, int c)
{
    return rows.at(r).toArray().at(c).toArray().at(1).toString();
}
// The texts of the first row, left to right.
QStringList headers(const QJsonArray &rows)
{
    // Takes element 0 of each cell in row 0, so the result lines up with the column indexes that
    // cell() takes.
    QStringList out;
    for (const QJsonValue &c : rows.at(0).toArray())
        out << c.toArray().at(0).toString();
    return out;
}

} // namespace

class TestExcelExport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // One entry per message box, as "title|text", in the order the boxes were shown.
    QStringList m_boxes;
    // Every save-file dialog the export asked for, with title, extension and filter.
    QList<SaveFileCall> m_dialogs;
    QList<int> m_answers;        // to the boxes in turn; 2 (no) when none is left
    QStringList m_opened;        // files the desktop was asked to open
    // What the open-document responder returns; cleanup sets it back to true.
    bool m_can_open = true;

    // Loads d_export.json and adds three rows. A load failure fails the test through QVERIFY2 with
    // the loader's error text.
    void fill(ListStore &store)
    {
        ListDef def;
        QString error;
        QVERIFY2(ListDef::load_file(QStringLiteral(TUVO_SOURCE_DIR "/tests/menu/d_export.json"),
                                    &def, &error),
                 qPrintable(error));
        store.set_definition(def);
        // Flags "1" and "0" are codes that the list's code table shows as 是 and 否 in the workbook.
        const struct { int id; const char *code; int qty; double price; QDate rq; const char *flag; } rows[] = {
            {1, "A01", 3, 1234.5, QDate(2026, 12, 1), "1"},
            {2, "B02", 2, 10.25, QDate(2026, 12, 31), "0"},
        };
        for (const auto &r : rows) {
            // insert_row(0) puts each new row after the last, as the workbook order A01, B02, C03
            // shows. It returns the new row's number, and numbering starts at 1.
            const int row = store.insert_row(0);
            store.set_item(row, u"id"_qs, r.id);
            store.set_item(row, u"code"_qs, QString::fromLatin1(r.code));
            store.set_item(row, u"qty"_qs, r.qty);
            store.set_item(row, u"price"_qs, r.price);
            store.set_item(row, u"rq"_qs, r.rq);
            store.set_item(row, u"flag"_qs, QString::fromLatin1(r.flag));
        }
        // A row with nothing but a code: its empty cells stay empty.
        store.set_item(store.insert_row(0), u"code"_qs, u"C03"_qs);
    }

    // Loads a definition from tests/menu by file name. On failure it only warns and returns an
    // empty definition, so the test fails later on its data.
    static ListDef definition(const char *file)
    {
        ListDef def;
        QString error;
        if (!ListDef::load_file(QStringLiteral(TUVO_SOURCE_DIR "/tests/menu/") + QLatin1String(file),
                                &def, &error))
            qWarning("%s", qPrintable(error));
        return def;
    }

    // Clears the records and scripts the three dialogs. The save dialog always chooses `path` and
    // returns `result` (1 saves, 0 cancels, as cancelled_dialog_writes_nothing shows). Message
    // boxes take answers from m_answers in turn, and opening a document records the file and
    // returns m_can_open.
    void script_dialogs(const QString &path, int result)
    {
        m_boxes.clear();
        m_dialogs.clear();
        m_opened.clear();
        set_open_document_responder([this](const QString &file) {
            m_opened << file;
            return m_can_open;
        });
        set_save_file_responder([this, path, result](const SaveFileCall &call, QString &chosen) {
            m_dialogs << call;
            chosen = path;
            return result;
        });
        set_message_box_responder([this](const MessageBoxCall &call) {
            m_boxes << call.title + QLatin1Char('|') + call.text;
            return m_answers.isEmpty() ? 2 : m_answers.takeFirst();   // 2: not opened
        });
    }

private slots:
    void initTestCase()
    {
        // The export opens its please-wait window by the class name w_tipsabc, so registering
        // FakeTips under that name lets the tests see what it showed.
        register_window_class<FakeTips>(u"w_tipsabc"_qs);
    }
    // Drops every responder and resets the shared state. g_datawindow must be cleared because it
    // points at an ExportList on a finished test's stack.
    void cleanup()
    {
        set_save_file_responder({});
        set_message_box_responder({});
        set_open_document_responder({});
        m_answers.clear();
        m_can_open = true;
        g_datawindow.clear();
        FakeTips::shown().clear();
    }

    // The whole button path: one save dialog, the please-wait text, its window gone once written,
    // and one box asking whether to open. With no answer left the responder says 2, so nothing is
    // opened.
    void excel_button_writes_headers_values_and_formats()
    {
        MenuFrame f;
        ExportList list;
        fill(list.store);
        g_datawindow = &list;
        const QString path = m_dir.filePath(u"导出.xlsx"_qs);
        script_dialogs(path, 1);
        f.item("m_com7")->clicked();

        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(m_dialogs.first().title, u"另存为"_qs);
        QCOMPARE(m_dialogs.first().extension, u"xlsx"_qs);
        QCOMPARE(m_dialogs.first().filter, u"Excel文件 (*.xlsx)"_qs);
        QCOMPARE(FakeTips::shown(), QStringList{u"正在生成Excel文件,请稍候....."_qs});
        // The please-wait window is removed by deferred deletion, so posted deletes must run
        // before window_ref can find it gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window_ref(u"w_tipsabc"_qs));   // closed once written
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes.first().startsWith(u"提示|"_qs));
        QVERIFY(m_boxes.first().endsWith(u"现在打开吗？"_qs));
        QVERIFY(m_opened.isEmpty());   // answered no
        // Whatever the export stages beside the target, no path + ".part" file may remain after a
        // good write.
        QVERIFY(!QFile::exists(path + u".part"_qs));

        const QJsonArray rows = read_workbook(path);
        // One header row, three data rows and one summary row.
        QCOMPARE(rows.size(), 1 + 3 + 1);
        // Visible columns left to right by position; the hidden 序号 is left out.
        QCOMPARE(headers(rows), QStringList({u"编码"_qs, u"状态"_qs, u"数量"_qs, u"单价"_qs, u"日期"_qs,
                                       u"c_amount"_qs}));
        QCOMPARE(cell(rows, 1, 0).toString(), u"A01"_qs);
        QCOMPARE(cell(rows, 1, 1).toString(), u"是"_qs);       // the code table's text
        QCOMPARE(cell(rows, 1, 2).toDouble(), 3.0);
        QCOMPARE(cell(rows, 1, 3).toDouble(), 1234.5);
        QCOMPARE(cell_format(rows, 1, 3), u"###,###,##0.00"_qs);
        QCOMPARE(cell(rows, 1, 4).toString(), u"2026-12-01"_qs);
        QCOMPARE(cell_format(rows, 1, 4), u"yyyy-mm-dd"_qs);
        // c_amount is qty × price: 3 × 1234.5 = 3703.5.
        QCOMPARE(cell(rows, 1, 5).toDouble(), 3703.5);
        QCOMPARE(cell(rows, 2, 1).toString(), u"否"_qs);
        QCOMPARE(cell(rows, 2, 4).toString(), u"2026-12-31"_qs);
        QCOMPARE(cell(rows, 3, 0).toString(), u"C03"_qs);
        // C03 has only a code, so its price and date cells hold null, not 0 or an empty date.
        QVERIFY(cell(rows, 3, 3).isNull());
        QVERIFY(cell(rows, 3, 4).isNull());
        // The summary band under the columns it stands beneath.
        QCOMPARE(cell(rows, 4, 0).toString(), u"合计"_qs);
        // Summary of c_amount: 3703.5 + 2 × 10.25 = 3724.0; the C03 row adds nothing.
        QCOMPARE(cell(rows, 4, 5).toDouble(), 3724.0);
    }

    // Yes to "现在打开吗？" asks the desktop to open the workbook with its program; where none
    // can, the user learns where the file is.
    void yes_opens_the_workbook_data()
    {
        QTest::addColumn<bool>("can_open");
        QTest::newRow("a program for .xlsx") << true;
        QTest::newRow("no program") << false;
    }
    // Answer 1 to the first box makes the export ask the desktop to open the absolute file path.
    // When that fails, a second box gives the location.
    void yes_opens_the_workbook()
    {
        QFETCH(bool, can_open);
        MenuFrame f;
        ExportList list;
        fill(list.store);
        g_datawindow = &list;
        const QString path = m_dir.filePath(u"打开.xlsx"_qs);
        script_dialogs(path, 1);
        m_answers = {1};
        m_can_open = can_open;
        f.item("m_com7")->clicked();
        QCOMPARE(m_opened, QStringList{QFileInfo(path).absoluteFilePath()});
        QVERIFY(QFile::exists(path));
        if (can_open) {
            QCOMPARE(m_boxes.size(), 1);
            return;
        }
        QCOMPARE(m_boxes.size(), 2);
        QCOMPARE(m_boxes.at(1), u"提示|没有可以打开Excel文件的程序。文件已保存在：\n"_qs
                                    + QFileInfo(path).absoluteFilePath());
    }

    // Figures are written as the list shows them: a sum or difference of cents carries the
    // cents, not the binary noise of double arithmetic (0.1 + 0.2 = 0.30000000000000004,
    // 1000.10 - 300.20 = 699.9000000000001); a percent keeps the digits of the percent shown;
    // the sort helper a few units wide is no column of the workbook.
    void figures_are_the_figures_shown()
    {
        // d_cents.json computes 合计 (a + b), 利润 (a − b) and 比例 (b / a) at two places of percent.
        // Row 1 is 0.1, 0.2 → 0.3, −0.1, 2.0. Row 2 is 1000.1, 300.2 → 1300.3, 699.9 and 300.2 /
        // 1000.1 ≈ 30.02% → 0.3002.
        ListStore store;
        store.set_definition(definition("d_cents.json"));
        for (const auto &r : {std::pair{0.10, 0.20}, std::pair{1000.10, 300.20}}) {
            const int row = store.insert_row(0);
            store.set_item(row, u"a"_qs, r.first);
            store.set_item(row, u"b"_qs, r.second);
        }
        // Guards the premise: in doubles this difference really is noisy, so the next check proves
        // the list does better.
        QVERIFY(1000.10 - 300.20 != 699.9);
        QCOMPARE(exact(store.get_item(2, u"c_diff"_qs).toDouble()), exact(699.9));   // decimals, no noise
        const QString path = m_dir.filePath(u"cents.xlsx"_qs);
        script_dialogs(path, 1);
        n_cst_dw2excel excel;
        // of_dw2excel returns 1 when the workbook is written;
        // unwritable_file_is_reported_and_keeps_the_old_one shows −1 on failure.
        QCOMPARE(excel.of_dw2excel(&store, path), 1);
        const QJsonArray rows = read_workbook(path);
        // Header, two data rows and the totals row.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(headers(rows), (QStringList{u"收入"_qs, u"支出"_qs, u"合计"_qs, u"利润"_qs, u"比例"_qs}));
        QCOMPARE(exact(cell(rows, 1, 2)), exact(0.3));
        QCOMPARE(exact(cell(rows, 1, 3)), exact(-0.1));
        QCOMPARE(exact(cell(rows, 1, 4)), exact(2.0));
        QCOMPARE(exact(cell(rows, 2, 0)), exact(1000.1));
        QCOMPARE(exact(cell(rows, 2, 2)), exact(1300.3));
        QCOMPARE(exact(cell(rows, 2, 3)), exact(699.9));
        QCOMPARE(exact(cell(rows, 2, 4)), exact(0.3002));   // 30.02% shown
        QCOMPARE(cell_format(rows, 2, 4), u"0.00%"_qs);
        // Totals row: 0.3 + 1300.3 = 1300.6 and −0.1 + 699.9 = 699.8.
        QCOMPARE(exact(cell(rows, 3, 2)), exact(1300.6));
        QCOMPARE(exact(cell(rows, 3, 3)), exact(699.8));
        // Five cells per row: the narrow sort helper column is not exported.
        QCOMPARE(rows.at(1).toArray().size(), 5);
    }

    // Decimals near zero and at cents, as a list retrieves them from the file: its computed
    // field on the first row, its totals row, and the workbook cells of both. Decimal and long
    // columns and literals are decimals (+ − × exact, at any places their values have); a
    // division, and a number column, stay doubles.
    void decimal_figures_data()
    {
        QTest::addColumn<QString>("rows");      // statement that fills `figures`
        QTest::addColumn<QString>("field");     // the computed field f
        QTest::addColumn<QString>("total");     // the totals row's t
        QTest::addColumn<QVariant>("value");    // f on the first row
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("sum");        // t
        QTest::addColumn<QString>("sum_shown");
        // Builds one INSERT of literal tuples into figures; columns are a, b, c, p, q, r in that
        // order.
        auto values = [](const char *tuples) {
            return QStringLiteral("INSERT INTO figures (a, b, c, p, q, r) VALUES ") + QLatin1String(tuples);
        };
        // 1,000 rows of i = 1 … 1000 through a recursive SELECT.
        auto thousand = [](const char *columns) {
            return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                                  "INSERT INTO figures (a, b, c, p, q, r) SELECT %1 FROM n ORDER BY i")
                .arg(QLatin1String(columns));
        };
        // A null QVariant for the row whose f is NULL, so the test expects a null cell rather than
        // 0.
        const QVariant none;
        QTest::newRow("999.99 - 1000.00")
            << values("(999.99, 1000.00, 0, NULL, NULL, NULL)") << "a - b" << "sum(f for all)"
            << QVariant(-0.01) << "-0.01" << -0.01 << "-0.01";
        QTest::newRow("999.99 - 1000.00 and back: the total is 0")
            << values("(999.99, 1000.00, 0, NULL, NULL, NULL), (1000.00, 999.99, 0, NULL, NULL, NULL)")
            << "a - b" << "sum(a - b for all)" << QVariant(-0.01) << "-0.01" << 0.0 << "0";
        // The first row's f is 999.99 − 0; the totals are 999.99 − 1000.00 = −0.01.
        QTest::newRow("income total less expenditure total")
            << values("(999.99, 0, 0, NULL, NULL, NULL), (0, 1000.00, 0, NULL, NULL, NULL)")
            << "a - b" << "sum(a for all) - sum(b for all)" << QVariant(999.99) << "999.99" << -0.01 << "-0.01";
        QTest::newRow("0.1 + 0.2 - 0.3 as written")
            << values("(0, 0, 0, NULL, NULL, NULL)") << "0.1 + 0.2 - 0.3" << "sum(f for all)"
            << QVariant(0.0) << "0" << 0.0 << "0";
        // The columns are REAL, yet a + b − c compares equal to 0 once taken as decimals, so the
        // if gives 1.
        QTest::newRow("0.1 + 0.2 - 0.3 from columns equals 0")
            << values("(0.1, 0.2, 0.3, NULL, NULL, NULL)") << "if(a + b - c = 0, 1, 0)" << "sum(a + b - c for all)"
            << QVariant(1.0) << "1" << 0.0 << "0";
        QTest::newRow("0.1 + 0.2 in the totals")
            << values("(0.1, 0, 0, NULL, NULL, NULL), (0.2, 0, 0, NULL, NULL, NULL)") << "a" << "sum(f for all)"
            << QVariant(0.1) << "0.1" << 0.3 << "0.3";
        QTest::newRow("1,000 cents")
            << thousand("0.01, 0, 0, NULL, NULL, NULL") << "a" << "sum(a for all)"
            << QVariant(0.01) << "0.01" << 10.0 << "10";
        QTest::newRow("1,000 cents less 10")
            << thousand("0.01, 0, 0, NULL, NULL, NULL") << "a" << "sum(a for all) - 10"
            << QVariant(0.01) << "0.01" << 0.0 << "0";
        // a = 0.01 … 10.00 (5,005.00 in all), b = 0.03, 0.06, 0 … (30.00 in all)
        QTest::newRow("1,000 mixed cents")
            << thousand("i / 100.0, (i % 3) * 3 / 100.0, 0, NULL, NULL, NULL") << "a - b" << "sum(f for all)"
            << QVariant(-0.02) << "-0.02" << 4975.0 << "4975";
        QTest::newRow("0.1 x 0.2")
            << values("(0.1, 0.2, 0, NULL, NULL, NULL)") << "a * b" << "sum(f for all)"
            << QVariant(0.02) << "0.02" << 0.02 << "0.02";
        QTest::newRow("1.005 x 100: a price of more places than its column, a long quantity")
            << values("(0, 0, 0, 1.005, 100, NULL)") << "p * q" << "sum(f for all)"
            << QVariant(100.5) << "100.5" << 100.5 << "100.5";
        // As a decimal literal 1.005 × 100 is exactly 100.5, which round(…, 0) takes to 101; the
        // double product 100.49999999999999 would round to 100.
        QTest::newRow("1.005 x 100 as written")
            << values("(0, 0, 0, NULL, NULL, NULL)") << "1.005 * 100" << "sum(round(f, 0) for all)"
            << QVariant(100.5) << "100.5" << 101.0 << "101";
        // 2.009804 × 3 = 6.029412, and adding 0.000001 × 1 gives the total 6.029413 at all six
        // places.
        QTest::newRow("a stock price of 6 places")
            << values("(0, 0, 0, 2.009804, 3, NULL), (0, 0, 0, 0.000001, 1, NULL)") << "p * q" << "sum(f for all)"
            << QVariant(6.029412) << "6.029412" << 6.029413 << "6.029413";
        // SQLite stores a as the double 0.30000000000000004. The row expects it read as 0.30, so a
        // − 0.3 is 0 and the total 0 + 0.3 − 0.3 is 0.
        QTest::newRow("noise below 15 digits: 0.30000000000000004 kept as 0.30")
            << values("(0.1 + 0.2, 0, 0, NULL, NULL, NULL)") << "a - 0.3" << "sum(f for all) + sum(a for all) - 0.3"
            << QVariant(0.0) << "0" << 0.0 << "0";
        // Row 1 has b NULL, so f is NULL and left out of the sum: only 0.01 − 1000.00 = −999.99
        // remains.
        QTest::newRow("NULL is left out")
            << values("(999.99, NULL, 0, NULL, NULL, NULL), (0.01, 1000.00, 0, NULL, NULL, NULL)")
            << "a - b" << "sum(f for all)" << none << "" << -999.99 << "-999.99";
        // Division leaves the decimal path. −0.01 / 3 shows to 15 significant digits, and the
        // total × 3 returns −0.01.
        QTest::newRow("a division is a double")
            << values("(999.99, 1000.00, 0, NULL, NULL, NULL)") << "(a - b) / 3" << "sum(f for all) * 3"
            << QVariant(-0.01 / 3) << "-0.00333333333333333" << -0.01 << "-0.01";
        // Totals and products of 16 and 17 digits stay exact: doubles would show
        // 99999999999989.4 and 675043390829224.
        QTest::newRow("1,000 amounts of 100 billion")
            << thousand("99999999999.99, 0, 0, NULL, NULL, NULL") << "a" << "sum(a for all)"
            << QVariant(99999999999.99) << "99999999999.99" << 99999999999990.0 << "99999999999990";
        // The exact value 675043390829223.42 shows at 15 significant digits as 675043390829223,
        // which is also what the workbook cell must hold.
        QTest::newRow("an amount times a count, less an amount: 17 digits")
            << values("(7992014116.09, 2081486318.43, 0, NULL, 84465, NULL)") << "a * q - b" << "sum(f for all)"
            << QVariant(675043390829223.42) << "675043390829223" << 675043390829223.42 << "675043390829223";
        // r is a number column, so a − r stays the double 999.99 − 1000.0 with its noise, in the
        // list and in the workbook.
        QTest::newRow("a number column is a double")
            << values("(999.99, 0, 0, NULL, NULL, 1000)") << "a - r" << "sum(f for all)"
            << QVariant(999.99 - 1000.0) << "-0.00999999999999091" << 999.99 - 1000.0 << "-0.00999999999999091";
    }
    // Fills a fresh SQLite file, swaps the f and t expressions into d_decimals.json, retrieves,
    // and checks f on row 1 and t in value and text. It then exports and checks the same figures
    // in the workbook.
    void decimal_figures()
    {
        QFETCH(QString, rows);
        QFETCH(QString, field);
        QFETCH(QString, total);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QFETCH(double, sum);
        QFETCH(QString, sum_shown);
        Transaction trans;
        QVERIFY(open_fresh_sqlite(trans, m_dir.filePath(u"figures.db"_qs),
                                  {"CREATE TABLE figures (id INTEGER PRIMARY KEY, a REAL, b REAL, c REAL,"
                                   " p REAL, q INTEGER, r REAL)"}));
        // A failing statement fails the row with the driver's error text.
        QVERIFY2(trans.exec(rows), qPrintable(trans.SQLErrText));
        ListDef def = definition("d_decimals.json");
        // f and t must exist in d_decimals.json; each data row replaces only their expressions.
        def.object(u"f"_qs)->expression = field;
        def.object(u"t"_qs)->expression = total;
        ListStore store;
        store.set_definition(def);
        store.set_trans_object(&trans);
        const int count = store.retrieve();
        QVERIFY(count > 0);

        const QVariant got = store.get_item(1, u"f"_qs);
        QCOMPARE(got.isNull(), value.isNull());
        if (!value.isNull())
            QCOMPARE(exact(got.toDouble()), exact(value.toDouble()));
        QCOMPARE(store.display_text(1, u"f"_qs), shown);
        QCOMPARE(exact(store.get_item(1, u"t"_qs).toDouble()), exact(sum));
        QCOMPARE(store.display_text(0, u"t"_qs), sum_shown);

        // The workbook holds the figures shown (a double to the 15 digits shown).
        const QString path = m_dir.filePath(u"figures.xlsx"_qs);
        script_dialogs(path, 1);
        n_cst_dw2excel excel;
        QCOMPARE(excel.of_dw2excel(&store, path), 1);
        const QJsonArray book = read_workbook(path);
        // Header, every retrieved row and the totals row.
        QCOMPARE(book.size(), 1 + count + 1);
        const int f = int(headers(book).indexOf(u"结果"_qs));
        // Column 0 is not 结果, so a found index is above 0 and −1 (not found) fails here.
        QVERIFY(f > 0);
        if (value.isNull())
            QVERIFY(cell(book, 1, f).isNull());
        else
            QCOMPARE(exact(cell(book, 1, f)), exact(shown.toDouble()));
        QCOMPARE(cell(book, count + 1, 0).toString(), u"合计"_qs);
        QCOMPARE(exact(cell(book, count + 1, f)), exact(sum_shown.toDouble()));
        // Releases the connection before the next data row opens figures.db again.
        trans.disconnect();
    }

    // A save dialog answered 0 stops the export before any window, box or file.
    void cancelled_dialog_writes_nothing()
    {
        MenuFrame f;
        ExportList list;
        fill(list.store);
        g_datawindow = &list;
        const QString path = m_dir.filePath(u"cancel.xlsx"_qs);
        script_dialogs(path, 0);
        f.item("m_com7")->clicked();
        QCOMPARE(m_dialogs.size(), 1);
        QVERIFY(!QFile::exists(path));
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(FakeTips::shown().isEmpty());
    }

    // With g_datawindow cleared by cleanup there is no list, so the button writes nothing and
    // shows one 提示 box.
    void export_without_a_list_says_so()
    {
        MenuFrame f;
        const QString path = m_dir.filePath(u"none.xlsx"_qs);
        script_dialogs(path, 1);
        f.item("m_com7")->clicked();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes.first().startsWith(u"提示|"_qs));
    }

    // The target's folders do not exist, so the write fails: of_dw2excel returns −1, shows an 错误
    // box and leaves no file at the path.
    void unwritable_file_is_reported_and_keeps_the_old_one()
    {
        ExportList list;
        fill(list.store);
        const QString path = m_dir.filePath(u"missing/dir/x.xlsx"_qs);
        script_dialogs(path, 1);
        n_cst_dw2excel excel;
        QCOMPARE(excel.of_dw2excel(&list.store, path), -1);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes.first().startsWith(u"错误|"_qs));
        QVERIFY(!QFile::exists(path));
    }

    // Adds a header-band text 金额 at x 670, width 980 over the 数量 and 单价 columns. It copies all
    // rows into a store with that definition and exports with borders, merged headers and print
    // header 1.
    void borders_merged_headers_and_print_header_when_asked()
    {
        ListStore store;
        fill(store);
        ListDef def = store.definition();
        ListObject group;
        group.kind = ListObjectKind::Text;
        group.name = u"t_group"_qs;
        group.band = ListBand::Header;
        group.text = u"金额"_qs;
        group.x = 670;
        group.width = 980;
        def.objects.append(group);
        ListStore shown;
        shown.set_definition(def);
        // Copies rows 1 through row_count of the primary buffer into `shown`'s primary buffer,
        // inserting before row 0.
        store.rows_copy(1, store.row_count(), ListBuffer::Primary, &shown, 0, ListBuffer::Primary);
        const QString path = m_dir.filePath(u"merged.xlsx"_qs);
        script_dialogs(path, 1);
        n_cst_dw2excel excel;
        excel.of_setgridborder(true, QString(), QString());
        excel.of_mergecolumnheader(true, QString());
        excel.of_setprintheader(1);
        QCOMPARE(excel.of_dw2excel(&shown, path), 1);
        const QJsonArray rows = read_workbook(path);
        // The group text over 数量 and 单价, the column headers below it.
        QCOMPARE(cell(rows, 0, 2).toString(), u"金额"_qs);
        QCOMPARE(cell(rows, 1, 2).toString(), u"数量"_qs);
        QCOMPARE(cell(rows, 2, 0).toString(), u"A01"_qs);
    }

    void display_formats_become_excel_formats_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("date");
        QTest::addColumn<QString>("excel");
        QTest::newRow("general") << u"[general]"_qs << false << QString();
        QTest::newRow("amount") << u"###,###,##0.00"_qs << false << u"###,###,##0.00"_qs;
        // The fourth section (the text for null) is dropped; the sign and zero sections stay.
        QTest::newRow("null section dropped") << u"0.00;-0.00;0;空"_qs << false << u"0.00;-0.00;0"_qs;
        // Chinese literals in a date format are quoted for the workbook.
        QTest::newRow("chinese literal") << u"yyyy年mm月dd日"_qs << true << u"yyyy\"年\"mm\"月\"dd\"日\""_qs;
        QTest::newRow("short date and time") << u"[shortdate] [time]"_qs << true
                                             << u"yyyy-mm-dd hh:mm:ss"_qs;
    }
    void display_formats_become_excel_formats()
    {
        QFETCH(QString, display);
        QFETCH(bool, date);
        QFETCH(QString, excel);
        // The second argument says whether the column holds dates, which decides how the display
        // format is read.
        QCOMPARE(excel_number_format(display, date), excel);
    }
};

TUVO_TEST(TestExcelExport);
#include "tst_excel_export.moc"
