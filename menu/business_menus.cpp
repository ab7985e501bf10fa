/*
 * Builds the business menus from a static table and sets their toolbar pictures.
 * add_business_menus walks the table once. It adds each entry under the menu bar or under the
 * entry its parent names. Every entry with a sheet gets a click handler that passes the sheet name
 * and the arrange value to the opener. Entries without a sheet get no handler and only hold their
 * items.
 */
#include "business_menus.h"

#include "menu_item.h"

namespace {

struct Entry {
    const char *parent;   // null: an entry of the menu bar
    const char *name;
    const char16_t *text;
    const char *sheet;    // null: a drop-down menu without an action of its own
    int arrange;
};

// In menu order; a drop-down menu's items follow it.
const Entry entries[] = {
    {nullptr, "m_ywbl", u"项目管理", "w_gcgl", 1},
    {nullptr, "m_1", u"物料管理", nullptr, 0},
    {"m_1", "m_2", u"物料基本信息维护", "w_sbss_wljbxx", 2},
    {"m_1", "m_3", u"物料仓库维护", "w_sj_ckwh", 2},
    {"m_1", "m_4", u"入库", "w_sbss_rk", 2},
    {"m_1", "m_5", u"出库", "w_sbss_ck", 2},
    {"m_1", "m_wlfk", u"返库", "w_sbss_wlfk", 2},
    {"m_1", "m_wldb", u"调拨", "w_sbss_wldb", 2},
    {"m_1", "m_6", u"库存盘点", "w_sj_bjkc", 2},
    {"m_1", "m_cgrk", u"采购入库", "w_wl_cgrk", 2},
    {"m_1", "m_xsck", u"销售出库", "w_wl_xsck", 2},
    {"m_1", "m_yfgl", u"应付", "w_wl_cgyf", 2},
    {"m_1", "m_ysgl", u"应收", "w_wl_xsys", 2},
    {"m_1", "m_7", u"业务处理查询", "w_sbss_ywczcx", 2},
    {"m_1", "m_8", u"库存查询", "w_sbss_kctj", 2},
    {nullptr, "m_qyls", u"企业流水", "w_qyls", 1},
    {nullptr, "m_cx", u"查询", nullptr, 0},
    {"m_cx", "m_htcx", u"协议查询", "w_cx_ht", 1},
    {"m_cx", "m_yscx", u"项目应收查询", "w_cx_ys", 1},
    {"m_cx", "m_yfcx", u"项目应付查询", "w_cx_yf", 1},
    {"m_cx", "m_xmlscx", u"项目流水查询", "w_cx_lsz", 1},
    {"m_cx", "m_qyyscx", u"企业应收查询", "w_cx_ys_qy", 1},
    {"m_cx", "m_qyyfcx", u"企业应付查询", "w_cx_yf_qy", 1},
    {nullptr, "m_tj", u"统计", nullptr, 0},
    {"m_tj", "m_xmhs", u"项目核算", "w_tj_xm", 1},
    {nullptr, "m_xtwh", u"权限管理", nullptr, 0},
    {"m_xtwh", "m_zhgl", u"账户管理", "w_xt_czrygl", 2},
    {"m_xtwh", "m_qxgl", u"权限管理", "w_szqx", 1},
};

// The down picture is set to the same file only when with_down is true, which only the two account
// items ask for.
void set_picture(MenuItem *item, const QString &picture, bool with_down)
{
    item->set_toolbaritemname(picture);
    if (with_down)
        item->set_toolbaritemdownname(picture);
}

} // namespace

void add_business_menus(MenuItem *menu, const SheetOpener &open)
{
    for (const Entry &e : entries) {
        // A parent is looked up by name among the items built so far, so a parent entry must come
        // earlier in the table than its items.
        MenuItem *parent = e.parent ? menu->find(QString::fromLatin1(e.parent)) : menu;
        MenuItem *item = parent->add(QString::fromLatin1(e.name), QString::fromUtf16(e.text));
        if (e.sheet) {
            const QString sheet = QString::fromLatin1(e.sheet);
            const int arrange = e.arrange;
            // The opener, sheet name and arrange value are captured by value, so the handler does
            // not depend on the loop variables after this call. open is tested at each click
            // before it is called.
            item->set_clicked([open, sheet, arrange] {
                if (open)
                    open(sheet, arrange);
            });
        }
    }

    // Only 项目管理 keeps its button on; the others carry their pictures switched off.
    MenuItem *ywbl = menu->find(QStringLiteral("m_ywbl"));
    set_picture(ywbl, QStringLiteral("CreateTable!"), false);
    ywbl->set_toolbaritemtext(QStringLiteral("项目管理"));

    MenuItem *cx = menu->find(QStringLiteral("m_cx"));
    cx->set_toolbaritemvisible(false);
    set_picture(cx, QStringLiteral("Find!"), false);
    cx->set_toolbaritemtext(QStringLiteral("查询"));
    // Only 查询 gets a toolbar space.
    cx->set_toolbaritemspace(1);

    MenuItem *tj = menu->find(QStringLiteral("m_tj"));
    tj->set_toolbaritemvisible(false);
    set_picture(tj, QStringLiteral("Compute!"), false);
    tj->set_toolbaritemtext(QStringLiteral("统计"));

    MenuItem *zhgl = menu->find(QStringLiteral("m_zhgl"));
    zhgl->set_toolbaritemvisible(false);
    // The two account items name bitmap files by a relative path with backslashes and use the same
    // file for the down picture.
    set_picture(zhgl, QStringLiteral(".\\sysbmp\\zhanghu.bmp"), true);

    MenuItem *qxgl = menu->find(QStringLiteral("m_qxgl"));
    qxgl->set_toolbaritemvisible(false);
    set_picture(qxgl, QStringLiteral(".\\sysbmp\\quanxian.bmp"), true);
}
