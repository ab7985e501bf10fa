/*
 * Builds the 应收查询 sheet by handing the fixed layout below to QuerySheet.
 */
#include "w_cx_ys.h"

namespace {

const QuerySheetDesign design = {"应收查询", 4663, 2608, "协议名称", "应收日期", 1723, 329, 3817, 204, "d_cx_ystz", 228, 1612, "d_gcss", "id", "收款记录"};

} // namespace

w_cx_ys::w_cx_ys(QWidget *parent) : QuerySheet(design, parent) {}
