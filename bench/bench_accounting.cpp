// Project accounting against bare baselines over the same SQLite files, in one run.
// Prints "name: value" lines; each ratio is the program's time / the baseline's (lower is
// better):
// - the statistics of both modes over 1,000,000 journal lines (2,000 projects × 5
//   contracts) through their lists, against the bare grouped SELECT read by QSqlQuery;
// - the journal detail of 100,000 lines written to .xlsx by the workbook export, against a
//   bare libxlsxwriter loop writing the same cells.

#include "accounting_windows.h"
#include "bench_turns.h"
#include "dw/list_store.h"
#include "new_database.h"
#include "transaction.h"
#include "workbook_export.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <xlsxwriter.h>

namespace {

constexpr int projects = 2000;
constexpr int contracts_per_project = 5;
constexpr int lines_per_contract = 100;
constexpr int detail_lines = 100000;
constexpr int repeats = 7;

// Runs the statements in order inside one UnitOfWork and returns false at the first one that
// fails, so the statements after it are never run.
bool run_all(Transaction &t, const QStringList &statements)
{
    UnitOfWork work(t);
    for (const QString &sql : statements)
        if (!t.exec(sql)) {
            // Prints the failing SQL and then the connection's error text, each on its own line.
            std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(t.SQLErrText));
            return false;
        }
    return true;
}

// Journal lines spread over 2020–2026, with income on even and expenditure on odd lines.
QString line_select(const QString &count, const QString &project, const QString &contract)
{
    // A recursive CTE counts i from 0 to count−1 and inserts one lsz row per i. project and
    // contract are SQL expressions over i that arg splices in as they are, so a fixed value must
    // bring its own quotes, as "'BIG'" does. The date wraps every 2,500 days: i=2500 falls on
    // 2020-01-01 again. i=4 gives sr 4.25 and zc 0; i=7 gives sr 0 and zc 7.5.
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
               "INSERT INTO lsz (zy, rq, sr, zc, bz, xmbh, xybh, lx) "
               "SELECT '流水' || i, date('2020-01-01', '+' || (i % 2500) || ' days'), "
               "CASE WHEN i % 2 = 0 THEN (i % 1000) + 0.25 ELSE 0 END, "
               "CASE WHEN i % 2 = 1 THEN (i % 700) + 0.5 ELSE 0 END, NULL, %2, %3, '现金' FROM n")
        .arg(count, project, contract);
}

bool fill_statistics(Transaction &t)
{
    // Each block of 100 consecutive lines is one contract, and each 5 blocks are one project. For
    // i=1234 the block is 12, so the project is 'P' with 12/5 = 2 padded to five digits and the
    // contract is 'C' || 12%5, that is C2.
    const QString p = QStringLiteral("'P' || printf('%05d', (i / %1) / %2)")
                          .arg(lines_per_contract).arg(contracts_per_project);
    const QString c = QStringLiteral("'C' || ((i / %1) % %2)").arg(lines_per_contract).arg(contracts_per_project);
    // Inserts 2,000 projects, then 10,000 contracts (contract i belongs to project i/5 and is
    // numbered i%5), then 2,000 × 5 × 100 lines. The lines use exactly those project and contract
    // pairs.
    return run_all(t, {
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
                       "INSERT INTO xmxx (xmbh, xmmc) SELECT 'P' || printf('%05d', i), '项目' || i FROM n")
            .arg(projects),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
                       "INSERT INTO xyxx (xmbh, xybh, xymc, xyqs, xyzz) SELECT 'P' || printf('%05d', i / %2), "
                       "'C' || (i % %2), '协议' || i, '2020-01-01', '2027-12-31' FROM n")
            .arg(projects * contracts_per_project).arg(contracts_per_project),
        line_select(QString::number(projects * contracts_per_project * lines_per_contract), p, c),
    });
}

