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

QStringList older_index_forms(const QString &index_name)
{
    // Project numbers were not unique before two copies could share one file.
    if (index_name.compare(QLatin1String("xmxx_xmbh"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("CREATE INDEX xmxx_xmbh ON xmxx (xmbh)")};
    return {};
}

QString comparable_sql(const QString &sql) { return sql.simplified().toLower(); }

QString index_name_of(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("\\bINDEX\\s+(\\w+)\\s+ON\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).captured(1);
}
