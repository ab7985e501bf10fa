// The project window as a whole: its controls and pages, and its own events (open, activate,
// show, close). The buttons and the selection are in w_gcgl_rows.cpp.

#include "w_gcgl.h"

#include "activemenu.h"
#include "f_xt_resize.h"
#include "fonts.h"
#include "globals.h"
#include "pictures.h"
#include "project_rules.h"
#include "units.h"
#include "uo_button_xp.h"
#include "w_gcgl_pages.h"
#include "window_util.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QProxyStyle>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Shared by list_on and the budget page, which needs its own list subclass.
u_datawindow *make_list(u_datawindow *list, QWidget *parent, const char *name,
                        const char *dataobject, int x, int y, int width, int height)
{
    list->setParent(parent);
    list->setObjectName(QLatin1String(name));
    list->set_dataobject(QLatin1String(dataobject));
    place_units(list, x, y, width, height);
    return list;
}

u_datawindow *list_on(QWidget *parent, const char *name, const char *dataobject, int x, int y,
                      int width, int height)
{
    // The list is created without a parent and adopted by parent in make_list, so it is deleted
    // with the window.
    return make_list(new u_datawindow, parent, name, dataobject, x, y, width, height);
}

// Every button of this window is 325 wide.
uo_button_xp *button(QWidget *parent, const char *name, const char *caption, int x, int y)
{
    return uo_button_xp::make(parent, name, QString::fromUtf8(caption), x, y, 325);
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int width,
              int height, const QFont &font, const QColor &color = QColor(0, 0, 0))
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // A label sits in front of other controls (st_2 and st_3 are raised over the tab bar), so it
    // passes clicks through.
    let_clicks_through(l);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    place_units(l, x, y, width, height);
    // The CJK face's line is taller than the design's box: grow the box upwards (a caption
    // stands above the list it names) so the text is not cut at the bottom.
    const int need = QFontMetrics(font).height();
    // With a 20 px box and a 24 px font line, the label moves up 4 px and becomes 24 px high,
    // keeping its bottom edge.
    if (l->height() < need)
        l->setGeometry(l->x(), l->y() - (need - l->height()), l->width(), need);
    return l;
}

QWidget *page(QTabWidget *tab, const char *name, const char *caption, const char *picture)
{
    auto *w = new QWidget;
    w->setObjectName(QLatin1String(name));
    // The page order of the tabs is the order of the calls in create_pages.
    tab->addTab(w, picture_icon(QLatin1String(picture)), QString::fromUtf8(caption));
    return w;
}

// Tabs padded less than the style's default.
class CloseTabs : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // Only tab padding and icon size change; every other metric falls through to the base
        // style.
        if (metric == PM_TabBarTabHSpace)
            return 8;
        if (metric == PM_TabBarIconSize)
            return 14;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

int w_gcgl_budget_list::clicked(int xpos, int ypos, int row, const QString &dwo)
{
    // In place of the ancestor's click: no header sort here.
    g_dw = this;
    // Both globals are set before the base click runs, so code reached from it sees this list.
    g_datawindow = this;
    return ListControl::clicked(xpos, ypos, row, dwo);
}

