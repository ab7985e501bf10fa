/*
 * The rights sheet, which shows an account list beside a tree of the program's menu and grants
 * menu items per account. open builds the tree from the menu, with a fixed root label at handle 1
 * and each menu item under its parent found by class name, and then fetches the accounts. When the
 * focused account row changes, show_rights fetches that account's rows into ds_menu, resets every
 * item to not granted and applies the fetched states. Saving writes one row per tree item, except
 * the root, in a single unit of work.
 */
#include "w_szqx.h"

#include "activemenu.h"
#include "dialog_service.h"
#include "dw/list_store.h"
#include "f_jianquan.h"
#include "fonts.h"
#include "globals.h"
#include "menu_item.h"
#include "profile.h"
#include "u_tv.h"
#include "units.h"
#include "window_registry.h"
#include "window_util.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>

// --- the account list ----------------------------------------------------------------------

w_szqx_dw_1::w_szqx_dw_1(w_szqx *parent) : ListControl(parent), m_window(parent)
{
    setObjectName(QStringLiteral("dw_1"));
    set_dataobject(QStringLiteral("dw_zymd"));
}

int w_szqx_dw_1::rowfocuschanged(int currentrow)
{
    // The base runs first, then the tree is refilled for the newly focused row.
    ListControl::rowfocuschanged(currentrow);
    m_window->show_rights(currentrow);
    return 0;
}

void w_szqx_dw_1::user_cunchu() { m_window->save_rights(); }

void w_szqx_dw_1::user_qian()
{
    // Only an account with the right checked by f_jianquan may go back. This sheet is then closed
    // before the account management menu item is clicked.
    if (!f_jianquan(g_zybh, QStringLiteral("m_zhgl"))) {
        message_box(QStringLiteral("提示"),
                    QStringLiteral("对不起，您没有相应的操作权限\r\n上一步工作是<账户管理>"));
        return;
    }
    close_window(QStringLiteral("w_szqx"));
    if (m_main)
        if (MenuItem *item = m_main->find(QStringLiteral("m_zhgl")))
            item->clicked();
}

void w_szqx_dw_1::user_hou() {}

// --- the sheet ------------------------------------------------------------------------------

namespace {

QLabel *instruction(QWidget *parent, const QString &text, int x, int y, int w, int h)
{
    // The instruction text is blue, keeps that colour when disabled, wraps, and is placed in the
    // sheet's units.
    auto *l = new QLabel(text, parent);
    l->setFont(arial_font(12));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(pal);
    keep_text_colour_when_disabled(l);
    place_units(l, x, y, w, h);
    return l;
}

} // namespace

w_szqx::w_szqx(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("权限管理"));
    set_fixed_size_units(this, 4567, 2660);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(212, 208, 200));
    setPalette(pal);

    st_6 = instruction(this, QStringLiteral("（4）系统默认的超级管理员的编号为sys"), 3543, 1000, 869, 164);
    st_5 = instruction(this, QStringLiteral("（3）设完权限后注意点击工具条中的存储按钮"), 3543, 788, 869, 164);
    st_4 = instruction(this,
                       QStringLiteral("（2）设置权限时，如果计划给某一用户对指定的界面有操作权限，请在相应的菜单点击"),
                       3543, 476, 869, 300);
    st_3 = instruction(this, QStringLiteral("（1）画 \"V\" 号的菜单是指定用户能够操作的功能"), 3543, 304, 869, 176);
    st_2 = instruction(this, QStringLiteral("说明："), 3429, 216, 283, 76);

    // The labels keep their places, but each is as tall as its wrapped text needs and
    // starts below the one above it, so no line is cut off whatever the font's width.
    int bottom = 0;
    for (QLabel *l : {st_2, st_3, st_4, st_5, st_6}) {
        QRect r = l->geometry();
        // A label grows to the height its wrapped text needs at its set width, and is pushed down
        // below the previous one. The next label then starts at least 24 units lower.
        r.setHeight(qMax(r.height(), l->heightForWidth(r.width())));
        if (r.top() < bottom)
            r.moveTop(bottom);
        l->setGeometry(r);
        bottom = r.bottom() + 1 + units::y_to_px(24);
    }

    dw_1 = new w_szqx_dw_1(this);
    place_units(dw_1, 18, 32, 1317, 2528);

    st_1 = new QLabel(QStringLiteral("none"), this);
    // The box st_1 is hidden and lets clicks through, so it never blocks the tree or the list
    // under it.
    let_clicks_through(st_1);
    st_1->setFrameShape(QFrame::Box);
    place_units(st_1, 1426, 768, 183, 76);
    st_1->hide();

    gb_1 = new QGroupBox(this);
    place_units(gb_1, 1381, 0, 1810, 2560);

    tv_1 = new u_tv(this);
    tv_1->setObjectName(QStringLiteral("tv_1"));
    place_units(tv_1, 1390, 36, 1792, 2504);
    tv_1->setFont(song_font(10));
    QPalette tp = tv_1->palette();
    tp.setColor(QPalette::Base, QColor(228, 218, 223));
    tp.setColor(QPalette::Text, QColor(128, 0, 0));
    tv_1->setPalette(tp);
    tv_1->set_picture_names({QStringLiteral("Menu5!"), QStringLiteral("Menu5!")});
    tv_1->set_state_picture_names({QStringLiteral(".\\sysbmp\\yes.bmp"),
                                   QStringLiteral(".\\sysbmp\\no.bmp")});
    // The tree is raised above the group box placed over the same area, so the tree takes the
    // clicks.
    tv_1->raise();

    // Tab order: the tree (10) before the account list (20).
    setTabOrder(tv_1, dw_1);
}

