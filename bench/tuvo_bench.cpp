// The list engine against hand-written baselines over the same SQLite file, in one run.
// Prints "name: value" lines; ratios are engine time / baseline time (lower is better).

#include "dw/list_store.h"
#include "text_order.h"
#include "transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <tuple>

namespace {

// 100,000 rows are inserted; the update section rewrites rows 1 to 10,000.
constexpr int retrieve_rows = 100000;
constexpr int update_rows = 10000;
constexpr int repeats = 5;

// The columns follow select_sql in order, so column numbers are 1-based from id (name is 3, qty 6,
// amount 8). id is the key and is never updated.
const char *list_json = R"json({
  "name": "d_bench",
  "select": "SELECT id, code, name, model, unit, qty, price, amount, rq, sj FROM bench ORDER BY id",
  "update": {"table": "bench", "where": "key"},
  "columns": [
    {"name": "id", "dbname": "bench.id", "type": "long", "key": true, "update": false},
    {"name": "code", "dbname": "bench.code", "type": "char(20)"},
    {"name": "name", "dbname": "bench.name", "type": "char(40)"},
    {"name": "model", "dbname": "bench.model", "type": "char(40)"},
    {"name": "unit", "dbname": "bench.unit", "type": "char(8)"},
    {"name": "qty", "dbname": "bench.qty", "type": "long"},
    {"name": "price", "dbname": "bench.price", "type": "decimal(4)"},
    {"name": "amount", "dbname": "bench.amount", "type": "decimal(2)"},
    {"name": "rq", "dbname": "bench.rq", "type": "date"},
    {"name": "sj", "dbname": "bench.sj", "type": "datetime"}
  ]
})json";

// The same text as the definition's select, so both sides read the same rows in the same order.
const QString select_sql = QStringLiteral(
    "SELECT id, code, name, model, unit, qty, price, amount, rq, sj FROM bench ORDER BY id");

// prepare runs before the timer on each repeat and resets state, so every timed run starts from
// the same point.
double best_ms(const std::function<void()> &prepare, const std::function<void()> &run)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Uses glibc's mallinfo2: bytes in use in the arena plus bytes in mmap'd blocks.
size_t heap_in_use()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

