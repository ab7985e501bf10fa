// The stock list and the stock-operation query over 100 000 rows each, retrieved through
// their sheets' 查询 (the filter bar, the log query's fields) against a bare loop over the
// same SELECT with the same values, in one run. Prints "name: value"; ratios are sheet
// time / loop time (lower is better).

#include "globals.h"
#include "inventory_controls.h"
#include "inventory_windows.h"
#include "new_database.h"
#include "stock_filter_bar.h"
#include "transaction.h"
#include "w_sbss_kctj.h"
#include "w_sbss_ywczcx.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// 1,000 materials × 100 warehouses gives 100,000 bp_dev_store rows, the same number as log_rows.
constexpr int materials = 1000;
constexpr int warehouses = 100;
constexpr int log_rows = 100000;
constexpr int repeats = 5;

void print(const char *name, double value) { std::printf("%s: %.3f\n", name, value); }

// Returns the fastest run in milliseconds out of repeats. compare runs all bare repeats first and
// then all sheet repeats, not alternating them.
double best_ms(const std::function<void()> &run)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Every insert runs in one UnitOfWork through a single QSqlQuery that is prepared again for each
// table. Any failed exec returns false before finish is reached.
bool fill(Transaction &t)
{
    UnitOfWork work(t);
    QSqlQuery q(t.db());
    q.prepare(QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name, dev_unit) VALUES (?, ?, '吨')"));
    for (int m = 1; m <= materials; ++m) {
        q.bindValue(0, m);
        q.bindValue(1, QStringLiteral("物料%1").arg(m));
        if (!q.exec())
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO bp_store_info VALUES (?, ?)"));
    for (int w = 1; w <= warehouses; ++w) {
        q.bindValue(0, QString::number(w));
        q.bindValue(1, QStringLiteral("仓库%1").arg(w));
        if (!q.exec())
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_state, dev_count, dev_dj) "
                             "VALUES (?, ?, '良好', ?, ?)"));
    for (int m = 1; m <= materials; ++m)
        for (int w = 1; w <= warehouses; ++w) {
            q.bindValue(0, m);
            q.bindValue(1, QString::number(w));
            // For m=1 and w=1 the count is (7+1)%500 = 8 and the price is (31+1)%10000/100 = 0.32.
            q.bindValue(2, (m * 7 + w) % 500);
            q.bindValue(3, double((m * 31 + w) % 10000) / 100.0);
            if (!q.exec())
                return false;
        }
    static const char *kinds[] = {"入库", "出库", "返库", "调拨", "出库采购入库", "销售出库"};
    q.prepare(QStringLiteral("INSERT INTO bp_dev_opration_log (seq_id, store_id, store_place, dev_state, dev_count, "
                             "opration_type, opration_time, opration_name, dev_dj) VALUES (?, ?, '', '良好', ?, ?, ?, ?, ?)"));
    const QDate base(2026, 1, 1);
    for (int i = 0; i < log_rows; ++i) {
        // Log row i cycles through material 1+i%1000, warehouse 1+i%100, kind i%6 and day i%365
        // counted from 2026-01-01.
        q.bindValue(0, 1 + i % materials);
        q.bindValue(1, QString::number(1 + i % warehouses));
        q.bindValue(2, 1 + i % 90);
        q.bindValue(3, QString::fromUtf8(kinds[i % 6]));
        q.bindValue(4, base.addDays(i % 365).toString(Qt::ISODate));
        q.bindValue(5, QStringLiteral("经手人%1").arg(i % 20));
        q.bindValue(6, double(i % 5000) / 100.0);
        if (!q.exec())
            return false;
    }
    return work.finish();
}

// A list's SELECT with each :name replaced by ? and the values in order of appearance.
QString positional(const QString &select, const QStringList &names, const QVariantList &values,
                   QVariantList &binds)
{
    // Each :name found in names becomes ?, and that name's value is appended to binds, so a name
    // used twice is bound twice. ":x AND :y AND :x" with names [x, y] and values [1, 2] becomes "?
    // AND ? AND ?" with binds [1, 2, 1]. A name not in names stays in the text unchanged.
    static const QRegularExpression arg(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QString out;
    int at = 0;
    for (auto it = arg.globalMatch(select); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int i = names.indexOf(m.captured(1));
        if (i < 0)
            continue;
        out += select.mid(at, m.capturedStart() - at) + QLatin1Char('?');
        at = m.capturedEnd();
        const QVariant &v = values.at(i);
        // QDate values are bound as ISO text, the form fill stores dates in.
        binds << (v.typeId() == QMetaType::QDate ? QVariant(v.toDate().toString(Qt::ISODate)) : v);
    }
    return out + select.mid(at);
}

// The bare loop: every row's columns read into memory.
int bare(Transaction &t, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(t.db());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    q.exec();
    // The column count is taken from the record, so any SELECT works, and every value is copied
    // into rows and held in memory.
    const int cols = q.record().count();
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row.append(q.value(c));
        rows.append(row);
    }
    return rows.size();
}

// The argument names are taken in the list definition's order, so args must be given in that same
// order.
void compare(const char *name, ListControl *list, const std::function<int()> &query,
             const QVariantList &args)
{
    QStringList names;
    for (const auto &a : list->store()->definition().arguments)
        names << a.name;
    QVariantList binds;
    const QString sql = positional(list->get_sqlselect(), names, args, binds);
    int raw_rows = 0, list_rows = 0;
    // The baseline uses the global sqlca, the same connection the windows opened and retrieved
    // through.
    const double raw = best_ms([&] { raw_rows = bare(sqlca, sql, binds); });
    const double sheet = best_ms([&] { list_rows = query(); });
    if (raw_rows != list_rows)
        std::fprintf(stderr, "%s: %d rows listed against %d\n", name, list_rows, raw_rows);
    const QByteArray n(name);
    print((n + "_100k_raw_ms").constData(), raw);
    print((n + "_100k_sheet_ms").constData(), sheet);
    print((n + "_ratio").constData(), sheet / raw);
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, so the windows open without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    register_inventory_windows();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tuvo.db"));
    QString error;
    if (!create_database(path, &error) || !sqlca.connect(path) || !fill(sqlca)) {
        std::fprintf(stderr, "cannot set up the benchmark database: %s %s\n", qPrintable(error),
                     qPrintable(sqlca.SQLErrText));
        return 1;
    }

    w_sbss_kctj stock;
    stock.open();
    // The filter bar's current patterns are the arguments, and its query returns the number of
    // rows listed.
    compare("stock_list", stock.dw_1, [&] { return stock.bar->query(); }, stock.bar->patterns());

    w_sbss_ywczcx log;
    log.open();
    QVariantList args;
    // Fills args from the log window's query fields, in the order its list expects.
    log.arguments(args);
    compare("log_query", log.dw_1, [&] {
        // The click runs the window's query; the row count is read from the list afterwards.
        log.cb_6_clicked();
        return log.dw_1->row_count();
    }, args);
    sqlca.disconnect();
    return 0;
}
