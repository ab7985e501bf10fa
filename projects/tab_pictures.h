#pragma once

// The small pictures of the project window's tab pages (预算, 应收, 应付, 物料, 成本, 分包,
// 流水帐), drawn by the program under the names the window asks for. Call once at start.
void register_tab_pictures();
