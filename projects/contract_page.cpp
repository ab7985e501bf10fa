/*
 * Binds list pages to the contract their rows belong to, and receipt or payment lists to the
 * parent row they are booked against. ContractPage follows its list's retrieve and reset signals
 * to remember the contract keys it was filled for. It uses those keys for new rows and for
 * refills. ChildList follows the parent list's refills, current row changes and clicks, and
 * retrieves the rows whose fromid is the current parent's id. Its save writes the rows and
 * recomputes the contract's parent amounts in one transaction, then copies them into the parent
 * list as unchanged values.
 */
#include "contract_page.h"

#include "amounts.h"
#include "dialog_service.h"
#include "dw/list_def.h"
#include "globals.h"
#include "list_save.h"
#include "project_rules.h"
#include "transaction.h"
#include "u_datawindow.h"
#include "user_event.h"

#include <QDate>
#include <QHash>

namespace {

const QString tishi = QStringLiteral("提示");

// A current row exists only when the list has rows and get_row is past 0.
bool has_current(const u_datawindow *list) { return list->row_count() > 0 && list->get_row() > 0; }

bool same_id(const QVariant &a, const QVariant &b)
{
    // Two nulls count as the same id, and a null never matches a value. Otherwise both are
    // compared as 64-bit numbers, so 5 and "5" match.
    return a.isNull() ? b.isNull() : !b.isNull() && a.toLongLong() == b.toLongLong();
}

// New rows stand at the top.
int insert_at_top(u_datawindow *list)
{
    // An empty list has no row 1 to insert before, so 0 is passed instead.
    const int row = list->insert_row(list->row_count() > 0 ? 1 : 0);
    list->scroll_to_row(row);
    return row;
}

// The contract's name as the contract list shows it, else as stored.
QVariant contract_name(const u_datawindow *contracts, const ContractKeys &k)
{
    // The contract list is searched first, so the row takes a name typed there but not saved; both
    // keys are compared as QVariants.
    for (int r = 1; r <= contracts->row_count(); ++r)
        if (contracts->get_item(r, QStringLiteral("xmbh")) == k.xmbh
            && contracts->get_item(r, QStringLiteral("xybh")) == k.xybh)
            return contracts->get_item(r, QStringLiteral("xymc"));
    QVariantList row;
    sqlca.select_into(QStringLiteral("SELECT xymc FROM xyxx WHERE xmbh = ? AND xybh = ?"),
                      {k.xmbh, k.xybh}, row);
    // With no such contract, row stays empty and value(0) gives a null name.
    return row.value(0);
}

// Rows of the parent's contract, and the parent itself whatever its numbers are.
QString parent_and_its_contract(const QString &table)
{
    // Every %1 becomes the table, and the fragment binds the parent id twice. For id 7 it matches
    // row 7 and every row with row 7's xmbh and xybh.
    return QStringLiteral("%1.id = ? OR (%1.xmbh, %1.xybh) = "
                          "(SELECT p.xmbh, p.xybh FROM %1 AS p WHERE p.id = ?)")
        .arg(table);
}

} // namespace

bool list_has_changes(const u_datawindow *list)
{
    return list->modified_count() > 0 || list->deleted_count() > 0;
}

ContractKeys selected_contract(const u_datawindow *contracts)
{
    ContractKeys k;
    if (!has_current(contracts))
        return k;
    const int row = contracts->get_row();
    k.xmbh = contracts->get_item(row, QStringLiteral("xmbh"));
    k.xybh = contracts->get_item(row, QStringLiteral("xybh"));
    k.valid = true;
    return k;
}

void set_stored_item(ListStore *store, int row, const QString &column, const QVariant &value)
{
    const int col = store->definition().column_number(column);
    // set_item counts as a change, so the statuses it would overwrite are read first.
    const ItemStatus row_was = store->get_item_status(row, 0);
    const ItemStatus col_was = store->get_item_status(row, col);
    if (store->set_item(row, column, value) != 1)
        return;
    // A row that was unchanged is made unchanged as a whole. In a changed row, the column is reset
    // only if it was unchanged; a column already edited stays marked as edited.
    if (row_was == ItemStatus::NotModified)
        store->set_item_status(row, 0, ListBuffer::Primary, ItemStatus::NotModified);
    else if (col_was == ItemStatus::NotModified)
        store->set_item_status(row, col, ListBuffer::Primary, ItemStatus::NotModified);
}

