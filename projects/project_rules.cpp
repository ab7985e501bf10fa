/*
 * Holds the project window's database-side rules. It computes the next monthly project number and
 * refuses saves whose changed rows point at a project or contract that is no longer stored. It
 * also deletes rows orphaned by removed projects or contracts, and sums a contract's material
 * cost. Number parsing is shared through sequence_in_month. The two missing_* checks share
 * first_missing, which walks the changed rows and asks a per-call lambda for a refusal, backed by
 * exists and typed_here. Every query runs on the caller's Transaction, so it belongs to whatever
 * unit of work the caller opened.
 */
#include "project_rules.h"

#include "dw/host_format.h"
#include "dw/list_store.h"
#include "transaction.h"

namespace {

// The sequence number a project number carries in `month`, or -1 when it carries none.
int sequence_in_month(const QString &number, const QString &month)
{
    // With month M: " M07 " trims to sequence 7, "M" gives 0, "M1a" gives -1, and any number not
    // starting with M gives -1.
    const QString n = number.trimmed();
    if (!n.startsWith(month))
        return -1;
    const QString rest = n.mid(month.size());
    if (rest.isEmpty())
        return 0;
    for (const QChar c : rest)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    bool ok = false;
    // toInt can still fail on a digit run too long for int, and that counts as no sequence.
    const int seq = rest.toInt(&ok);
    return ok ? seq : -1;
}

// Tables whose rows hang on a contract by project number and contract number, in the
// order the clean-up visits them.
const char *const contract_tables[] = {"ystz", "yftz", "gccb", "gcfb", "lsz"};

} // namespace

QString next_project_number(const QDate &today, const QStringList &numbers, bool list_was_empty)
{
    const QString month = today.toString(QStringLiteral("yyyyMM"));
    int highest = -1;
    for (const QString &n : numbers)
        highest = qMax(highest, sequence_in_month(n, month));
    // With an empty list and no number of the month, the result is the bare month. For numbers M
    // and M07 the highest is 7, giving M08. With only M the highest is 0, giving M01.
    if (list_was_empty && highest < 0)
        return month;
    // qMax(highest, 0) makes a month with no numbers start at 01 once the list was not empty.
    // Width 2 pads but never truncates, so 99 is followed by 100.
    return month + QStringLiteral("%1").arg(qMax(highest, 0) + 1, 2, 10, QLatin1Char('0'));
}

QStringList saved_project_numbers(Transaction &t)
{
    QVector<QVariantList> rows;
    QStringList out;
    if (t.exec(QStringLiteral("SELECT xmbh FROM xmxx WHERE xmbh IS NOT NULL"), {}, &rows))
        for (const QVariantList &r : rows)
            out << r.value(0).toString();
    return out;
}

QString confirmed_project_number(Transaction &t, const QString &number, const QDate &today,
                                 const QStringList &in_list)
{
    QVariantList n;
    // A failed count returns the number unchanged, which leaves the insert to report the
    // database's error.
    if (!t.select_into(QStringLiteral("SELECT count(*) FROM xmxx WHERE xmbh = ?"), {number}, n)
        || n.value(0).toLongLong() == 0)
        return number;
    if (sequence_in_month(number, today.toString(QStringLiteral("yyyyMM"))) < 0)
        return number;
    // list_was_empty is false here, so the result always carries a sequence; saved and listed
    // numbers are merged so neither source's number is handed out again.
    return next_project_number(today, saved_project_numbers(t) + in_list, false);
}

