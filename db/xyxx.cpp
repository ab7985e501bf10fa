/*
 * Defines the contracts table, which the upgrade creates from this when the file lacks it.
 */
#include "tables.h"

// Contracts of a project, found by the pair of project number and contract number.
TableDef table_xyxx()
{
    // The index is not unique, so rows that repeat a project and contract number never hold the
    // upgrade back. A differing statement already under this name is left alone.
    return {QStringLiteral("xyxx"),
            {counter_col(QStringLiteral("id")),
             text_col(QStringLiteral("xybh"), 20),
             text_col(QStringLiteral("xymc"), 60),
             text_col(QStringLiteral("xynr"), 255),
             col(QStringLiteral("xyqs"), QStringLiteral("TEXT")),
             col(QStringLiteral("xyzz"), QStringLiteral("TEXT")),
             col(QStringLiteral("je"), QStringLiteral("REAL")),
             text_col(QStringLiteral("jsfs"), 10),
             text_col(QStringLiteral("xmbh"), 20),
             text_col(QStringLiteral("jed"), 20)},
            {},
            {QStringLiteral("CREATE INDEX xyxx_xmbh_xybh ON xyxx (xmbh, xybh)")}};
}
