/*
 * Pairs a list of payables or receivables (dw_2) with the payment rows of one number (dw_1); the
 * LedgerKind picks the titles, the table and list names and small layout differences. Every change
 * of the current ledger row goes through follow, which offers to save unsaved payment rows before
 * show_rows_of retrieves the new number's rows and lock_number freezes the number cell once rows
 * exist under it. m_shown holds the number whose rows are on view, and saved_number gives an empty
 * number for unsaved ledger rows, so those never show or take payments. Saving payments also
 * rewrites the ledger's paid sum, which show_paid_amount then copies back into dw_2.
 */
#include "ledger_sheet.h"

#include "activemenu.h"
#include "amounts.h"
#include "contract_page.h"
#include "dialog_service.h"
#include "f_xt_resize.h"
#include "fonts.h"
#include "globals.h"
#include "trade_rules.h"
#include "trade_saves.h"
#include "transaction.h"
#include "u_datawindow.h"
#include "units.h"
#include "uo_button_xp.h"
#include "user_event.h"
#include "window_util.h"

#include <QCloseEvent>
#include <QDate>
#include <QLabel>

namespace {

const QString tishi = QStringLiteral("提示");

// Used both to decide whether to ask before leaving and whether a save has anything to write.
bool has_changes(const ListControl *list) { return list->modified_count() > 0 || list->deleted_count() > 0; }

// Rows with these statuses have no stored number yet, so saved_number treats them as having none.
bool is_unsaved(ItemStatus s) { return s == ItemStatus::New || s == ItemStatus::NewModified; }

uo_button_xp *button(QWidget *parent, const char *name, const char *caption, int x, int y)
{
    return uo_button_xp::make(parent, name, QString::fromUtf8(caption), x, y, 325);
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    let_clicks_through(l);
    l->setFont(song_font(12));
    place_units(l, x, y, 402, 80);
    return l;
}

// Unsaved rows: save them (1), drop them (2) or stay (3).
int ask_to_save()
{
    return message_box(QStringLiteral("注意"), QStringLiteral("数据已经被修改，是否存盘？"), MsgIcon::Question,
                       MsgButtons::YesNoCancel);
}

} // namespace

const LedgerKind &payables_kind()
{
    // The first member is the receivables flag read as m_kind.receivables, false here and true for
    // receivables_kind.
    static const LedgerKind k{false,
                              QStringLiteral("应付"),
                              QStringLiteral("rkyf"),
                              QStringLiteral("rkss"),
                              QStringLiteral("d_wlcg_yf"),
                              QStringLiteral("d_wlcg_ss"),
                              QStringLiteral("入库单号"),
                              QStringLiteral("付款")};
    return k;
}

const LedgerKind &receivables_kind()
{
    static const LedgerKind k{true,
                              QStringLiteral("应收"),
                              QStringLiteral("xsys"),
                              QStringLiteral("xsss"),
                              QStringLiteral("d_wlxs_ys"),
                              QStringLiteral("d_wlxs_ss"),
                              QStringLiteral("销售单号"),
                              QStringLiteral("收款")};
    return k;
}

