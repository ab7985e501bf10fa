#include "schema_upgrade.h"

#include "schema_forms.h"
#include "tables.h"
#include "transaction.h"

#include <QHash>

namespace {

// Repeated values named in a sentence.
constexpr int shown_values = 10;

UpgradeStepHook &step_hook()
{
    static UpgradeStepHook hook;
    return hook;
}

// What the file holds: tables and indexes by lower-case name, with their statements.
bool read_schema(Transaction &t, QHash<QString, QString> &tables, QHash<QString, QString> &indexes)
{
    QVector<QVariantList> rows;
    if (!t.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE type IN ('table', 'index')"),
                {}, &rows))
        return false;
    for (const QVariantList &r : rows) {
        QHash<QString, QString> &into = r.value(0).toString() == QLatin1String("table") ? tables : indexes;
        into.insert(r.value(1).toString().toLower(), r.value(2).toString());
    }
    return true;
}

// The values that rows of the table already repeat in the index's columns (a few, in order):
// a unique index over them cannot be built, and the rows are the user's to mend, not the
// upgrade's to drop.
QStringList repeated(Transaction &t, const IndexDef &index, bool *failed)
{
    QStringList not_null;
    for (const QString &c : index.columns.split(QLatin1Char(',')))
        not_null << c.trimmed() + QStringLiteral(" IS NOT NULL");
    QVector<QVariantList> rows;
    *failed = !t.exec(QStringLiteral("SELECT %3 FROM %1 WHERE %2 GROUP BY %3 HAVING count(*) > 1 ORDER BY %3 LIMIT %4")
                          .arg(index.table, not_null.join(QStringLiteral(" AND ")), index.columns)
                          .arg(shown_values + 1),
                      {}, &rows);
    QStringList values;
    for (const QVariantList &r : rows) {
        QStringList parts;
        for (const QVariant &v : r)
            parts << v.toString();
        values << parts.join(QLatin1Char('/'));
    }
    return values;
}

// What the user reads when the rows keep a unique index from being made.
QString held_back_text(const IndexDef &index, const QStringList &values)
{
    QString shown = values.mid(0, shown_values).join(QStringLiteral("、"));
    if (values.size() > shown_values)
        shown += QStringLiteral("等");
    if (index.name.compare(QLatin1String("xmxx_xmbh"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("项目编号 %1 各被不止一个项目使用，所以本程序不能保证以后的项目编号不重复"
                              "（两台电脑同时添加项目时可能存入同一个编号）。本程序没有删除或改动任何数据；"
                              "请在“项目管理”中改正这些编号，再启动本程序。")
            .arg(shown);
    return QStringLiteral("表 %1 中 %2 的值 %3 各出现不止一次，所以本程序不能建立索引 %4。"
                          "本程序没有删除或改动任何数据；请改正这些值，再启动本程序。")
        .arg(index.table, index.columns, shown, index.name);
}

bool header_value(Transaction &t, const char *pragma, long long &value)
{
    QVariantList row;
    if (!t.select_into(QStringLiteral("PRAGMA ") + QLatin1String(pragma), {}, row))
        return false;
    value = row.value(0).toLongLong();
    return true;
}

// The statements that bring the file forward, in order; empty when it lacks nothing. False
// when the file could not be read or must not be touched, with the reason in `why`.
bool plan(Transaction &t, QStringList &statements, QString &why, QStringList &held_back)
{
    statements.clear();
    held_back.clear();
    long long app = 0, version = 0;
    QHash<QString, QString> tables, indexes;
    if (!header_value(t, "application_id", app) || !header_value(t, "user_version", version)
        || !read_schema(t, tables, indexes)) {
        why = t.SQLErrText;
        return false;
    }
    if ((app != 0 && app != tuvo_application_id) || version > tuvo_schema_version) {
        why = QStringLiteral("数据库文件不是本版本程序的（程序标识 %1，数据库版本 %2），没有改动它。").arg(app).arg(version);
        return false;
    }
    for (const TableDef &def : all_tables()) {
        if (!tables.contains(def.name.toLower())) {
            statements << def.create_sql() << def.indexes;
            continue;
        }
        for (const QString &sql : def.indexes) {
            const IndexDef index = parse_index(sql);
            const QString existing = indexes.value(index.name.toLower());
            if (!existing.isEmpty() && comparable_sql(existing) == comparable_sql(sql))
                continue;
            // An index the program does not know is not the upgrade's to drop.
            if (!existing.isEmpty() && !is_older_index_form(index.name, existing))
                continue;
            if (index.unique) {
                bool error = false;
                const QStringList twice = repeated(t, index, &error);
                if (error) {
                    why = t.SQLErrText;
                    return false;
                }
                // Nothing is made in its place: the file stays as it is there.
                if (!twice.isEmpty()) {
                    held_back << held_back_text(index, twice);
                    continue;
                }
            }
            if (!existing.isEmpty())
                statements << QStringLiteral("DROP INDEX ") + index.name;
            statements << sql;
        }
    }
    if (app != tuvo_application_id || version != tuvo_schema_version)
        statements << QStringLiteral("PRAGMA application_id = %1").arg(tuvo_application_id)
                   << QStringLiteral("PRAGMA user_version = %1").arg(tuvo_schema_version);
    return true;
}

} // namespace

void set_upgrade_step_hook(UpgradeStepHook hook) { step_hook() = std::move(hook); }

bool project_numbers_unique(Transaction &t)
{
    QVariantList row;
    return t.select_into(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                        "AND tbl_name = 'xmxx' AND name = 'xmxx_xmbh' "
                                        "AND sql LIKE 'CREATE UNIQUE INDEX%'"),
                         {}, row)
           && row.value(0).toLongLong() > 0;
}

bool upgrade_schema(Transaction &t, QString *why, QStringList *held_back)
{
    QString reason;
    QStringList statements, held;
    // Planned first without a lock, so that a file that lacks nothing is not written at all.
    bool ok = plan(t, statements, reason, held);
    if (held_back)
        *held_back = held;
    if (ok && statements.isEmpty())
        return true;
    if (ok) {
        UnitOfWork work(t);
        // Planned again under the write lock: another copy may have brought the file forward
        // meanwhile.
        ok = work.started() && plan(t, statements, reason, held);
        if (held_back)
            *held_back = held;
        for (int i = 0; ok && i < statements.size(); ++i) {
            ok = t.exec(statements.at(i));
            if (ok && step_hook())
                step_hook()(i + 1, int(statements.size()));
        }
        if (!ok) {
            if (reason.isEmpty())
                reason = t.SQLErrText;
            work.fail();
        }
        if (!work.finish() && ok) {
            ok = false;
            reason = t.SQLErrText;
        }
    }
    if (!ok && why)
        *why = reason;
    return ok;
}
