/*
 * Gives the upgrade its picture of earlier files: the tables each build step added, the one
 * earlier index form it may replace, and the parsing and normalising of CREATE INDEX statements it
 * compares against the file's own.
 */
#include "schema_forms.h"

#include <QRegularExpression>

const QVector<QStringList> &table_steps()
{
    static const QVector<QStringList> steps{
        // accounts and menu rights
        {QStringLiteral("xt_zymd"), QStringLiteral("user_menu")},
        // the project window and the materials master
        {QStringLiteral("xmxx"), QStringLiteral("xyxx"), QStringLiteral("ysxx"), QStringLiteral("ystz"),
         QStringLiteral("gcss"), QStringLiteral("yftz"), QStringLiteral("gcsf"), QStringLiteral("gccb"),
         QStringLiteral("gcfb"), QStringLiteral("lsz"), QStringLiteral("xmwl"), QStringLiteral("xmwlfk"),
         QStringLiteral("bp_dev_info")},
        // warehouses, stock and its log
        {QStringLiteral("bp_store_info"), QStringLiteral("bp_dev_store"), QStringLiteral("bp_dev_opration_log")},
        // purchasing, sales and the company journal
        {QStringLiteral("bp_cgrk"), QStringLiteral("bp_xsck"), QStringLiteral("rkyf"), QStringLiteral("rkss"),
         QStringLiteral("xsys"), QStringLiteral("xsss"), QStringLiteral("qylsz")},
        // personal print settings
        {QStringLiteral("xt_dysz")},
    };
    return steps;
}

// Only one earlier form is known: the non-unique index on project numbers. A statement that
// differs from it only in blanks or letter case still counts.
bool is_older_index_form(const QString &index_name, const QString &sql)
{
    // Project numbers were not unique before two copies could share one file.
    return index_name.compare(QLatin1String("xmxx_xmbh"), Qt::CaseInsensitive) == 0
           && comparable_sql(sql) == comparable_sql(QStringLiteral("CREATE INDEX xmxx_xmbh ON xmxx (xmbh)"));
}

// simplified() trims the ends and folds each run of blanks and newlines into one space, but it
// leaves spacing around parentheses alone, so "xmxx(xmbh)" and "xmxx (xmbh)" stay different.
QString comparable_sql(const QString &sql) { return sql.simplified().toLower(); }

IndexDef parse_index(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // When a statement does not match the pattern, name, table and columns come back empty and
    // unique stays false, while sql still keeps the statement.
    const QRegularExpressionMatch m = re.match(sql);
    IndexDef d;
    d.sql = sql;
    d.unique = !m.captured(1).isEmpty();
    d.name = m.captured(2);
    d.table = m.captured(3);
    d.columns = m.captured(4);
    return d;
}