w_szqx::~w_szqx() = default;

void w_szqx::open()
{
    // Read at each opening, so a changed value takes effect when the sheet opens again.
    is_nomenustr = profile_string(QStringLiteral("nom"), QStringLiteral("m"), QStringLiteral("sfnom"));
    is_menu_name.clear();
    lmenu = create_menu(QStringLiteral("m_menu"));
    // A new result store for the account's menu rights is made at each opening; show_rights does
    // nothing until it exists.
    ds_menu = new ListStore(this);
    ds_menu->set_dataobject(QStringLiteral("dw_output"));
    ds_menu->set_trans_object(&sqlca);
    if (lmenu)
        get_menu(lmenu.get(), 0, QString());
    tv_1->expandAll();
    dw_1->set_trans_object(&sqlca);
    dw_1->retrieve();
}

void w_szqx::get_menu(MenuItem *amenu, int local_level, const QString &s_prior_class)
{
    const QString cls = amenu->class_name();
    // The name is matched with '#' on both sides, so a class hidden this way is never taken for
    // part of a longer name. Its whole subtree is left out, since its children are never visited.
    if (is_nomenustr.contains(QLatin1Char('#') + cls + QLatin1Char('#')))
        return;
    u_tv::TreeItem tvi;
    tvi.label = amenu->text();
    tvi.data = cls;
    tvi.picture_index = 1;
    tvi.selected_picture_index = 2;
    long handle;
    // The top level becomes the tree's first node, and the menu's own text is replaced by a fixed
    // label. Level-1 items hang under handle 1, which is that node as long as the tree was empty
    // before.
    if (local_level == 0) {
        tvi.label = QStringLiteral("主菜单");
        handle = tv_1->insert_item_last(0, tvi);
    } else {
        tvi.state_picture_index = state_not_granted;
        // Deeper items find their parent by the parent's class name, so a class name used twice
        // sends the children to the first match in depth-first order.
        const long parent = local_level == 1 ? 1 : get_tv_handle(tv_1, s_prior_class);
        // A node whose parent is missing is left out with everything below it.
        if (parent <= 0)
            return;
        handle = tv_1->insert_item_last(parent, tvi);
    }
    if (handle <= 0)
        return;
    // Each inserted item becomes current in turn, so after building, the last item inserted is
    // current.
    tv_1->select_item(handle);
    const QList<MenuItem *> items = amenu->items();
    for (MenuItem *item : items)
        get_menu(item, local_level + 1, cls);
}

long w_szqx::get_tv_handle(u_tv *tv_this, const QString &data)
{
    // Depth first from the first root-level node: each node before its children.
    QList<long> stack;
    const long first = tv_this->find_item(u_tv::RootTreeItem, 0);
    if (first > 0)
        stack.append(first);
    while (!stack.isEmpty()) {
        // Next is pushed before child, so the child is popped first: each node comes before its
        // children, and its children before its next sibling.
        const long h = stack.takeLast();
        u_tv::TreeItem item;
        if (tv_this->get_item(h, item) != 1)
            return -1;
        if (item.data.toString() == data)
            return h;
        const long next = tv_this->find_item(u_tv::NextTreeItem, h);
        if (next > 0)
            stack.append(next);
        const long child = tv_this->find_item(u_tv::ChildTreeItem, h);
        if (child > 0)
            stack.append(child);
    }
    return -1;
}