LedgerSheet::LedgerSheet(const LedgerKind &kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    setWindowTitle(kind.title);
    setProperty("tag", kind.title);
    // The same design size that sizeHint returns.
    resize(units::x_to_px(design_width), units::y_to_px(design_height));

    st_1 = caption(this, "st_1", kind.title + QStringLiteral("列表："), 23, 28);
    dw_2 = new ListControl(this);
    dw_2->setObjectName(QStringLiteral("dw_2"));
    dw_2->set_dataobject(kind.ledger_list);
    place_units(dw_2, 0, 128, 2016, 1548);
    // The first and third ledger buttons sit at slightly different x positions for the two kinds.
    cb_1 = button(this, "cb_1", "增加", kind.receivables ? 357 : 329, 1712);
    cb_2 = button(this, "cb_2", "删除", 809, 1712);
    cb_3 = button(this, "cb_3", "保存", kind.receivables ? 1262 : 1289, 1712);
    st_3 = caption(this, "st_3", kind.rows_name + QStringLiteral("记录："), 2034, 36);
    dw_1 = new u_datawindow(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->set_dataobject(kind.rows_list);
    place_units(dw_1, 2043, 128, 1216, 1696);
    cb_20 = button(this, "cb_20", "增加", 3301, 300);
    cb_21 = button(this, "cb_21", "删除", 3301, 488);
    cb_10 = button(this, "cb_10", "保存", 3301, 676);

    // Queued, so each click handler runs from the event loop after the click's own emission has
    // returned.
    const auto q = Qt::QueuedConnection;
    connect(cb_1, &QPushButton::clicked, this, &LedgerSheet::cb_1_clicked, q);
    connect(cb_2, &QPushButton::clicked, this, &LedgerSheet::cb_2_clicked, q);
    connect(cb_3, &QPushButton::clicked, this, &LedgerSheet::cb_3_clicked, q);
    connect(cb_20, &QPushButton::clicked, this, &LedgerSheet::cb_20_clicked, q);
    connect(cb_21, &QPushButton::clicked, this, &LedgerSheet::cb_21_clicked, q);
    connect(cb_10, &QPushButton::clicked, this, &LedgerSheet::cb_10_clicked, q);

    connect(dw_2->store(), &ListStore::current_row_changed, this, &LedgerSheet::parent_row_changed);
    // A click highlights the row clicked, and one on the header or below the last row every
    // row. A click on the row already current shows its rows again, as any other row's click
    // does.
    connect(dw_2, &ListControl::clicked_event, this, [this](int, int, int row, const QString &, int *) {
        dw_2->select_row(0, false);
        dw_2->select_row(row, true);
        // Only the row already shown, with no unsaved payment edits, is re-read here, so
        // re-reading cannot drop typing; a click on any other row reaches follow through
        // current_row_changed.
        if (row >= 1 && row <= dw_2->row_count() && !has_changes(dw_1)
            && saved_number(row) == m_shown)
            show_rows_of(m_shown);
    });
    // The save says what the database refused, in its own box.
    connect(dw_2, &ListControl::dberror_event, this,
            [](long, const QString &, const QString &, ListBuffer, int, int *result) { *result = 1; });
    // A number with payments under it is their only link to the payable: its cell takes no
    // typing (lock_number), and an edit that reaches it anyway is dropped.
    m_number_tab = dw_2->describe(QStringLiteral("ykdh.taborder")).toInt();
    connect(dw_2, &ListControl::itemchanged_event, this,
            [this](int row, const QString &column, const QString &, int *result) {
                if (column.compare(QLatin1String("ykdh"), Qt::CaseInsensitive) != 0)
                    return;
                const QString number = saved_number(row);
                // Unsaved rows give an empty number and so stay editable; 2 drops the edit.
                if (!number.isEmpty() && has_rows(number))
                    *result = 2;
            });
}

LedgerSheet::~LedgerSheet() = default;

QSize LedgerSheet::sizeHint() const { return {units::x_to_px(design_width), units::y_to_px(design_height)}; }

void LedgerSheet::open()
{
    // Both lists use the global transaction; follow then shows the rows of whatever row is current
    // after the retrieval.
    dw_1->set_trans_object(&sqlca);
    dw_2->set_trans_object(&sqlca);
    dw_2->retrieve();
    follow(dw_2->get_row());
    xt_record_design(this);
    // Set only after the design is recorded, so resizeEvent does not call f_xt_resize before open
    // has run.
    m_designed = true;
}

void LedgerSheet::activate()
{
    // The payment list becomes the global current list and the target of menu "05".
    g_dw = dw_1;
    activemenu(QStringLiteral("05"), dw_1);
}

void LedgerSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Receivables resize on every show, payables on every resize after open.
    if (m_kind.receivables)
        f_xt_resize(this);
}

void LedgerSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_kind.receivables && m_designed)
        f_xt_resize(this);
}

void LedgerSheet::closeEvent(QCloseEvent *event)
{
    // Payment rows are checked before the ledger; answer 2 drops that list's changes and moves on,
    // while 3 or a failed save keeps the sheet open.
    for (auto *list : {static_cast<ListControl *>(dw_1), dw_2}) {
        list->accept_text();
        if (!has_changes(list))
            continue;
        const int answer = ask_to_save();
        if (answer == 3 || (answer == 1 && !(list == dw_1 ? save_rows() : save_ledger()))) {
            event->ignore();
            return;
        }
    }
    closebutton();
    QWidget::closeEvent(event);
}

QString LedgerSheet::saved_number(int row) const
{
    const ListStore *s = dw_2->store();
    // Row numbers are 1-based; out of range or unsaved rows give an empty string, and trimming
    // lets padded stored numbers compare equal to m_shown.
    if (row < 1 || row > s->row_count() || is_unsaved(s->get_item_status(row, 0)))
        return {};
    return s->get_item_string(row, QStringLiteral("ykdh"), ListBuffer::Primary, true).trimmed();
}

bool LedgerSheet::has_rows(const QString &number) const
{
    // Payment rows already on view answer without a query; otherwise the instalments table is
    // counted, and a failed query leaves n empty, which reads as 0 and so false.
    if (number == m_shown && dw_1->row_count() > 0)
        return true;
    QVariantList n;
    sqlca.select_into(QStringLiteral("SELECT count(*) FROM %1 WHERE ykdh = ?").arg(m_kind.instalments), {number}, n);
    return n.value(0).toLongLong() > 0;
}

