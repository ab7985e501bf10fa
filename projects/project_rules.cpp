#include "project_rules.h"

#include "dw/host_format.h"
#include "transaction.h"

namespace {

// The sequence number a project number carries in `month`, or -1 when it carries none.
int sequence_in_month(const QString &number, const QString &month)
{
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
    if (list_was_empty && highest < 0)
        return month;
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

bool delete_orphans_of_projects(Transaction &t)
{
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
    return row.value(0).isNull() ? 0 : round_half_up(row.value(0).toDouble(), 2);
}

QString material_cost_text(double cost)
{
    return QStringLiteral("物料成本是 ") + QString::number(cost, 'g', 15)
           + QStringLiteral(" 元。其它成本如下：");
}

QString material_cost_text_none()
{
    return QStringLiteral("物料成本是0元。其它成本如下：");
}