w_gcgl::w_gcgl(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("项目管理"));
    setProperty("tag", QStringLiteral("项目管理"));
    resize(units::x_to_px(design_width), units::y_to_px(design_height));

    const QFont song12 = song_font(12);
    // Creation order also sets stacking, with later siblings above earlier ones; that is why the
    // two labels are raised again after the tab control.
    st_3 = label(this, "st_3", QString(), 3319, 968, 1344, 84, song12, QColor(128, 0, 0));
    cb_23 = button(this, "cb_23", "生成应收", 3767, 832);
    cb_22 = button(this, "cb_22", "保存协议", 3346, 832);
    cb_21 = button(this, "cb_21", "删除协议", 2926, 832);
    cb_20 = button(this, "cb_20", "增加协议", 2505, 832);
    dw_7 = list_on(this, "dw_7", "d_xyxx", 1842, 32, 2802, 792);
    st_2 = label(this, "st_2", QString(), 2167, 968, 1083, 84, song12);
    cb_3 = button(this, "cb_3", "保存项目", 1010, 832);
    cb_2 = button(this, "cb_2", "删除项目", 608, 832);
    cb_1 = button(this, "cb_1", "增加项目", 206, 832);
    dw_2 = list_on(this, "dw_2", "d_xmxx", 27, 28, 1783, 792);
    tab_1 = new QTabWidget(this);
    tab_1->setObjectName(QStringLiteral("tab_1"));
    tab_1->tabBar()->setFont(arial_font(12));
    // The page pictures stand beside the captions: small and closely padded, so the seven
    // tabs end before the project and contract names that share their row.
    tab_1->setIconSize(QSize(14, 14));
    // setStyle does not take ownership, so the style is parented to tab_1 to be deleted with it.
    auto *tabs_style = new CloseTabs;
    tabs_style->setParent(tab_1);
    tab_1->tabBar()->setStyle(tabs_style);
    place_units(tab_1, 46, 944, 4622, 1512);
    // The pages must exist before the height fix-up below, which measures their children.
    create_pages();
    // Our tab captions stand taller than the design allowed for: the control grows by the
    // difference, so every page still holds its lists with their totals.
    int need = 0;
    // need is the lowest bottom edge of any page's direct child. room is the tab height minus the
    // bar and two frame widths. Example: a 600 px tab with a 30 px bar and 1 px frames has room
    // 568, so a list ending at 560 grows nothing, and one ending at 580 grows the tab by 12.
    for (int i = 0; i < tab_1->count(); ++i)
        for (const QWidget *c : tab_1->widget(i)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            need = qMax(need, c->geometry().bottom() + 1);
    const int room = tab_1->height() - tab_1->tabBar()->sizeHint().height()
                     - 2 * tab_1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tab_1);
    if (need > room)
        tab_1->resize(tab_1->width(), tab_1->height() + need - room);
    tab_1->setCurrentIndex(0);
    // The two labels stand in the tab control's caption row, in front of it.
    st_2->raise();
    st_3->raise();

    // Runs after the lists have their data objects, because it reads their described tab orders.
    connect_events();
    // The contract pages' buttons.
    new GcglPages(this);
}

w_gcgl::~w_gcgl() = default;

// Reports the design size, whatever size the window has later.
QSize w_gcgl::sizeHint() const
{
    return {units::x_to_px(design_width), units::y_to_px(design_height)};
}

