// The project window's buttons for projects, contracts, the budget and the receivable from a
// contract, and the selection of a project or a contract by a click.

#include "w_gcgl.h"

#include "dialog_service.h"
#include "globals.h"
#include "list_save.h"
#include "one_line.h"
#include "project_rules.h"
#include "user_event.h"

#include <QDate>
#include <QLabel>

namespace {

const QString tishi = QStringLiteral("提示");

bool is_unsaved(ItemStatus s) { return s == ItemStatus::New || s == ItemStatus::NewModified; }

// Blanks (character 32) stripped at both ends, as the labels show names.
QString strip_blanks(QString s)
{
    int b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

// A stored name as the one-line label over the pages shows it: a name stored with line breaks
// (older data) on one line, each break a blank, so that no part of it is hidden.
QString shown_name(const QString &stored) { return strip_blanks(one_line_text(stored)); }

// The list holds a current row.
bool has_current(const u_datawindow *list) { return list->row_count() > 0 && list->get_row() > 0; }

// A new row before row 1 (the first row of an empty list).
int insert_first(u_datawindow *list) { return list->insert_row(list->row_count() > 0 ? 1 : 0); }

// Makes `row` current and the only highlighted row.
void highlight(u_datawindow *list, int row)
{
    list->scroll_to_row(row);
    list->select_row(0, false);
    list->select_row(row, true);
}

// Every number the list holds, in rows shown or filtered out.
QStringList numbers_in(const u_datawindow *list, const QString &column)
{
    QStringList out;
    ListStore *s = list->store();
    for (int r = 1; r <= s->row_count(); ++r)
        out << s->get_item_string(r, column);
    for (int r = 1; r <= s->filtered_count(); ++r)
        out << s->get_item_string(r, column, ListBuffer::Filter);
    return out;
}

// The window's warning of what goes with a row, then the list's own question.
void delete_after_warning(u_datawindow *list, const QString &warning)
{
    if (message_box(tishi, warning + QStringLiteral("\r\n您确认要进行此项操作吗？"), MsgIcon::Question,
                    MsgButtons::YesNo, 2)
        == 1)
        trigger_event(list, "user_shanchu");
}

// The row's number is a saved key that other rows may hang on.
bool number_is_saved(const ListStore *s, int row, const QString &key)
{
    return row >= 1 && row <= s->row_count() && !is_unsaved(s->get_item_status(row, 0))
           && !s->get_item_string(row, key, ListBuffer::Primary, true).isEmpty();
}

} // namespace

bool w_gcgl::has_project() const { return has_current(dw_2); }

QString w_gcgl::project_number() const
{
    return has_project() ? dw_2->get_item_string(dw_2->get_row(), QStringLiteral("xmbh")) : QString();
}

int w_gcgl::protect_saved_number(u_datawindow *list, const QString &key, int row,
                                 const QString &column)
{
    return column.compare(key, Qt::CaseInsensitive) == 0 && number_is_saved(list->store(), row, key)
               ? 2
               : 0;
}

void w_gcgl::lock_numbers()
{
    const struct {
        u_datawindow *list;
        QString key;
        int tab;
    } numbers[] = {{dw_2, QStringLiteral("xmbh"), m_xmbh_tab}, {dw_7, QStringLiteral("xybh"), m_xybh_tab}};
    for (const auto &n : numbers) {
        const bool locked = number_is_saved(n.list->store(), n.list->get_row(), n.key);
        const QString tab = QString::number(locked ? 0 : n.tab);
        if (n.list->describe(n.key + QStringLiteral(".taborder")) != tab)
            n.list->modify(n.key + QStringLiteral(".taborder=") + tab);
    }
}

bool w_gcgl::save_with_clean_up(u_datawindow *list, bool (*clean_up)(Transaction &),
                                const std::function<QString(Transaction &)> &check)
{
    if (list->accept_text() != 1)
        return false;
    // The check is asked inside the unit, so another copy of the program cannot change the
    // answer before the COMMIT; the rows and the removal of what hung on deleted rows commit
    // together, so neither is kept without the other.
    return save_list_and_say(list, check, clean_up);
}

QStringList w_gcgl::confirm_new_numbers(Transaction &t)
{
    QStringList renumbered;
    ListStore *s = dw_2->store();
    const QString xmbh = QStringLiteral("xmbh");
    for (int r = 1; r <= s->row_count(); ++r) {
        if (s->get_item_status(r, 0) != ItemStatus::NewModified || s->is_null(r, xmbh))
            continue;
        const QString number = s->get_item_string(r, xmbh);
        QStringList others = numbers_in(dw_2, xmbh);
        others.removeAt(r - 1);
        const QString stored = confirmed_project_number(t, number, QDate::currentDate(), others);
        if (stored == number)
            continue;
        s->set_item(r, xmbh, stored);
        // Contracts and budget items typed under the new project, not saved yet, follow it.
        for (u_datawindow *under : {dw_7, static_cast<u_datawindow *>(dw_3)}) {
            ListStore *u = under->store();
            for (int k = 1; k <= u->row_count(); ++k)
                if (is_unsaved(u->get_item_status(k, 0)) && u->get_item_string(k, xmbh) == number)
                    u->set_item(k, xmbh, stored);
        }
        renumbered << QStringLiteral("项目编号“%1”已在别处使用，此项目以编号“%2”保存。").arg(number, stored);
    }
    return renumbered;
}

// --- projects ------------------------------------------------------------------------------

void w_gcgl::cb_1_clicked()
{
    const bool was_empty = dw_2->row_count() == 0;
    QStringList numbers = saved_project_numbers(sqlca);
    numbers += numbers_in(dw_2, QStringLiteral("xmbh"));
    const int row = insert_first(dw_2);
    highlight(dw_2, row);
    dw_2->set_item(row, QStringLiteral("xmbh"),
                   next_project_number(QDate::currentDate(), numbers, was_empty));
    dw_7->reset();
    lock_numbers();
    // Typing goes into the new row, not onto the button.
    dw_2->set_column(QStringLiteral("xmbh"));
    dw_2->set_focus();
}

void w_gcgl::cb_2_clicked()
{
    delete_after_warning(dw_2, QStringLiteral("删除项目，会同时删除属于此项目的预算、协议、应收、应付、流水等信息。"));
}

void w_gcgl::cb_3_clicked()
{
    QStringList renumbered;
    const bool saved = save_with_clean_up(dw_2, delete_orphans_of_projects, [this, &renumbered](Transaction &t) {
        renumbered = confirm_new_numbers(t);
        return QString();
    });
    if (saved && !renumbered.isEmpty())
        message_box(tishi, renumbered.join(QLatin1Char('\n')));
    if (saved)
        dw_2->retrieve();
    lock_numbers();
}

// --- contracts -----------------------------------------------------------------------------

void w_gcgl::cb_20_clicked()
{
    if (!has_project()) {
        message_box(tishi, QStringLiteral("请首先选择需要添加协议的项目"));
        return;
    }
    const int row = insert_first(dw_7);
    dw_7->scroll_to_row(row);
    dw_7->set_item(row, QStringLiteral("xmbh"), project_number());
    lock_numbers();
    dw_7->set_column(QStringLiteral("xybh"));
    dw_7->set_focus();
}

void w_gcgl::cb_21_clicked()
{
    delete_after_warning(dw_7, QStringLiteral("删除项目，会同时删除属于此协议的应收、应付、流水等信息。"));
}

void w_gcgl::cb_22_clicked()
{
    if (dw_7->accept_text() != 1)
        return;
    // Every row of a contract is found by its number: a contract needs one.
    ListStore *s = dw_7->store();
    for (int r = 1; r <= s->row_count(); ++r)
        if (s->get_item_status(r, 0) != ItemStatus::NotModified
            && s->get_item_status(r, 0) != ItemStatus::New
            && s->get_item_string(r, QStringLiteral("xybh")).trimmed().isEmpty()) {
            dw_7->scroll_to_row(r);
            dw_7->set_column(QStringLiteral("xybh"));
            message_box(tishi, QStringLiteral("请输入协议编号"));
            return;
        }
    const auto check = [this](Transaction &t) { return missing_project(t, dw_7->store(), dw_2->store()); };
    if (save_with_clean_up(dw_7, delete_orphans_of_contracts, check) && has_project())
        dw_7->retrieve({project_number()});
    lock_numbers();
}

void w_gcgl::cb_23_clicked()
{
    if (!has_project()) {
        message_box(tishi, QStringLiteral("请首先选择项目"));
        return;
    }
    if (!has_current(dw_7)) {
        message_box(tishi, QStringLiteral("请首先选择协议"));
        return;
    }
    // The receivable hangs on the contract's saved pair of numbers.
    const int contract = dw_7->get_row();
    if (is_unsaved(dw_7->store()->get_item_status(contract, 0))) {
        message_box(tishi, QStringLiteral("请首先保存协议"));
        return;
    }
    const QVariant xmbh = dw_7->get_item(contract, QStringLiteral("xmbh"));
    const QVariant xybh = dw_7->get_item(contract, QStringLiteral("xybh"));
    const QVariant je = dw_7->get_item(contract, QStringLiteral("je"));
    const int row = dw_1->insert_row(0);
    highlight(dw_1, row);
    dw_1->set_item(row, QStringLiteral("xmbh"), xmbh);
    dw_1->set_item(row, QStringLiteral("xybh"), xybh);
    dw_1->set_item(row, QStringLiteral("ysje"), je);
    trigger_event(dw_1, "user_cunchu");
}

// --- budget --------------------------------------------------------------------------------

void w_gcgl::cb_4_clicked()
{
    if (!has_project()) {
        message_box(tishi, QStringLiteral("请首先选择需要做预算的项目"));
        return;
    }
    const int row = insert_first(dw_3);
    highlight(dw_3, row);
    dw_3->set_item(row, QStringLiteral("xmbh"), project_number());
}

void w_gcgl::cb_5_clicked() { trigger_event(dw_3, "user_shanchu"); }

void w_gcgl::cb_6_clicked()
{
    trigger_event(dw_3, "user_cunchu");
    // A failed save leaves the typed items on screen.
    const bool saved = dw_3->modified_count() == 0 && dw_3->deleted_count() == 0;
    if (saved && has_project())
        dw_3->retrieve({project_number()});
}

// --- selection -----------------------------------------------------------------------------

void w_gcgl::dw_2_clicked(int, int, int row, const QString &)
{
    dw_2->select_row(0, false);
    dw_2->select_row(row, true);
    if (row < 1)
        return;
    const QString name = shown_name(dw_2->get_item_string(row, QStringLiteral("xmmc")));
    const QVariant xmbh = dw_2->get_item(row, QStringLiteral("xmbh"));
    st_2->setText(name.isEmpty() ? QString() : QStringLiteral("项目名称：") + name);
    dw_3->retrieve({xmbh});
    dw_7->retrieve({xmbh});
    lock_numbers();
    st_3->clear();
    for (u_datawindow *list : {dw_4, dw_5, dw_6, dw_1, dw_8, dw_9})
        list->reset();
    st_4->setText(material_cost_text_none());
}

void w_gcgl::dw_7_clicked(int, int, int row, const QString &)
{
    dw_7->select_row(0, false);
    dw_7->select_row(row, true);
    if (row < 1)
        return;
    const QString name = shown_name(dw_7->get_item_string(row, QStringLiteral("xymc")));
    // The project number comes from the contract row itself.
    const QVariant xmbh = dw_7->get_item(row, QStringLiteral("xmbh"));
    const QVariant xybh = dw_7->get_item(row, QStringLiteral("xybh"));
    st_3->setText(name.isEmpty() ? QString() : QStringLiteral("协议名称：") + name);
    for (u_datawindow *list : {dw_4, dw_5, dw_6, dw_1, dw_8, dw_9})
        list->retrieve({xmbh, xybh});
    st_4->setText(material_cost_text(material_cost(sqlca, xmbh.toString(), xybh.toString())));
}
