/*
 * Drives the account sheet: a list of accounts edited through the frame's command slots, saved
 * together with the rights rows in user_menu that are keyed by user number. A save first checks
 * the changed rows' numbers. It then reads the store's delete buffer and row statuses to learn
 * which numbers were deleted, renumbered or added. ListSave runs carry_rights inside the same
 * transaction after the accounts are written. Closing goes through closequery, which can save, and
 * user_hou closes this sheet and then clicks the rights sheet's menu item.
 */
#include "w_xt_czrygl.h"

#include "activemenu.h"
#include "dialog_service.h"
#include "f_jianquan.h"
#include "f_xt_resize.h"
#include "globals.h"
#include "list_save.h"
#include "menu_item.h"
#include "units.h"
#include "user_event.h"
#include "window_registry.h"
#include "window_util.h"

#include <QCloseEvent>

namespace {

// A user number as the log-in would compare it, blanks at the end left out.
QString number_key(const QVariant &zybh)
{
    QString s = zybh.toString();
    // Only trailing blanks are dropped, so "a1  " and "a1" give the same key; a leading blank
    // stays, and itemchanged refuses it while typing.
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// What happens to rights rows when the accounts' changes are written.
struct RightsPlan {
    QStringList deleted;                      // accounts removed
    QList<QPair<QString, QString>> renamed;   // old number, new number
    QStringList added;                        // numbers of new accounts
};

// Reads the store without changing it: deleted rows from the delete buffer with their original
// values, new rows by NewModified status, and renames from modified rows whose original zybh
// differs from the current one. A row saved as "007" and edited to "008" gives the pair ("007",
// "008"); a modified row with an unchanged number adds nothing.
RightsPlan rights_plan(const ListStore &s)
{
    RightsPlan plan;
    // Rows are numbered from 1 in every buffer here.
    for (int r = 1; r <= s.deleted_count(); ++r)
        plan.deleted << s.get_item(r, QStringLiteral("zybh"), ListBuffer::Delete, true).toString();
    for (int r = 1; r <= s.row_count(); ++r) {
        const ItemStatus st = s.get_item_status(r, 0);
        const QVariant now = s.get_item(r, QStringLiteral("zybh"));
        if (st == ItemStatus::NewModified) {
            plan.added << now.toString();
        } else if (st == ItemStatus::DataModified) {
            const QVariant was = s.get_item(r, QStringLiteral("zybh"), ListBuffer::Primary, true);
            if (was.toString() != now.toString())
                plan.renamed.append({was.toString(), now.toString()});
        }
    }
    return plan;
}

// Rights rows belong to the account: they go with a deleted account and move with a
// renumbered one, and a new account starts without any, so a user number used again never
// inherits what its former holder was granted. Renumbered accounts' rows first move to
// numbers no account can have (longer than a user number), so that chains of renumbering
// do not mix them up.
bool carry_rights(Transaction &t, const RightsPlan &plan)
{
    const QString remove = QStringLiteral("DELETE FROM user_menu WHERE userid = ?");
    const QString move = QStringLiteral("UPDATE user_menu SET userid = ? WHERE userid = ?");
    // The parking name carries the rename's index, so no two renames share one; "~move0" holds the
    // first rename's rows until the last loop moves them on.
    auto parked = [](int i) { return QStringLiteral("~move%1").arg(i); };
    for (const QString &old : plan.deleted)
        if (!t.exec(remove, {old}))
            return false;
    for (int i = 0; i < plan.renamed.size(); ++i)
        if (!t.exec(move, {parked(i), plan.renamed[i].first}))
            return false;
    // Swapping A and B traces as: A's rows go to ~move0 and B's to ~move1, the rows under B and A
    // are cleared, then ~move0 moves to B and ~move1 to A, so neither account ends up with both
    // sets.
    for (const auto &r : plan.renamed)
        if (!t.exec(remove, {r.second}))
            return false;
    // This runs after the parking step, so a new account taking a number that a renamed account
    // just left finds none of that account's rows: they already sit under a parked name.
    for (const QString &number : plan.added)
        if (!t.exec(remove, {number}))
            return false;
    for (int i = 0; i < plan.renamed.size(); ++i)
        if (!t.exec(move, {plan.renamed[i].second, parked(i)}))
            return false;
    return true;
}

} // namespace

// --- the account list ----------------------------------------------------------------------

w_xt_czrygl_dw_1::w_xt_czrygl_dw_1(w_xt_czrygl *parent) : ListControl(parent)
{
    setObjectName(QStringLiteral("dw_1"));
    set_dataobject(QStringLiteral("dw_xt_zymd"));
}

int w_xt_czrygl_dw_1::enter()
{
    send_tab();
    return 1;
}

int w_xt_czrygl_dw_1::retrieveend(int rowcount)
{
    ListControl::retrieveend(rowcount);
    // Every retrieve leaves the list read-only, including the one user_fangqi uses to drop edits;
    // user_tianjia and activate are what make it editable.
    set_read_only(true);
    return 0;
}

int w_xt_czrygl_dw_1::itemchanged(int row, const QString &column, const QString &data)
{
    if (row >= 1 && column.compare(QLatin1String("zybh"), Qt::CaseInsensitive) == 0
        && data.startsWith(QLatin1Char(' '))) {
        message_box(QStringLiteral("提示信"), QStringLiteral("人员编号不得以空格开头！"));
        return 1;
    }
    return 0;
}

int w_xt_czrygl_dw_1::itemerror(int, const QString &, const QString &) { return 1; }

int w_xt_czrygl_dw_1::dberror(long, const QString &, const QString &, ListBuffer, int) { return 1; }

void w_xt_czrygl_dw_1::user_tianjia()
{
    // The row number returned by insert_row is used for scrolling, so the caret lands in the new
    // row's zybh cell.
    const int row = insert_row(0);
    set_read_only(false);
    scroll_to_row(row);
    set_column(QStringLiteral("zybh"));
    set_focus();
}

void w_xt_czrygl_dw_1::user_shanchu()
{
    const int row = get_row();
    // An empty list returns without a message; when there are rows but none is current, the user
    // is asked to pick one.
    if (row_count() == 0)
        return;
    if (row < 1) {
        message_box(QStringLiteral("提示信息"), QStringLiteral("请选择将要删除的数据行!"));
        return;
    }
    // 9 is the manager's level: what every account added here gets, and what the log-in
    // treats as the manager's.
    const QVariant level = get_item(row, QStringLiteral("czqx"));
    // A null level is not the manager's. For levels 9, 1, 9 with row 1 chosen, the loop stops at
    // row 3 and the delete goes ahead; if row 1 is the only 9, the delete is refused.
    if (!level.isNull() && level.toInt() == 9) {
        bool another = false;
        for (int r = 1; r <= row_count() && !another; ++r) {
            const QVariant v = get_item(r, QStringLiteral("czqx"));
            another = r != row && !v.isNull() && v.toInt() == 9;
        }
        if (!another) {
            message_box(QStringLiteral("提示信息"), QStringLiteral("系统建议至少应保留一位系统管理员"));
            return;
        }
    }
    delete_row(row);
}

int w_xt_czrygl_dw_1::refused_number(QString *reason) const
{
    const int rows = row_count();
    for (int r = 1; r <= rows; ++r) {
        const ItemStatus st = store()->get_item_status(r, 0);
        if (st != ItemStatus::NewModified && st != ItemStatus::DataModified)
            continue;
        const QString number = number_key(get_item(r, QStringLiteral("zybh")));
        // A number made only of blanks counts as empty.
        if (number.trimmed().isEmpty()) {
            *reason = QStringLiteral("人员编号不得为空！");
            return r;
        }
        if (number == QLatin1String("sys")) {
            *reason = QStringLiteral("人员编号“sys”是系统管理员的编号，不得使用！");
            return r;
        }
        for (int other = 1; other <= rows; ++other)
            if (other != r && number_key(get_item(other, QStringLiteral("zybh"))) == number) {
                *reason = QStringLiteral("人员编号“%1”已经存在，不得重复！").arg(quoted_value(number));
                return r;
            }
    }
    return 0;
}

bool w_xt_czrygl_dw_1::save_changes()
{
    QString reason;
    // A result of 0 means no row was refused.
    if (const int row = refused_number(&reason)) {
        message_box(QStringLiteral("提示信息"), reason);
        scroll_to_row(row);
        set_column(QStringLiteral("zybh"));
        return false;
    }
    // The plan is built before write and captured by reference in after_update; it lives in this
    // scope, so it outlives the ListSave that calls the lambda.
    const RightsPlan plan = rights_plan(*store());
    bool saved;
    QString why;
    {
        // The rights rows commit with the accounts, or neither does.
        ListSave save(this);
        save.after_update = [&plan](Transaction &t) { return carry_rights(t, plan); };
        saved = save.write();
        // The reason is read before the ListSave goes out of scope, and the message box is shown
        // only after that.
        if (!saved) {
            save.rollback();
            why = save.reason();
        }
    }
    if (!saved)
        message_box(QStringLiteral("警告"), save_failure_text(why));
    return saved;
}

void w_xt_czrygl_dw_1::user_cunchu()
{
    accept_text();
    // A failed save leaves the list editable, so the refused row can be corrected; with nothing
    // pending, the list simply becomes read-only again.
    if (modified_count() > 0 || deleted_count() > 0) {
        if (save_changes())
            set_read_only(true);
        return;
    }
    set_read_only(true);
}

// Edits are dropped by reloading from the database.
void w_xt_czrygl_dw_1::user_fangqi() { retrieve(); }

void w_xt_czrygl_dw_1::user_qian()
{
    message_box(QStringLiteral("提示"), QStringLiteral("没有上一步工作"));
}

void w_xt_czrygl_dw_1::user_hou()
{
    // Checks whether the logged-in user holds the m_qxgl right before going on.
    if (!f_jianquan(g_zybh, QStringLiteral("m_qxgl"))) {
        message_box(QStringLiteral("提示"),
                    QStringLiteral("对不起，您没有相应的操作权限\r\n下一步工作是<权限管理>"));
        return;
    }
    // The rights sheet opens whether or not this sheet agreed to close.
    close_window(QStringLiteral("w_xt_czrygl"));
    // If there is no main menu or no m_qxgl item, this sheet is closed and nothing else opens.
    if (m_main)
        if (MenuItem *item = m_main->find(QStringLiteral("m_qxgl")))
            item->clicked();
}

// --- the sheet ------------------------------------------------------------------------------

w_xt_czrygl::w_xt_czrygl(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("账户管理"));
    setProperty("tag", QStringLiteral("账户管理"));
    // Design units are converted to pixels the same way sizeHint does it.
    resize(units::x_to_px(design_width), units::y_to_px(design_height));
    dw_1 = new w_xt_czrygl_dw_1(this);
    place_units(dw_1, 9, 0, 2802, 1808);
}