void w_gcgl::create_pages()
{
    const QFont song12 = song_font(12);
    const QColor teal(0, 128, 128);

    // Page order: 预算, 应收, 应付, 物料, 成本, 分包, 流水帐; index 0, the budget page, is shown first.
    tabpage_1 = page(tab_1, "tabpage_1", "预算", "ArrangeTables5!");
    cb_6 = button(tabpage_1, "cb_6", "保存预算", 4251, 344);
    cb_5 = button(tabpage_1, "cb_5", "删除预算", 4251, 200);
    cb_4 = button(tabpage_1, "cb_4", "增加预算", 4251, 56);
    // The cast holds because make_list returns the very list it was given.
    dw_3 = static_cast<w_gcgl_budget_list *>(
        make_list(new w_gcgl_budget_list, tabpage_1, "dw_3", "d_ysxx", 23, 20, 4197, 1352));
    st_1 = label(tabpage_1, "st_1", QString(), 2295, 136, 1518, 68, song12);

    tabpage_4 = page(tab_1, "tabpage_4", "应收", "Custom048!");
    dw_1 = list_on(tabpage_4, "dw_1", "d_ystz", 41, 16, 4169, 548);
    st_5 = label(tabpage_4, "st_5", QStringLiteral("收款记录"), 59, 576, 402, 72, song12, teal);
    dw_10 = list_on(tabpage_4, "dw_10", "d_gcss", 41, 652, 4169, 724);
    cb_10 = button(tabpage_4, "cb_10", "增加应收", 4238, 48);
    cb_11 = button(tabpage_4, "cb_11", "删除应收", 4238, 192);
    cb_12 = button(tabpage_4, "cb_12", "保存应收", 4238, 336);
    cb_29 = button(tabpage_4, "cb_29", "增加收款", 4238, 684);
    cb_30 = button(tabpage_4, "cb_30", "删除收款", 4238, 828);
    cb_31 = button(tabpage_4, "cb_31", "保存收款", 4238, 972);
    cb_27 = button(tabpage_4, "cb_27", "生成流水", 4238, 1120);

    tabpage_2 = page(tab_1, "tabpage_2", "应付", "CheckOut5!");
    cb_34 = button(tabpage_2, "cb_34", "保存付款", 4238, 996);
    cb_33 = button(tabpage_2, "cb_33", "删除付款", 4238, 852);
    cb_32 = button(tabpage_2, "cb_32", "增加付款", 4238, 708);
    st_6 = label(tabpage_2, "st_6", QStringLiteral("付款记录"), 23, 576, 402, 72, song12, teal);
    dw_11 = list_on(tabpage_2, "dw_11", "d_gcsf", 14, 652, 4183, 724);
    cb_28 = button(tabpage_2, "cb_28", "生成流水", 4238, 1136);
    dw_4 = list_on(tabpage_2, "dw_4", "d_yftz", 14, 28, 4183, 532);
    cb_16 = button(tabpage_2, "cb_16", "保存应付", 4238, 360);
    cb_15 = button(tabpage_2, "cb_15", "删除应付", 4238, 216);
    cb_14 = button(tabpage_2, "cb_14", "增加应付", 4238, 72);

    tabpage_3 = page(tab_1, "tabpage_3", "物料", "Cascade!");
    cb_13 = button(tabpage_3, "cb_13", "物料返库", 4133, 88);
    dw_5 = list_on(tabpage_3, "dw_5", "d_gcwl", 41, 32, 3922, 1344);

    tabpage_6 = page(tab_1, "tabpage_6", "成本", "Count!");
    cb_36 = button(tabpage_6, "cb_36", "生成应付", 4197, 732);
    cb_35 = button(tabpage_6, "cb_35", "生成流水", 4197, 580);
    cb_9 = button(tabpage_6, "cb_9", "保存成本", 4197, 428);
    cb_8 = button(tabpage_6, "cb_8", "删除成本", 4197, 284);
    cb_7 = button(tabpage_6, "cb_7", "增加成本", 4197, 140);
    st_4 = label(tabpage_6, "st_4", QStringLiteral("物料成本合计"), 14, 32, 2711, 72, arial_font(12));
    dw_8 = list_on(tabpage_6, "dw_8", "d_gccb", 18, 112, 3922, 1228);

    tabpage_7 = page(tab_1, "tabpage_7", "分包", "CreateRuntime!");
    cb_38 = button(tabpage_7, "cb_38", "生成应付", 4247, 668);
    cb_37 = button(tabpage_7, "cb_37", "生成流水", 4247, 516);
    cb_26 = button(tabpage_7, "cb_26", "增加分包", 4238, 72);
    cb_25 = button(tabpage_7, "cb_25", "删除分包", 4238, 216);
    cb_24 = button(tabpage_7, "cb_24", "保存分包", 4238, 360);
    dw_9 = list_on(tabpage_7, "dw_9", "d_gccbgl", 0, 28, 4183, 1344);

    tabpage_5 = page(tab_1, "tabpage_5", "流水帐", "ArrangeTables!");
    dw_6 = list_on(tabpage_5, "dw_6", "d_lsz", 14, 20, 4174, 1336);
    cb_17 = button(tabpage_5, "cb_17", "增加流水", 4238, 92);
    cb_18 = button(tabpage_5, "cb_18", "删除流水", 4238, 236);
    cb_19 = button(tabpage_5, "cb_19", "保存流水", 4238, 380);
}