// --- ContractPage ---------------------------------------------------------------------------

ContractPage::ContractPage(u_datawindow *list, u_datawindow *contracts, Setup setup, QObject *parent)
    : QObject(parent), m_list(list), m_contracts(contracts), m_setup(std::move(setup))
{
    // The rows hang on their contract, which another copy of the program may delete.
    list->save_check = [this](Transaction &t) {
        return missing_contract(t, m_list->store(), m_setup.xybh_column, m_contracts->store());
    };
    ListStore *s = list->store();
    // m_retrieving lasts from retrieve_start to retrieve_end, so a reset during a retrieve is not
    // taken for an emptying.
    connect(s, &ListStore::retrieve_start, this, [this] { m_retrieving = true; });
    connect(s, &ListStore::retrieve_end, this, [this](int rows) {
        m_retrieving = false;
        const QVariantList args = m_list->store()->last_arguments();
        // A failed retrieve (rows below 0), or one with fewer than two arguments, leaves m_shown
        // as it was. Otherwise the first two arguments become the shown xmbh and xybh.
        if (rows >= 0 && args.size() >= 2)
            m_shown = {args.at(0), args.at(1), true};
    });
    // Emptied (a project was clicked): the list holds no contract's rows any more. A sort
    // keeps its rows and their contract.
    connect(s, &ListStore::reset_done, this, [this] {
        if (!m_retrieving && m_list->row_count() == 0)
            m_shown = {};
    });
}

ContractKeys ContractPage::keys() const
{
    // Once the list is filled, its contract wins over the selection: after a retrieve for contract
    // A, selecting B without a refill still gives A's keys.
    return m_shown.valid ? m_shown : selected_contract(m_contracts);
}

void ContractPage::refill()
{
    const ContractKeys k = keys();
    // Without valid keys nothing is retrieved, and the list keeps its rows.
    if (k.valid)
        m_list->retrieve({k.xmbh, k.xybh});
}

void ContractPage::add()
{
    const ContractKeys k = keys();
    if (!k.valid) {
        message_box(tishi, m_setup.no_contract);
        return;
    }
    // Pinning the keys here keeps later adds on the same contract, even if the selection moves
    // before any retrieve.
    m_shown = k;
    const int row = insert_at_top(m_list);
    m_list->set_item(row, QStringLiteral("xmbh"), k.xmbh);
    m_list->set_item(row, m_setup.xybh_column, k.xybh);
    if (!m_setup.today_column.isEmpty())
        m_list->set_item(row, m_setup.today_column, QDate::currentDate());
    if (!m_setup.name_column.isEmpty())
        m_list->set_item(row, m_setup.name_column, contract_name(m_contracts, k));
}

void ContractPage::remove()
{
    // refuse_delete is asked only when there is a current row. Without a hook or a current row,
    // the delete event fires unchecked.
    if (refuse_delete && has_current(m_list)) {
        const QString why = refuse_delete(m_list->get_row());
        if (!why.isEmpty()) {
            message_box(tishi, why);
            return;
        }
    }
    trigger_event(m_list, "user_shanchu");
}

void ContractPage::save()
{
    // A value the list refuses to accept stops the save before the save event fires.
    if (m_list->accept_text() != 1)
        return;
    trigger_event(m_list, "user_cunchu");
    // Changes left after the save event mean it failed, so the typed rows stay. No changes left
    // means it succeeded, and the rows are read again.
    if (!list_has_changes(m_list))
        refill();
}

// --- ChildList ------------------------------------------------------------------------------