QSize w_xt_czrygl::sizeHint() const
{
    return QSize(units::x_to_px(design_width), units::y_to_px(design_height));
}

void w_xt_czrygl::open()
{
    // The transaction object must be set before retrieve reads through it.
    dw_1->set_trans_object(&sqlca);
    dw_1->retrieve();
    dw_1->set_row_focus_indicator(ListControl::RowFocusIndicator::Hand);
    xt_record_design(this);
}

void w_xt_czrygl::activate()
{
    g_dw = dw_1;
    activemenu(QStringLiteral("0102030412"), dw_1);
    // g_datawindow may hold another kind of widget or nothing at all; only a ListControl is made
    // editable and sent user_xiugai by name.
    if (auto *target = qobject_cast<ListControl *>(g_datawindow.data())) {
        target->set_read_only(false);
        target->set_focus();
        trigger_event(target, "user_xiugai");
    }
}

int w_xt_czrygl::closequery()
{
    dw_1->accept_text();
    // Returning 0 lets the sheet close when nothing is pending.
    if (dw_1->modified_count() <= 0 && dw_1->deleted_count() <= 0)
        return 0;
    const int answer = message_box(QStringLiteral("提示信息"),
                                   QStringLiteral("当前窗口中数据已经改变，是否存储?"),
                                   MsgIcon::Question, MsgButtons::YesNoCancel, 1);
    // An answer of 1 saves and closes only if the save went through; 2 closes without saving;
    // anything else keeps the sheet open.
    if (answer == 1)
        return dw_1->save_changes() ? 0 : 1;
    return answer == 2 ? 0 : 1;
}

void w_xt_czrygl::close_event() { closebutton(); }

void w_xt_czrygl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    f_xt_resize(this);
}

void w_xt_czrygl::closeEvent(QCloseEvent *event)
{
    // A refused close leaves close_event unrun.
    if (closequery() == 1) {
        event->ignore();
        return;
    }
    close_event();
    event->accept();
}
