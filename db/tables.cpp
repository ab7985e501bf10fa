#include "tables.h"

QVector<TableDef> all_tables()
{
    return {
        table_xt_zymd(),
        table_user_menu(),
    };
}