void w_szqx::activate()
{
    g_dw = dw_1;
    activemenu(QStringLiteral("03"), dw_1);
}

int w_szqx::closequery()
{
    // closequery returns 0 here, so closeEvent always accepts the close after closebutton has run.
    closebutton();
    return 0;
}

void w_szqx::showEvent(QShowEvent *event)
{
    // Title bar, system menu and minimise box, no maximise box: the layout is fixed.
    set_sheet_title_bar(this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                  | Qt::WindowCloseButtonHint);
    QWidget::showEvent(event);
}

void w_szqx::closeEvent(QCloseEvent *event)
{
    if (closequery() == 1) {
        event->ignore();
        return;
    }
    event->accept();
}

void w_szqx::of_selectall()
{
    u_tv::TreeItem item;
    // Handles from 2 on are every item but the root, up to the first handle get_item cannot read.
    // Each is reset to not granted before the account's rows are applied.
    for (long h = 2; tv_1->get_item(h, item) == 1; ++h) {
        item.state_picture_index = state_not_granted;
        tv_1->set_item(h, item);
    }
}

void w_szqx::wf_setstate()
{
    for (int r = 1; r <= ds_menu->row_count(); ++r) {
        const QString item_class = ds_menu->get_item_string(r, QStringLiteral("item_class"));
        // A class with no node gives -1, which get_item refuses, so such a row is skipped.
        const long node = get_tv_handle(tv_1, item_class);
        // Only exactly "yes" grants; NULL, empty and anything else do not.
        const bool granted = ds_menu->get_item_string(r, QStringLiteral("useable")) == QLatin1String("yes");
        u_tv::TreeItem item;
        if (tv_1->get_item(node, item) == 1) {
            item.state_picture_index = granted ? state_granted : state_not_granted;
            tv_1->set_item(node, item);
        }
    }
}

void w_szqx::show_rights(int row)
{
    // Rows are 1-based; nothing happens before open has made ds_menu.
    if (row < 1 || dw_1->row_count() == 0 || !ds_menu)
        return;
    dw_1->select_row(0, false);
    dw_1->select_row(row, true);
    const QString zybh = dw_1->get_item_string(row, QStringLiteral("zybh"));
    if (zybh.isEmpty())
        return;
    ds_menu->retrieve({zybh});
    // The order matters: resetting first leaves items without a row for this account shown as not
    // granted.
    of_selectall();
    wf_setstate();
}

void w_szqx::save_rights()
{
    const int row = dw_1->get_row();
    if (row < 1 || dw_1->row_count() == 0)
        return;
    const QString zybh = dw_1->get_item_string(row, QStringLiteral("zybh"));
    if (zybh.isEmpty())
        return;
    // One unit of work: every item's row is replaced, or none is.
    UnitOfWork work(sqlca);
    bool ok = work.started();
    u_tv::TreeItem item;
    for (long h = 2; ok && tv_1->get_item(h, item) == 1; ++h) {
        // Any state other than not granted is saved as "yes", including state 0.
        const QString useable = item.state_picture_index == state_not_granted ? QStringLiteral("no")
                                                                              : QStringLiteral("yes");
        // Each item's row is deleted and inserted again rather than updated, so an account with no
        // row for an item gets one. The loop stops at the first failed statement.
        ok = sqlca.exec(QStringLiteral("DELETE FROM user_menu WHERE user_menu.userid = ?"
                                       " AND user_menu.item_class = ?"),
                        {zybh, item.data.toString()})
             && sqlca.exec(QStringLiteral("INSERT INTO user_menu (userid, menu_name, item_class,"
                                          " item_name, useable) VALUES (?, ?, ?, ?, ?)"),
                           {zybh, is_menu_name.isNull() ? QStringLiteral("") : is_menu_name,
                            item.data.toString(), item.label, useable});
    }
    if (!ok)
        work.fail();
    // The message shows when any statement or the commit failed, with the connection's error text
    // on a new line when there is any.
    if (!work.finish() || !ok) {
        const QString reason = sqlca.SQLErrText;
        message_box(QStringLiteral("警告"),
                    QStringLiteral("权限存储失败，本次设置的权限均未存储！")
                        + (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason));
    }
}