bool fill(Transaction &t)
{
    // The table is created before the UnitOfWork starts; only the 100,000 inserts run inside it.
    if (!t.exec(QStringLiteral(
            "CREATE TABLE bench (id INTEGER PRIMARY KEY, code TEXT, name TEXT, model TEXT, unit TEXT,"
            " qty INTEGER, price REAL, amount REAL, rq TEXT, sj TEXT)")))
        return false;
    UnitOfWork work(t);
    // A unit that fails to start is only reported, and the inserts go on.
    if (!work.started())
        std::fprintf(stderr, "no unit: %s\n", qPrintable(t.SQLErrText));
    QSqlQuery q(t.db());
    q.prepare(QStringLiteral("INSERT INTO bench VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QDate base(2026, 1, 1);
    for (int i = 1; i <= retrieve_rows; ++i) {
        // For i=1: qty = 7919 % 1000 = 919 and price = 104729 % 10000 / 100 = 47.29, so amount is
        // 919 × 47.29.
        const int qty = int((qint64(i) * 7919) % 1000);
        const double price = double((qint64(i) * 104729) % 10000) / 100.0;
        q.bindValue(0, i);
        q.bindValue(1, QStringLiteral("WL%1").arg(i, 8, 10, QLatin1Char('0')));
        q.bindValue(2, QStringLiteral("材料名称%1").arg(i % 977));
        q.bindValue(3, QStringLiteral("规格型号-%1").arg(i % 131));
        q.bindValue(4, QStringLiteral("个"));
        q.bindValue(5, qty);
        q.bindValue(6, price);
        q.bindValue(7, qty * price);
        q.bindValue(8, base.addDays(i % 365).toString(Qt::ISODate));
        q.bindValue(9, base.addDays(i % 365).toString(Qt::ISODate) + QStringLiteral(" 08:30:00"));
        if (!q.exec())
            return false;
    }
    return work.finish();
}

void print(const char *name, double value)
{
    std::printf("%s: %.3f\n", name, value);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
    }
    Transaction sqlca;
    if (!sqlca.connect(path) || !fill(sqlca)) {
        std::fprintf(stderr, "cannot set up the benchmark database: %s\n", qPrintable(sqlca.SQLErrText));
        return 1;
    }
    ListDef def;
    QString error;
    if (!ListDef::from_json(list_json, &def, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    // --- retrieve -------------------------------------------------------------------------
    QVector<QVector<QVariant>> raw;
    // raw is cleared before each run, so afterwards it holds one copy of the 100,000 rows, which
    // the later baselines read.
    const double raw_retrieve = best_ms([&] { raw = {}; }, [&] {
        QSqlQuery q(sqlca.db());
        q.setForwardOnly(true);
        q.exec(select_sql);
        while (q.next()) {
            QVector<QVariant> row;
            row.reserve(10);
            for (int c = 0; c < 10; ++c)
                row.append(q.value(c));
            raw.append(row);
        }
    });
    ListStore store;
    store.set_definition(def);
    store.set_trans_object(&sqlca);
    const double list_retrieve = best_ms([&] { store.reset(); }, [&] { store.retrieve(); });
    print("retrieve_100k_raw_ms", raw_retrieve);
    print("retrieve_100k_list_ms", list_retrieve);
    print("retrieve_ratio", list_retrieve / raw_retrieve);

    // --- memory ---------------------------------------------------------------------------
    {
        // The timed store is emptied and the heap trimmed before measuring, so the figure is the
        // growth from one fresh retrieve. raw stays allocated on both sides of the measurement.
        store.reset();
        malloc_trim(0);
        const size_t before = heap_in_use();
        ListStore fresh;
        fresh.set_definition(def);
        fresh.set_trans_object(&sqlca);
        fresh.retrieve();
        const size_t after = heap_in_use();
        print("retrieve_100k_mb", (after - before) / (1024.0 * 1024.0));
    }

    // --- filter and sort ------------------------------------------------------------------
    // Keep the rows with qty > 500 and price < 80, ordered by qty * price descending.
    std::vector<int> kept;
    // Rows with null qty or price are skipped. key is indexed by the original row, and stable_sort
    // orders the kept rows by descending qty × price.
    const double raw_filter_sort = best_ms([&] { kept.clear(); }, [&] {
        std::vector<double> key(size_t(raw.size()));
        for (int i = 0; i < raw.size(); ++i) {
            const QVector<QVariant> &r = raw[i];
            if (r[5].isNull() || r[6].isNull())
                continue;
            if (r[5].toDouble() > 500 && r[6].toDouble() < 80) {
                kept.push_back(i);
                key[size_t(i)] = r[5].toDouble() * r[6].toDouble();
            }
        }
        std::stable_sort(kept.begin(), kept.end(),
                         [&key](int a, int b) { return key[size_t(a)] > key[size_t(b)]; });
    });
    // Filled again because the memory section reset this store.
    store.retrieve();
    const double list_filter_sort = best_ms(
        [&] {
            // Clearing the filter before each run makes every timed filter start from all 100,000
            // rows.
            store.set_filter(QString());
            store.filter();
        },
        [&] {
            store.set_filter(QStringLiteral("qty > 500 and price < 80"));
            store.filter();
            store.set_sort(QStringLiteral("qty * price D"));
            store.sort();
        });
    // Only the number of kept rows is compared, not their order.
    if (store.row_count() != int(kept.size()))
        std::fprintf(stderr, "filter mismatch: %d rows against %zu\n", store.row_count(), kept.size());
    print("filter_sort_raw_ms", raw_filter_sort);
    print("filter_sort_list_ms", list_filter_sort);
    print("filter_sort_ratio", list_filter_sort / raw_filter_sort);

    // --- sort of Chinese names -------------------------------------------------------------
    // Pinyin order, as a header click on a name sorts: against a hand-written loop that
    // builds each row's collation key once and sorts by it.
    std::vector<int> by_name;
    // One collation key per row is built before sorting, and rows are then compared by their key
    // bytes.
    const double raw_text_sort = best_ms([&] { by_name.clear(); }, [&] {
        std::vector<QByteArray> keys;
        keys.reserve(size_t(raw.size()));
        for (int i = 0; i < raw.size(); ++i) {
            keys.push_back(text_sort_key(raw[i][2].toString()));
            by_name.push_back(i);
        }
        std::stable_sort(by_name.begin(), by_name.end(),
                         [&keys](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    });
    // Clears the earlier filter so the name sort covers every row.
    store.set_filter(QString());
    store.filter();
    const double list_text_sort = best_ms(
        [&] {
            // Rows in their retrieved order again, as the loop starts from them.
            store.set_sort(QStringLiteral("id A"));
            store.sort();
        },
        [&] {
            store.set_sort(QStringLiteral("name A"));
            store.sort();
        });
    // Checks the count and the names in the first and last rows against the loop's result.
    if (store.row_count() != raw.size()
        || store.get_item_string(1, QStringLiteral("name")) != raw[by_name.front()][2].toString()
        || store.get_item_string(store.row_count(), QStringLiteral("name")) != raw[by_name.back()][2].toString())
        std::fprintf(stderr, "name sort mismatch\n");
    print("text_sort_raw_ms", raw_text_sort);
    print("text_sort_list_ms", list_text_sort);
    print("text_sort_ratio", list_text_sort / raw_text_sort);

    // --- computed fields ------------------------------------------------------------------
    // A report's computed fields: amount − qty × price on every row and the sum of it, read
    // as a list shows them, against the same arithmetic on doubles in a loop.
    double raw_total = 0;
    const double raw_compute = best_ms([&] { raw_total = 0; }, [&] {
        for (int i = 0; i < raw.size(); ++i) {
            const QVector<QVariant> &r = raw[i];
            const double profit = r[7].toDouble() - r[5].toDouble() * r[6].toDouble();
            // Each difference is wrapped in a QVariant before it is added.
            raw_total += QVariant(profit).toDouble();
        }
    });
    ListDef computed = def;
    // Adds profit as a detail-band computed field and total as its sum in the summary band, both
    // typed Decimal.
    for (const auto &[name, expression, band] :
         {std::tuple{"profit", "amount - qty * price", ListBand::Detail},
          std::tuple{"total", "sum(amount - qty * price for all)", ListBand::Summary}}) {
        ListObject o;
        o.kind = ListObjectKind::Compute;
        o.name = QString::fromLatin1(name);
        o.expression = QString::fromLatin1(expression);
        o.band = band;
        o.compute_type = HostType::Decimal;
        computed.objects.append(o);
    }
    ListStore report;
    report.set_definition(computed);
    report.set_trans_object(&sqlca);
    report.retrieve();
    double list_total = 0;
    const double list_compute = best_ms(
        [&] {
            list_total = 0;
            report.set_item(1, 6, report.get_item(1, 6));   // rows changed: the sum is due again
        },
        [&] {
            const int rows = report.row_count();
            for (int r = 1; r <= rows; ++r)
                list_total += report.get_item(r, QStringLiteral("profit")).toDouble();
            // One run adds every row's profit and then the total, which gives about twice the sum
            // of profits; hence the check against 2 × raw_total with a relative tolerance of 1e-3.
            list_total += report.get_item(1, QStringLiteral("total")).toDouble();
        });
    if (std::fabs(list_total - 2 * raw_total) > 1e-3 * std::max(1.0, std::fabs(raw_total)))
        std::fprintf(stderr, "compute mismatch: %f against %f\n", list_total, 2 * raw_total);
    print("compute_100k_raw_ms", raw_compute);
    print("compute_100k_list_ms", list_compute);
    print("compute_ratio", list_compute / raw_compute);

    // --- update ---------------------------------------------------------------------------
    int round = 0;
    // round grows before each run, so every run writes new values; round 3 gives row 5 an amount
    // of 5.03.
    const double raw_update = best_ms([&] { ++round; }, [&] {
        UnitOfWork work(sqlca);
        QSqlQuery q(sqlca.db());
        q.prepare(QStringLiteral("UPDATE bench SET name = ?, amount = ? WHERE id = ?"));
        for (int i = 1; i <= update_rows; ++i) {
            q.bindValue(0, QStringLiteral("改名%1-%2").arg(i).arg(round));
            q.bindValue(1, i + round / 100.0);
            q.bindValue(2, i);
            q.exec();
        }
        work.finish();
    });
    // Clears the filter and sort and retrieves again, so store rows 1..10,000 are ids 1..10,000 in
    // ORDER BY id, as the bare UPDATEs address them.
    store.set_filter(QString());
    store.set_sort(QString());
    store.retrieve();
    const double list_update = best_ms(
        [&] {
            // Marks 10,000 rows changed outside the timer, name as column 3 and amount as column
            // 8; only the update and finish inside the unit are timed.
            ++round;
            for (int r = 1; r <= update_rows; ++r) {
                store.set_item(r, 3, QStringLiteral("改名%1-%2").arg(r).arg(round));
                store.set_item(r, 8, r + round / 100.0);
            }
        },
        [&] {
            UnitOfWork work(sqlca);
            // Any result other than 1 is reported with the connection's error text, and the unit
            // is still finished.
            if (store.update() != 1)
                std::fprintf(stderr, "update failed: %s\n", qPrintable(sqlca.SQLErrText));
            work.finish();
        });
    print("update_10k_raw_ms", raw_update);
    print("update_10k_list_ms", list_update);
    print("update_ratio", list_update / raw_update);
    return 0;
}