namespace {

// Changed rows of the primary buffer with their parent keys, NULL keys left out: such a row
// hangs on nothing.
template <typename Missing>
QString first_missing(const ListStore *rows, const QStringList &keys, Missing missing)
{
    // Rows are 1-based, and column 0 gives the row-level status. Only rows that are neither
    // NotModified nor New are checked, and the first non-empty refusal ends the walk.
    for (int r = 1; r <= rows->row_count(); ++r) {
        const ItemStatus st = rows->get_item_status(r, 0);
        if (st == ItemStatus::NotModified || st == ItemStatus::New)
            continue;
        QVariantList values;
        for (const QString &k : keys)
            values << rows->get_item(r, k);
        bool null = false;
        for (const QVariant &v : values)
            null = null || v.isNull();
        if (null)
            continue;
        const QString refusal = missing(values);
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

// `unsaved` holds a row not saved yet whose `keys` read `values`.
bool typed_here(const ListStore *unsaved, const QStringList &keys, const QVariantList &values)
{
    if (!unsaved)
        return false;
    for (int r = 1; r <= unsaved->row_count(); ++r) {
        const ItemStatus st = unsaved->get_item_status(r, 0);
        // Only never-saved rows count here; a parent already stored is found by the database query
        // instead.
        if (st != ItemStatus::New && st != ItemStatus::NewModified)
            continue;
        bool same = true;
        for (int k = 0; k < keys.size() && same; ++k)
            same = unsaved->get_item(r, keys.at(k)).toString() == values.at(k).toString();
        if (same)
            return true;
    }
    return false;
}

bool exists(Transaction &t, const QString &sql, const QVariantList &binds)
{
    QVariantList n;
    // A failed look-up counts as present: the save itself then says what the database says.
    return !t.select_into(sql, binds, n) || n.value(0).toLongLong() > 0;
}

} // namespace

QString missing_project(Transaction &t, const ListStore *rows, const ListStore *unsaved)
{
    return first_missing(rows, {QStringLiteral("xmbh")}, [&t, unsaved](const QVariantList &v) {
        if (exists(t, QStringLiteral("SELECT count(*) FROM xmxx WHERE xmbh = ?"), v)
            || typed_here(unsaved, {QStringLiteral("xmbh")}, v))
            return QString();
        return QStringLiteral("项目“%1”已不存在（可能已在别处删除），不能保存。").arg(v.at(0).toString());
    });
}

QString missing_contract(Transaction &t, const ListStore *rows, const QString &xybh_column,
                         const ListStore *unsaved)
{
    // The unsaved contract list is always searched by its own xybh column, while the checked rows
    // use xybh_column.
    return first_missing(rows, {QStringLiteral("xmbh"), xybh_column}, [&t, unsaved](const QVariantList &v) {
        if (exists(t, QStringLiteral("SELECT count(*) FROM xyxx WHERE xmbh = ? AND xybh = ?"), v)
            || typed_here(unsaved, {QStringLiteral("xmbh"), QStringLiteral("xybh")}, v))
            return QString();
        return QStringLiteral("项目“%1”的协议“%2”已不存在（可能已在别处删除），不能保存。")
            .arg(v.at(0).toString(), v.at(1).toString());
    });
}

bool delete_orphans_of_projects(Transaction &t)
{
    // Contracts and budget items go first, so the contract pass that follows also removes rows
    // whose contract vanished with its project.
    for (const char *table : {"xyxx", "ysxx"}) {
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE xmbh IS NOT NULL AND NOT EXISTS "
                                           "(SELECT 1 FROM xmxx WHERE xmxx.xmbh = %1.xmbh)")
                                .arg(QLatin1String(table));
        if (!t.exec(sql))
            return false;
    }
    return delete_orphans_of_contracts(t);
}

bool delete_orphans_of_contracts(Transaction &t)
{
    for (const char *table : contract_tables) {
        const QString sql =
            QStringLiteral("DELETE FROM %1 WHERE xmbh IS NOT NULL AND xybh IS NOT NULL AND NOT EXISTS "
                           "(SELECT 1 FROM xyxx WHERE xyxx.xmbh = %1.xmbh AND xyxx.xybh = %1.xybh)")
                .arg(QLatin1String(table));
        if (!t.exec(sql))
            return false;
    }
    return true;
}

double material_cost(Transaction &t, const QString &xmbh, const QString &xybh)
{
    QVariantList row;
    if (!t.select_into(QStringLiteral("SELECT sum(dev_count * dev_dj) FROM xmwl "
                                      "WHERE xmwl.xmbh = ? AND xmwl.xybh = ?"),
                       {xmbh, xybh}, row))
        return 0;
    // A failed query gives 0, and so does a NULL sum, which means no issue rows; otherwise the sum
    // is rounded half up to two decimals.
    return row.value(0).isNull() ? 0 : round_half_up(row.value(0).toDouble(), 2);
}

QString material_cost_text(double cost)
{
    // Format 'g' with 15 significant digits prints 12.5 as 12.5 and 100 as 100, with no trailing
    // zeros.
    return QStringLiteral("物料成本是 ") + QString::number(cost, 'g', 15)
           + QStringLiteral(" 元。其它成本如下：");
}

QString material_cost_text_none()
{
    return QStringLiteral("物料成本是0元。其它成本如下：");
}