bool fill_detail(Transaction &t)
{
    // Builds one project with two contracts; line_select spreads the 100,000 lines over C0 and C1
    // by i % 2.
    return run_all(t, {
        QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('BIG', '大项目')"),
        QStringLiteral("INSERT INTO xyxx (xmbh, xybh, xymc) VALUES ('BIG', 'C0', '总包'), ('BIG', 'C1', '分包')"),
        line_select(QString::number(detail_lines), QStringLiteral("'BIG'"), QStringLiteral("'C' || (i % 2)")),
    });
}

// Creates the schema in a file inside the temporary directory and returns an empty path on
// failure, which main treats as fatal.
QString new_file(const QTemporaryDir &dir, const char *name)
{
    const QString path = dir.filePath(QLatin1String(name));
    QString error;
    if (!create_database(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return {};
    }
    return path;
}

void bench_statistics(Transaction &t)
{
    // The range reaches well past every generated date (2020-01-01 plus at most 2,499 days), so
    // both sides group all lines.
    const QDate from(1990, 1, 1), to(2050, 12, 31);
    // The same grouping without the program's list: lines per project and contract summed.
    const QString bare = QStringLiteral(
        "SELECT lsz.xmbh, lsz.xybh, sum(lsz.sr), sum(lsz.zc) FROM lsz "
        "WHERE date(lsz.rq) BETWEEN ? AND ? GROUP BY lsz.xmbh, lsz.xybh");
    // Captured by reference, so after the runs it holds the last bare count that is compared with
    // the list's rows.
    int bare_rows = 0;
    auto run_bare = [&] {
        QSqlQuery q(t.db());
        q.setForwardOnly(true);
        q.prepare(bare);
        // Dates are bound as ISO text to compare with date(lsz.rq), which yields text in the same
        // form.
        q.addBindValue(from.toString(Qt::ISODate));
        q.addBindValue(to.toString(Qt::ISODate));
        q.exec();
        bare_rows = 0;
        while (q.next()) {
            // Every column of every row is read, so the baseline pays for fetching values and not
            // only for stepping.
            for (int c = 0; c < 4; ++c)
                (void)q.value(c);
            ++bare_rows;
        }
    };
    // The project statistics run with args ('%', from, to). The contract statistics use the other
    // list object and get a second '%' before the dates.
    for (const bool contract : {false, true}) {
        ListStore s;
        s.set_dataobject(contract ? QStringLiteral("d_tj_lrxy") : QStringLiteral("d_tj_lrxm"));
        s.set_trans_object(&t);
        QVariantList args{QStringLiteral("%")};
        if (contract)
            args << QStringLiteral("%");
        args << from << to;
        int rows = 0;
        auto run_list = [&] {
            // Reading compute_4's text on row 0 puts that computed field inside the timed work as
            // well as the retrieve.
            rows = s.retrieve(args);
            (void)s.display_text(0, QStringLiteral("compute_4"));
        };
        // The bare query is passed as the baseline, so the figure is list time over bare time.
        const double ratio = ratio_in_turns(repeats, run_bare, run_list);
        // Both counts come from the last run of each side; a mismatch is reported but the figure
        // is still printed.
        if (rows != bare_rows)
            std::fprintf(stderr, "statistics: %d rows against %d\n", rows, bare_rows);
        print_figure(contract ? "accounting statistics by contract, 1,000,000 lines vs grouped SELECT"
                              : "accounting statistics by project, 1,000,000 lines vs grouped SELECT",
                     ratio);
    }
}

// The cells the export writes, written straight: header texts, the rows, the totals.
void bare_workbook(ListStore &s, const QString &path)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format *money = workbook_add_format(wb);
    format_set_num_format(money, "###,###,##0.00");
    // Row 0 holds the seven headers and list row r goes to sheet row r, so the totals land in row
    // n+1.
    const char *headers[] = {"协议名称", "日期", "分类", "摘要", "收入", "支出", "备注"};
    for (int c = 0; c < 7; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), headers[c], nullptr);
    const int n = s.row_count();
    for (int r = 1; r <= n; ++r) {
        const lxw_row_t row = lxw_row_t(r);
        // List columns are read by index in the sheet's column order: 9, 3, 10, 2, 4, 5, 6.
        worksheet_write_string(ws, row, 0, s.get_item_string(r, 9).toUtf8().constData(), nullptr);
        const QDate d = s.get_item(r, 3).toDate();
        // Zero-initialised, so hour, minute and second stay 0 and only the date is set.
        lxw_datetime dt{};
        dt.year = d.year();
        dt.month = d.month();
        dt.day = d.day();
        worksheet_write_datetime(ws, row, 1, &dt, date);
        worksheet_write_string(ws, row, 2, s.get_item_string(r, 10).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, row, 3, s.get_item_string(r, 2).toUtf8().constData(), nullptr);
        worksheet_write_number(ws, row, 4, s.get_item_number(r, 4), money);
        worksheet_write_number(ws, row, 5, s.get_item_number(r, 5), money);
        // A null bz leaves column 6 empty instead of writing an empty string.
        if (!s.is_null(r, QStringLiteral("bz")))
            worksheet_write_string(ws, row, 6, s.get_item_string(r, 6).toUtf8().constData(), nullptr);
    }
    const lxw_row_t total = lxw_row_t(n + 1);
    worksheet_write_string(ws, total, 1, "合计", nullptr);
    // The totals are read from row 0 of the list by name, with the sums as numbers and compute_1
    // as its display text.
    worksheet_write_number(ws, total, 4, s.get_item_number(0, QStringLiteral("srzj_1")), money);
    worksheet_write_number(ws, total, 5, s.get_item_number(0, QStringLiteral("zczj_2")), money);
    worksheet_write_string(ws, total, 6, s.display_text(0, QStringLiteral("compute_1")).toUtf8().constData(), nullptr);
    // Closing writes the file and frees the workbook together with the formats it created.
    workbook_close(wb);
}

