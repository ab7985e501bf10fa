/*
 * Gathers every table definition into the one list the upgrade walks.
 */
#include "tables.h"

QVector<TableDef> all_tables()
{
    // A table the file lacks is created, with its indexes, in this order. The order differs from
    // the grouping in table_steps().
    return {
        table_xt_zymd(),
        table_user_menu(),
        table_xt_dysz(),
        table_xmxx(),
        table_xyxx(),
        table_ysxx(),
        table_ystz(),
        table_gcss(),
        table_yftz(),
        table_gcsf(),
        table_gccb(),
        table_gcfb(),
        table_lsz(),
        table_xmwl(),
        table_xmwlfk(),
        table_bp_dev_info(),
        table_bp_store_info(),
        table_bp_dev_store(),
        table_bp_dev_opration_log(),
        table_bp_cgrk(),
        table_bp_xsck(),
        table_rkyf(),
        table_rkss(),
        table_xsys(),
        table_xsss(),
        table_qylsz(),
    };
}