ChildList::ChildList(ContractPage *parent, u_datawindow *list, Setup setup, QObject *owner)
    : QObject(owner), m_page(parent), m_parent(parent->list()), m_list(list), m_setup(std::move(setup))
{
    ListStore *p = m_parent->store();
    connect(p, &ListStore::reset_done, this, &ChildList::parent_refilled);
    connect(p, &ListStore::current_row_changed, this, &ChildList::parent_row_changed);
    // A click on the current row shows its rows again, as a click on any other row does; a
    // click on no row (the header, the totals, below the last row) empties the list.
    connect(m_parent, &ListControl::clicked_event, this,
            [this](int, int, int row, const QString &, int *) {
                if (row >= 1 && row <= m_parent->row_count())
                    show_rows_of(row);
                else
                    clear_rows();
            });
    // The page holds a single refuse_delete, so a second ChildList on the same page would replace
    // this one.
    parent->refuse_delete = [this](int row) { return refuse_parent_delete(row); };
}

void ChildList::clear_rows()
{
    // m_parent_id goes null with the rows, so the next current row with any id counts as a change.
    m_list->reset();
    m_parent_id = QVariant();
}

void ChildList::show_rows_of(int parent_row)
{
    const QVariant id = m_parent->get_item(parent_row, QStringLiteral("id"));
    // A parent row not saved yet has no id, and so no rows to show.
    if (id.isNull()) {
        clear_rows();
        return;
    }
    m_parent_id = id;
    m_list->retrieve({id});
}

void ChildList::parent_refilled()
{
    // The current row event that ends a refill is this handler's to answer.
    m_refilling = true;
    if (!m_parent_id.isNull()) {
        // The shown parent is sought by id across all rows, as in "id = 7", so its place after a
        // sort does not matter.
        const int row = m_parent->find(QStringLiteral("id = ") + m_parent_id.toString(), 1,
                                       m_parent->row_count());
        if (row > 0) {
            // Read again (a save, a sort): the row and its receipts stay in view.
            m_parent->set_row(row);
            return;
        }
    }
    // Either no parent was shown or it is gone from the refilled list, so the rows are emptied.
    clear_rows();
}

void ChildList::parent_row_changed(int row)
{
    // The row change that follows a refill is skipped once, so set_row in parent_refilled neither
    // retrieves again nor empties the list.
    if (m_refilling) {
        m_refilling = false;
        return;
    }
    const QVariant id = row >= 1 ? m_parent->get_item(row, QStringLiteral("id")) : QVariant();
    // Moving between rows with the same id does nothing. Moving from id 7 to id 9 retrieves 9's
    // rows, and moving to no row empties the list.
    if (!same_id(id, m_parent_id)) {
        if (row >= 1)
            show_rows_of(row);
        else
            clear_rows();
    }
}

QString ChildList::refuse_parent_delete(int row) const
{
    const QVariant id = m_parent->get_item(row, QStringLiteral("id"));
    // A parent row not saved yet cannot have stored rows, so its delete is allowed.
    if (id.isNull())
        return {};
    // Rows in view answer without a query. Otherwise the table is counted by fromid, so rows saved
    // elsewhere also refuse the delete.
    if (same_id(id, m_parent_id) && m_list->row_count() > 0)
        return m_setup.has_rows;
    QVariantList n;
    sqlca.select_into(QStringLiteral("SELECT count(*) FROM %1 WHERE fromid = ?").arg(m_setup.table),
                      {id}, n);
    return n.value(0).toLongLong() > 0 ? m_setup.has_rows : QString();
}

void ChildList::add()
{
    if (!has_current(m_parent)) {
        message_box(tishi, m_setup.no_parent);
        return;
    }
    const int parent_row = m_parent->get_row();
    const QVariant id = m_parent->get_item(parent_row, QStringLiteral("id"));
    if (id.isNull()) {
        message_box(tishi, m_setup.unsaved_parent);
        return;
    }
    // If the current parent is not the shown one, its rows are brought into view first, so the new
    // row sits among its siblings.
    if (!same_id(id, m_parent_id))
        show_rows_of(parent_row);
    const int row = insert_at_top(m_list);
    m_list->set_item(row, QStringLiteral("fromid"), id);
    m_list->set_item(row, QStringLiteral("rq"), QDate::currentDate());
    m_list->set_item(row, QStringLiteral("ssr"), g_username);
}

void ChildList::remove() { trigger_event(m_list, "user_shanchu"); }