void w_gcgl::connect_events()
{
    // Buttons run after the event that clicked them, as every window's buttons do.
    const auto q = Qt::QueuedConnection;
    connect(cb_1, &QPushButton::clicked, this, &w_gcgl::cb_1_clicked, q);
    connect(cb_2, &QPushButton::clicked, this, &w_gcgl::cb_2_clicked, q);
    connect(cb_3, &QPushButton::clicked, this, &w_gcgl::cb_3_clicked, q);
    connect(cb_20, &QPushButton::clicked, this, &w_gcgl::cb_20_clicked, q);
    connect(cb_21, &QPushButton::clicked, this, &w_gcgl::cb_21_clicked, q);
    connect(cb_22, &QPushButton::clicked, this, &w_gcgl::cb_22_clicked, q);
    connect(cb_23, &QPushButton::clicked, this, &w_gcgl::cb_23_clicked, q);
    connect(cb_4, &QPushButton::clicked, this, &w_gcgl::cb_4_clicked, q);
    connect(cb_5, &QPushButton::clicked, this, &w_gcgl::cb_5_clicked, q);
    connect(cb_6, &QPushButton::clicked, this, &w_gcgl::cb_6_clicked, q);

    // The ancestor's click handling has run when these signals come.
    connect(dw_2, &ListControl::clicked_event, this,
            [this](int x, int y, int row, const QString &dwo, int *) { dw_2_clicked(x, y, row, dwo); });
    connect(dw_7, &ListControl::clicked_event, this,
            [this](int x, int y, int row, const QString &dwo, int *) { dw_7_clicked(x, y, row, dwo); });
    // The design tab orders of the two number columns are stored before lock_numbers first runs in
    // open.
    m_xmbh_tab = dw_2->describe(QStringLiteral("xmbh.taborder")).toInt();
    m_xybh_tab = dw_7->describe(QStringLiteral("xybh.taborder")).toInt();
    // Budget items hang on their project, which another copy of the program may delete.
    dw_3->save_check = [this](Transaction &t) { return missing_project(t, dw_3->store(), dw_2->store()); };

    // Moving the current row in either list applies the number lock again.
    connect(dw_2, &ListControl::rowfocuschanged_event, this, [this] { lock_numbers(); });
    connect(dw_7, &ListControl::rowfocuschanged_event, this, [this] { lock_numbers(); });
    // The item-changed result comes from protect_saved_number for every column, which is told the
    // number column's name.
    connect(dw_2, &ListControl::itemchanged_event, this,
            [this](int row, const QString &column, const QString &, int *result) {
                *result = protect_saved_number(dw_2, QStringLiteral("xmbh"), row, column);
            });
    connect(dw_7, &ListControl::itemchanged_event, this,
            [this](int row, const QString &column, const QString &, int *result) {
                *result = protect_saved_number(dw_7, QStringLiteral("xybh"), row, column);
            });
}

void w_gcgl::open()
{
    // Every list gets sqlca before any retrieve; only dw_2, the project list, is retrieved here.
    for (u_datawindow *list : {static_cast<u_datawindow *>(dw_1), dw_10,
                               static_cast<u_datawindow *>(dw_3), dw_4, dw_11, dw_5, dw_6, dw_8,
                               dw_9, dw_7, dw_2})
        list->set_trans_object(&sqlca);
    dw_2->retrieve();
    // Runs after the retrieve, so the loaded rows are present.
    lock_numbers();
    move(0, 0);
    xt_record_design(this);
}

void w_gcgl::activate()
{
    g_dw = dw_3;
    // Each activation makes dw_3 the global list again and sets the menu for it.
    activemenu(QStringLiteral("0507"), dw_3);
}

void w_gcgl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs after the base show, once the window is being shown.
    f_xt_resize(this);
}

void w_gcgl::closeEvent(QCloseEvent *event)
{
    closebutton();
    QWidget::closeEvent(event);
}
