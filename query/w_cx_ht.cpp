/*
 * Builds the 协议查询 sheet by handing the fixed layout below to QuerySheet.
 */
#include "w_cx_ht.h"

namespace {

const QuerySheetDesign design = {"协议查询", 4663, 2604, "协议名称", "协议结束日期", 1614, 453, 3593, 224, "d_cx_xyxx", 252, 2212, nullptr, nullptr, nullptr};

} // namespace

w_cx_ht::w_cx_ht(QWidget *parent) : QuerySheet(design, parent) {}