int LedgerSheet::row_of_number(const QString &number) const
{
    // Returns 0 when no saved row holds the number.
    for (int r = 1; r <= dw_2->row_count(); ++r)
        if (saved_number(r) == number)
            return r;
    return 0;
}

void LedgerSheet::show_rows_of(const QString &number)
{
    // Set before retrieving; an empty number clears the payment list instead.
    m_shown = number;
    if (number.isEmpty())
        dw_1->reset();
    else
        dw_1->retrieve({number});
    lock_number();
}

void LedgerSheet::lock_number()
{
    const QString number = saved_number(dw_2->get_row());
    const bool locked = !number.isEmpty() && has_rows(number);
    // A locked number gets tab order 0; modify runs only when the order differs, so repeated calls
    // change nothing.
    const QString tab = QString::number(locked ? 0 : m_number_tab);
    if (dw_2->describe(QStringLiteral("ykdh.taborder")) != tab)
        dw_2->modify(QStringLiteral("ykdh.taborder=") + tab);
}

bool LedgerSheet::follow(int row)
{
    const QString number = saved_number(row);
    if (row >= 1) {
        dw_2->select_row(0, false);
        dw_2->select_row(row, true);
    }
    // The same non-empty number needs no reload and keeps unsaved payment edits; an empty number
    // always falls through.
    if (number == m_shown && !m_shown.isEmpty())
        return true;
    dw_1->accept_text();
    // E.g. leaving payable A with edited payments for B: Yes saves and shows B, No shows B and
    // loses the edits, Cancel or a failed save returns false and moves back to A.
    if (has_changes(dw_1)) {
        const int answer = ask_to_save();
        if (answer == 3 || (answer == 1 && !save_rows())) {
            // Back to the payable whose rows are still on view, once the list has finished
            // moving its current row.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Looked up by number, since rows may have moved; nothing happens if A is gone
                    // or already current.
                    if (const int back = row_of_number(m_shown); back > 0 && back != dw_2->get_row()) {
                        dw_2->scroll_to_row(back);
                        dw_2->select_row(0, false);
                        dw_2->select_row(back, true);
                    }
                },
                Qt::QueuedConnection);
            return false;
        }
    }
    show_rows_of(number);
    return true;
}

void LedgerSheet::parent_row_changed(int row) { follow(row); }

void LedgerSheet::cb_1_clicked()
{
    const int row = dw_2->insert_row(0);
    dw_2->scroll_to_row(row);
}

void LedgerSheet::cb_2_clicked()
{
    // An empty list does nothing and no current row gets a message; unsaved rows skip the payments
    // check.
    if (dw_2->row_count() <= 0)
        return;
    const int row = dw_2->get_row();
    if (row <= 0) {
        message_box(QStringLiteral("提示信息"), QStringLiteral("请选择将要删除的数据行!"));
        return;
    }
    const QString number = saved_number(row);
    if (!number.isEmpty() && has_rows(number)) {
        message_box(tishi, QStringLiteral("此%1已有%2记录，不能删除").arg(m_kind.title, m_kind.rows_name));
        return;
    }
    // Default button 2; only answer 1 deletes.
    if (message_box(tishi, QStringLiteral("您确认要删除指定行的数据吗？"), MsgIcon::Exclamation, MsgButtons::YesNo, 2)
        == 1)
        dw_2->delete_row(row);
}

