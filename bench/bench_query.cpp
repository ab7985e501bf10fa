// The company receivables query against the same list without progress, in one run.
// Prints "name: value" lines; the ratio is the program's time / the baseline's (lower is
// better):
// - 查询 of the receivables sheet over 100,000 receivables, which steps the frame's progress
//   bar every 50 rows and resets it at the end, against the same list object and SELECT
//   retrieved by a plain visual list that reports no progress.

#include "app_windows.h"
#include "bench_turns.h"
#include "dw/list_control.h"
#include "globals.h"
#include "new_database.h"
#include "query_list.h"
#include "transaction.h"
#include "w_cx_ys_qy.h"
#include "window_registry.h"

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int receivables = 100000;
constexpr int repeats = 5;

// What is queued runs, as the event loop runs it after the click: the progress steps and
// the reset, and the lists' repaint.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool fill(Transaction &t)
{
    UnitOfWork work(t);
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
        "INSERT INTO xsys (ykdh, gysmc, ysje, ssje, sj) "
        "SELECT 'XS' || printf('%07d', i), '购买单位' || (i % 500), (i % 1000) + 0.5, "
        "CASE WHEN i % 3 = 0 THEN NULL ELSE (i % 700) END, "
        "date('2020-01-01', '+' || (i % 2500) || ' days') FROM n").arg(receivables);
    if (!t.exec(sql)) {
        std::fprintf(stderr, "%s\n", qPrintable(t.SQLErrText));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    register_all_windows();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("query.db"));
    QString error;
    if (!create_database(file, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (!sqlca.connect(file) || !fill(sqlca))
        return 1;
    g_zybh = QStringLiteral("sys");
    open_window(QStringLiteral("w_main"));
    auto *frame = qobject_cast<QMainWindow *>(gw_mdi.data());
    if (!frame)
        return 1;
    auto *sheet = qobject_cast<w_cx_ys_qy *>(open_sheet(QStringLiteral("w_cx_ys_qy"), frame));
    if (!sheet)
        return 1;
    settle();

    // The same list object and SELECT in a plain list of the same size beside it.
    ListControl plain(frame);
    plain.set_dataobject(QStringLiteral("d_cx_wlxs_ys"));
    plain.set_trans_object(&sqlca);
    plain.set_sqlselect(sheet->i_s_select + QStringLiteral("  "));
    plain.setGeometry(sheet->dw_1->geometry());
    plain.show();
    settle();

    int ours = 0, base_rows = 0;
    const double ratio = ratio_in_turns(
        repeats,
        [&] {
            base_rows = plain.retrieve();
            settle();
        },
        [&] {
            sheet->cb_1_clicked();
            settle();
            ours = sheet->dw_1->row_count();
        });
    if (ours != receivables || base_rows != receivables)
        std::fprintf(stderr, "query: %d and %d rows of %d\n", ours, base_rows, receivables);
    print_figure("company receivables query, 100,000 rows with progress vs plain list retrieve", ratio);
    sqlca.disconnect();
    return 0;
}
