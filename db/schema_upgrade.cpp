#include "schema_upgrade.h"

#include "tables.h"
#include "transaction.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// One index as a table definition asks for it: "CREATE [UNIQUE] INDEX name ON table (columns)".
struct IndexDef {
    QString sql;
    QString name;
    QString table;
    QString columns;
    bool unique = false;
};

IndexDef parse_index(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(sql);
    IndexDef d;
    d.sql = sql;
    d.unique = !m.captured(1).isEmpty();
    d.name = m.captured(2);
    d.table = m.captured(3);
    d.columns = m.captured(4);
    return d;
}

// The same index whatever the blanks and the letter case of its statement.
QString comparable(const QString &sql) { return sql.simplified().toLower(); }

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

// True when rows of the table already repeat the index's columns: a unique index over them
// cannot be built, and the rows are the user's to mend, not the upgrade's to drop.
bool repeats(Transaction &t, const IndexDef &index, bool *failed)
{
    QStringList not_null;
    for (const QString &c : index.columns.split(QLatin1Char(',')))
        not_null << c.trimmed() + QStringLiteral(" IS NOT NULL");
    QVariantList row;
    *failed = !t.select_into(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 GROUP BY %3 "
                                            "HAVING count(*) > 1)")
                                 .arg(index.table, not_null.join(QStringLiteral(" AND ")), index.columns),
                             {}, row);
    return !*failed && row.value(0).toLongLong() > 0;
}

} // namespace

bool project_numbers_unique(Transaction &t)
{
    QVariantList row;
    return t.select_into(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                        "AND tbl_name = 'xmxx' AND name = 'xmxx_xmbh' "
                                        "AND sql LIKE 'CREATE UNIQUE INDEX%'"),
                         {}, row)
           && row.value(0).toLongLong() > 0;
}

bool upgrade_schema(Transaction &t, QString *why)
{
    auto failed = [&t, why] {
        if (why)
            *why = t.SQLErrText;
        return false;
    };
    QHash<QString, QString> tables, indexes;
    if (!read_schema(t, tables, indexes))
        return failed();

    // Gathered first, so that a file that lacks nothing is not written at all.
    QStringList statements;
    for (const TableDef &def : all_tables()) {
        if (!tables.contains(def.name.toLower())) {
            statements << def.create_sql() << def.indexes;
            continue;
        }
        for (const QString &sql : def.indexes) {
            const IndexDef index = parse_index(sql);
            const QString existing = indexes.value(index.name.toLower());
            if (!existing.isEmpty() && comparable(existing) == comparable(sql))
                continue;
            if (index.unique) {
                bool error = false;
                const bool twice = repeats(t, index, &error);
                if (error)
                    return failed();
                if (twice)
                    continue;
            }
            if (!existing.isEmpty())
                statements << QStringLiteral("DROP INDEX ") + index.name;
            statements << sql;
        }
    }
    if (statements.isEmpty())
        return true;

    UnitOfWork work(t);
    bool ok = work.started();
    for (const QString &sql : statements) {
        if (!ok)
            break;
        ok = t.exec(sql);
    }
    if (!ok)
        work.fail();
    if (work.finish() && ok)
        return true;
    return failed();
}