bool LedgerSheet::save_ledger()
{
    // A rejected typed value stops the save, as does a blank number on any row, which is scrolled
    // to.
    if (dw_2->accept_text() != 1)
        return false;
    for (int r = 1; r <= dw_2->row_count(); ++r)
        if (dw_2->get_item_string(r, QStringLiteral("ykdh")).trimmed().isEmpty()) {
            dw_2->scroll_to_row(r);
            message_box(tishi, QStringLiteral("请输入") + m_kind.number_name);
            return false;
        }
    // Said in words before the database refuses the second payable of a number, or a number
    // handed on within the save before its row gives it up.
    return !has_changes(dw_2) || write_list(dw_2, [this](Transaction &t) {
               int at = 0;
               const QString used = number_in_use(t, dw_2->store(), m_kind.ledger, &at);
               if (!used.isEmpty()) {
                   dw_2->scroll_to_row(at);
                   return QStringLiteral("%1“%2”已被使用，请输入其他%1").arg(m_kind.number_name, quoted_value(used.trimmed()));
               }
               bool cycle = false;
               const QStringList passed = numbers_passed_on(dw_2->store(), &at, &cycle);
               // With a cycle, passed holds the numbers in it, and exactly two form a swap.
               if (passed.isEmpty())
                   return QString();
               dw_2->scroll_to_row(at);
               if (cycle) {
                   QStringList quoted;
                   for (const QString &n : passed)
                       quoted << QStringLiteral("“%1”").arg(n.trimmed());
                   if (quoted.size() == 2)
                       return QStringLiteral("%1%2与%3不能在一次保存中互换，请先将其中一个改为未使用的%1并保存，再改另一个")
                           .arg(m_kind.number_name, quoted[0], quoted[1]);
                   return QStringLiteral("%1%2不能在一次保存中轮换，请先将其中一个改为未使用的%1并保存，再改其余的")
                       .arg(m_kind.number_name, quoted.join(QStringLiteral("、")));
               }
               // Here passed.value(1) is the number still held and value(2) what its row changes
               // it to in this save.
               return QStringLiteral("%1“%2”要在本次保存中改为“%3”之后才空出，本行不能同时使用它："
                                     "请先保存那一行的改动，再改本行")
                   .arg(m_kind.number_name, passed.value(1).trimmed(), passed.value(2).trimmed());
           });
}

void LedgerSheet::cb_3_clicked()
{
    if (save_ledger())
        // A payable saved just now takes payments from now on.
        follow(dw_2->get_row());
}

void LedgerSheet::cb_20_clicked()
{
    // Only a saved ledger row takes payments, and if its rows are not on view, follow must first
    // succeed, prompt included.
    const int parent = dw_2->get_row();
    const QString number = saved_number(parent);
    if (number.isEmpty()) {
        message_box(tishi, QStringLiteral("请首先选择应收记录"));
        return;
    }
    if (number != m_shown && !follow(parent))
        return;
    const int row = dw_1->insert_row(0);
    dw_1->scroll_to_row(row);
    // The new row gets the number, today's date and the cursor in the amount column.
    dw_1->set_item(row, QStringLiteral("ykdh"), number);
    dw_1->set_item(row, QStringLiteral("sj"), QDate::currentDate());
    dw_1->set_column(QStringLiteral("ssje"));
    dw_1->set_focus();
}

// Deleting payments is handed to the payment list's user_shanchu event.
void LedgerSheet::cb_21_clicked() { trigger_event(dw_1, "user_shanchu"); }

bool LedgerSheet::save_rows()
{
    if (dw_1->accept_text() != 1)
        return false;
    const bool changed = has_changes(dw_1);
    const QString number = m_shown;
    // With no number shown there is nowhere to save, so this succeeds only if nothing changed.
    if (number.isEmpty())
        return !changed;
    QVariant paid;
    const auto write_paid = [&](Transaction &t) {
        return write_paid_sum(t, m_kind.ledger, m_kind.instalments, number, &paid);
    };
    // Payments that each fit can sum beyond the paid amount's column: refused as an amount
    // typed beyond its column is, in the same words and under the same title.
    const auto paid_fits = [&](Transaction &) {
        const ListDef &def = dw_2->store()->definition();
        return column_amount_refusal(def, def.column_number(QStringLiteral("ssje")), paid);
    };
    if (!write_list(dw_1, {}, write_paid, paid_fits))
        return false;
    // The paid amount is refreshed and the number relocked, since it may now have rows under it.
    show_paid_amount();
    lock_number();
    // Read again: saved rows learn their ids; the current row stays current.
    const int row = dw_1->get_row();
    // The id is taken before the retrieval and searched for after it; rows without an id leave the
    // current row where the retrieval puts it.
    const QVariant current = row > 0 ? dw_1->get_item(row, QStringLiteral("id")) : QVariant();
    dw_1->retrieve({number});
    if (!current.isNull())
        if (const int again = dw_1->find(QStringLiteral("id = ") + current.toString(), 1, dw_1->row_count());
            again > 0)
            dw_1->scroll_to_row(again);
    return true;
}

void LedgerSheet::cb_10_clicked() { save_rows(); }

// The payable rows of the shown number take the paid amount as stored; their other unsaved
// edits stay.
void LedgerSheet::show_paid_amount()
{
    QVariantList paid;
    // A failed query or non-zero SQLCode leaves the ledger list untouched.
    if (!sqlca.select_into(QStringLiteral("SELECT ssje FROM %1 WHERE ykdh = ?").arg(m_kind.ledger), {m_shown}, paid)
        || sqlca.SQLCode != 0)
        return;
    for (int r = 1; r <= dw_2->row_count(); ++r)
        if (saved_number(r) == m_shown)
            set_stored_item(dw_2->store(), r, QStringLiteral("ssje"), paid.value(0));
}
