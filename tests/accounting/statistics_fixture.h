#pragma once

#include <QStringList>

// Two projects with two contracts each over March 2026, as project accounting sees them:
// the contract number X-1 belongs to both projects; lines stand on the day before, the
// first day, the last day (one with a time of day) and the day after the period; A_1's
// contract Y_1 has income only (no expenditure at all); numbers with "_" that a pattern
// would mistake for others; lines of a missing contract and of a missing project.
//
// In the period: A_1/X-1 土建 500 / 200, A_1/Y_1 安装 300 / 0, AB1/X-1 装修 800 / 100,
// AB1/YZ1 绿化 0 / 75; totals 1,600 / 375, profit 1,225.
inline QStringList statistics_seed()
{
    return {
        "INSERT INTO xmxx (xmbh, xmmc) VALUES ('A_1', '甲工程'), ('AB1', '乙工程'), ('C1', '空项目')",
        "INSERT INTO xyxx (xmbh, xybh, xymc, xyqs, xyzz) VALUES "
        "('A_1', 'X-1', '土建', '2026-01-01', '2026-12-31'), ('A_1', 'Y_1', '安装', '2026-02-01', '2026-06-30'), "
        "('AB1', 'X-1', '装修', '2026-03-01', '2026-09-30'), ('AB1', 'YZ1', '绿化', NULL, NULL), "
        "('ZZ', 'Z-1', '无项目协议', NULL, NULL)",
        "INSERT INTO lsz (zy, rq, sr, zc, xmbh, xybh, lx) VALUES "
        "('前一天', '2026-02-28', 1000, 0, 'A_1', 'X-1', '现金'), "
        "('首日', '2026-03-01', 500, 0, 'A_1', 'X-1', '现金'), "
        "('材料', '2026-03-15', 0, 200, 'A_1', 'X-1', '银行存款'), "
        "('安装款', '2026-03-31', 300, NULL, 'A_1', 'Y_1', '现金'), "
        "('装修款', '2026-03-31', 800, 100, 'AB1', 'X-1', '现金'), "
        "('后一天', '2026-04-01', 0, 999, 'AB1', 'X-1', '现金'), "
        "('苗木', '2026-03-10', 0, 50, 'AB1', 'YZ1', '现金'), "
        "('浇水', '2026-03-31 09:30:00', 0, 25, 'AB1', 'YZ1', '现金'), "
        "('无协议', '2026-03-05', 70, 0, 'A_1', 'Q-9', '现金'), "
        "('无项目', '2026-03-05', 90, 0, 'ZZ', 'Z-1', '现金')",
    };
}