bool ChildList::save()
{
    if (m_list->accept_text() != 1)
        return false;
    // The parent id is taken once, so the three callbacks and the retrieve after the save all use
    // the same parent.
    const QVariant parent = m_parent_id;
    // The rows hang on their receivable (payable), which another copy of the program may
    // have deleted with its contract.
    const auto parent_still_there = [&](Transaction &t) {
        QVariantList n;
        // Only a count of 0 refuses the save; a count query that fails gives an empty answer.
        if (!parent.isNull()
            && t.select_into(QStringLiteral("SELECT count(*) FROM %1 WHERE id = ?").arg(m_setup.parent_table),
                             {parent}, n)
            && n.value(0).toLongLong() == 0)
            return m_setup.parent_gone;
        return QString();
    };
    QVariant sum;
    const auto amounts = [&](Transaction &t) {
        if (parent.isNull())
            return true;
        QVariantList row;
        // The recompute covers the parent's whole contract, then the parent's own new sum is read
        // into sum.
        if (!recompute_amounts(t, m_setup, parent.toLongLong())
            || !t.select_into(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(m_setup.amount, m_setup.parent_table),
                              {parent}, row))
            return false;
        sum = row.value(0);
        return true;
    };
    // Rows that each fit can sum to more than the parent's amount can hold: refused in the
    // words and under the title of an amount typed beyond its column.
    const auto sum_fits = [&](Transaction &) {
        // sum_fits reads the sum that amounts stored, so it depends on amounts having run. With no
        // parent, sum stays null.
        const ListDef &def = m_parent->store()->definition();
        return column_amount_refusal(def, def.column_number(m_setup.amount), sum);
    };
    if (!save_list_and_say(m_list, parent_still_there, amounts, sum_fits))
        return false;
    if (parent.isNull())
        return true;
    show_amounts();
    const int row = m_list->get_row();
    // The current row's id is kept across the retrieve: a row with id 12 is found again by "id =
    // 12" and scrolled to. A new row whose id is still null is not sought.
    const QVariant current = row > 0 ? m_list->get_item(row, QStringLiteral("id")) : QVariant();
    m_list->retrieve({parent});
    if (!current.isNull())
        if (const int again = m_list->find(QStringLiteral("id = ") + current.toString(), 1, m_list->row_count()); again > 0)
            m_list->scroll_to_row(again);
    return true;
}

// The parent list shows the amounts as stored now; rows not saved yet keep theirs.
void ChildList::show_amounts()
{
    const QString table = m_setup.parent_table;
    QVector<QVariantList> rows;
    // Selects the parent and every row of its contract, the rows recompute_amounts wrote, with
    // m_parent_id bound twice.
    if (!sqlca.exec(QStringLiteral("SELECT id, %1 FROM %2 WHERE ").arg(m_setup.amount, table)
                        + parent_and_its_contract(table),
                    {m_parent_id, m_parent_id}, &rows))
        return;
    QHash<qint64, QVariant> amount;
    for (const QVariantList &r : rows)
        amount.insert(r.value(0).toLongLong(), r.value(1));
    ListStore *s = m_parent->store();
    for (int row = 1; row <= s->row_count(); ++row) {
        const QVariant id = s->get_item(row, QStringLiteral("id"));
        // Only rows with an id that the query returned get the stored amount; rows not saved yet
        // keep theirs.
        if (!id.isNull() && amount.contains(id.toLongLong()))
            set_stored_item(s, row, m_setup.amount, amount.value(id.toLongLong()));
    }
}

bool recompute_amounts(Transaction &t, const ChildList::Setup &setup, qint64 parent_id)
{
    const QString table = setup.parent_table;
    // sum over no rows is NULL, so a parent without rows gets NULL, and round(…, 2) keeps two
    // decimals. %1 stands for the parent table each of the three times it appears.
    return t.exec(QStringLiteral("UPDATE %1 SET %2 = (SELECT round(sum(c.je), 2) FROM %3 AS c "
                                 "WHERE c.fromid = %1.id) WHERE ")
                          .arg(table, setup.amount, setup.table)
                      + parent_and_its_contract(table),
                  {parent_id, parent_id});
}