void bench_export(Transaction &t, const QTemporaryDir &dir)
{
    ListStore s;
    s.set_dataobject(QStringLiteral("d_tj_lsz_xmbh"));
    s.set_trans_object(&t);
    // Retrieved once outside the timing; both the export and the bare loop then read this same
    // store.
    const int rows = s.retrieve({QStringLiteral("BIG"), QDate(1990, 1, 1), QDate(2050, 12, 31)});
    if (rows != detail_lines)
        std::fprintf(stderr, "detail: %d rows\n", rows);
    const QString ours = dir.filePath(QStringLiteral("ours.xlsx"));
    const QString bare = dir.filePath(QStringLiteral("bare.xlsx"));
    auto run_export = [&] {
        // A new exporter is made on every run, with grid borders, merged headers and print header
        // off and the file not opened afterwards.
        n_cst_dw2excel excel;
        excel.of_setgridborder(false, QString(), QString());
        excel.of_mergecolumnheader(false, QString());
        excel.of_setprintheader(0);
        excel.of_openexcelfile(false);
        excel.of_dw2excel(&s, ours);
    };
    print_figure("journal detail export, 100,000 lines vs bare workbook loop",
                 ratio_in_turns(repeats, [&] { bare_workbook(s, bare); }, run_export));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    register_accounting_windows();
    // Both database files and both .xlsx files live in this directory, which is removed when main
    // returns.
    QTemporaryDir dir;
    const QString stats_file = new_file(dir, "statistics.db");
    const QString detail_file = new_file(dir, "detail.db");
    if (stats_file.isEmpty() || detail_file.isEmpty())
        return 1;

    Transaction stats;
    // Each file gets its own Transaction, which is filled, measured and disconnected before the
    // next one connects.
    if (!stats.connect(stats_file) || !fill_statistics(stats))
        return 1;
    bench_statistics(stats);
    stats.disconnect();

    Transaction detail;
    if (!detail.connect(detail_file) || !fill_detail(detail))
        return 1;
    bench_export(detail, dir);
    detail.disconnect();
    return 0;
}
