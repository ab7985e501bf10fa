/*
 * Builds the 应付查询 sheet by handing the fixed layout below to QuerySheet.
 */
#include "w_cx_yf.h"

namespace {

const QuerySheetDesign design = {"应付查询", 4663, 2696, "协议名称", "应付日期", 1723, 329, 3817, 204, "d_cx_yftz", 228, 1612, "d_gcsf", "id", "付款记录"};

} // namespace

w_cx_yf::w_cx_yf(QWidget *parent) : QuerySheet(design, parent) {}
