/*
 * Builds column definitions and CREATE TABLE statements by joining plain strings.
 */
#include "table_def.h"

QString TableDef::create_sql() const
{
    QStringList parts = columns;
    parts += constraints;
    // Table constraints follow the columns because SQLite expects them after every column
    // definition. Indexes stay out of this statement and are run separately.
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(name, parts.join(QStringLiteral(",\n  ")));
}

QString text_col(const QString &name, int max_chars, const QString &extra)
{
    // The constraint's name is what the user reads when a text is too long.
    QString def = name + QStringLiteral(" TEXT");
    if (!extra.isEmpty())
        def += QLatin1Char(' ') + extra;
    // For text_col("xybh", 20) this appends CONSTRAINT "xybh 最多20个字符" CHECK (length(xybh) <= 20).
    def += QStringLiteral(" CONSTRAINT \"%1 最多%2个字符\" CHECK (length(%1) <= %2)")
               .arg(name)
               .arg(max_chars);
    return def;
}

QString col(const QString &name, const QString &type, const QString &extra)
{
    return extra.isEmpty() ? name + QLatin1Char(' ') + type
                           : name + QLatin1Char(' ') + type + QLatin1Char(' ') + extra;
}

QString counter_col(const QString &name)
{
    return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
}
