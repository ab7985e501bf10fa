/*
 * Holds the rules and database steps behind the trade sheets: the two kinds, amount text in and
 * out, line checks, moving lines into or out of stock, the document total, generating a payable or
 * receivable, and keeping its paid amount equal to the sum of its instalments. Each database step
 * works in the caller's Transaction and returns false with the error left in it, using set_status
 * for refusals, so the caller's unit of work decides what stays; a separate refusal or beyond
 * string tells a refusal to show from a failure. generate_ledger reads the total and the payable,
 * may stop with a question before writing, then inserts or updates, books a payment and recomputes
 * the paid amount. number_in_use and numbers_passed_on read a list's pending edits before its
 * save.
 */
#include "trade_rules.h"

#include "amounts.h"
#include "dw/host_format.h"
#include "dw/list_store.h"
#include "stock_log.h"
#include "stock_receipt.h"
#include "transaction.h"

namespace {

// A value counts as blank when it is null, invalid or only spaces, so "  " is blank.
bool blank(const QVariant &v) { return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty(); }

} // namespace

const TradeKind &purchase_kind()
{
    // Function-local statics live for the whole program, so the sheets may keep the references
    // they are given.
    static const TradeKind k{false,
                             QStringLiteral("bp_cgrk"),
                             QStringLiteral("dev_dj"),
                             QStringLiteral("rkyf"),
                             QStringLiteral("rkss"),
                             QStringLiteral("出库采购入库"),
                             QStringLiteral("采购单号"),
                             QStringLiteral("入库"),
                             QStringLiteral("应付台帐")};
    return k;
}

const TradeKind &sale_kind()
{
    static const TradeKind k{true,
                             QStringLiteral("bp_xsck"),
                             QStringLiteral("dev_xsj"),
                             QStringLiteral("xsys"),
                             QStringLiteral("xsss"),
                             QStringLiteral("销售出库"),
                             QStringLiteral("销售单号"),
                             QStringLiteral("销售"),
                             QStringLiteral("应收台帐")};
    return k;
}

QString default_document_number(const QDate &day)
{
    return day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("01");
}

QString amount_text(double value)
{
    // Rounds half up to cents, then drops trailing zeros and a bare point: 12.50 gives "12.5" and
    // 3.00 gives "3". A value such as -0.004 can format as "-0.00", ends as "-0" and is shown as
    // "0".
    QString s = QString::number(round_half_up(value, 2), 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString parse_amount(const QString &field, const QString &text, double *value)
{
    *value = 0;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Read as a list cell reads a number: "nan", "inf" and "1e999" are no amounts.
    double v = 0;
    if (!host_typed_number(t, &v))
        return QStringLiteral("请输入正确的金额");
    // The check is of the amount as rounded to cents, as the column keeps it.
    if (QString why = amount_refusal(field, v); !why.isEmpty())
        return why;
    *value = round_half_up(v, 2);
    return {};
}

// A price of a line: not negative, and within its column.
static QString one_price_refusal(const QString &caption, const QVariant &price)
{
    // A price not given passes; price_refusal then stops before the amount check.
    if (price.isNull())
        return {};
    if (price.toDouble() < 0)
        return caption + QStringLiteral("不能为负数");
    return amount_refusal(caption, price);
}

// A line's prices (a sales line's cost price too) and the line's amount fit their columns.
static QString price_refusal(const TradeKind &k, const ListStore *lines, int r)
{
    // A sale also checks its cost price, which sits in dev_dj.
    if (k.sale)
        if (QString why = one_price_refusal(QStringLiteral("成本价"), lines->get_item(r, QStringLiteral("dev_dj")));
            !why.isEmpty())
            return why;
    const QVariant price = lines->get_item(r, k.price);
    // A null price ends the checks with no refusal, so the amount below is only checked when there
    // is a price.
    if (QString why = one_price_refusal(k.sale ? QStringLiteral("销售单价") : QStringLiteral("单价"), price);
        !why.isEmpty() || price.isNull())
        return why;
    // The line's amount is count times price, for example 3 × 12.5 = 37.5, checked against the
    // amount column.
    return amount_refusal(QStringLiteral("金额"),
                          lines->get_item(r, QStringLiteral("dev_count")).toDouble() * price.toDouble());
}

QString check_lines(const TradeKind &k, const ListStore *lines)
{
    const QString quantity = k.sale ? QStringLiteral("销售数量") : QStringLiteral("入库数量");
    for (int r = 1; r <= lines->row_count(); ++r) {
        // The first refusal found wins and names its 1-based row, for example 第2行：请选择仓库.
        const QString at = QStringLiteral("第%1行：").arg(r);
        if (blank(lines->get_item(r, QStringLiteral("seq_id"))))
            return at + QStringLiteral("请选择物料");
        if (blank(lines->get_item(r, QStringLiteral("store_id"))))
            return at + QStringLiteral("请选择仓库");
        const QVariant n = lines->get_item(r, QStringLiteral("dev_count"));
        // A missing count or one below 1 is refused.
        if (n.isNull() || n.toLongLong() < 1)
            return at + quantity + QStringLiteral("至少为1");
        if (blank(lines->get_item(r, QStringLiteral("ykdh"))))
            return at + QStringLiteral("没有") + k.number_name;
        if (!k.sale && blank(lines->get_item(r, QStringLiteral("gysmc"))))
            return at + QStringLiteral("没有供应商");
        if (const QString why = price_refusal(k, lines, r); !why.isEmpty())
            return at + why;
    }
    return {};
}

bool move_lines(Transaction &t, const TradeKind &k, const ListStore *lines, const QString &operator_name,
                const QDate &today, QString *refusal)
{
    // Cleared first, so a false return with an empty refusal means a database failure.
    refusal->clear();
    for (int r = 1; r <= lines->row_count(); ++r) {
        const qint64 seq_id = lines->get_item(r, QStringLiteral("seq_id")).toLongLong();
        const QString store_id = lines->get_item_string(r, QStringLiteral("store_id"));
        const qint64 count = lines->get_item(r, QStringLiteral("dev_count")).toLongLong();
        const QVariant price = lines->get_item(r, k.price);

        StockLogRow log;
        log.seq_id = seq_id;
        log.store_id = store_id;
        // Every log row gets the same store place and state.
        log.store_place = QStringLiteral("aa");
        log.dev_state = QStringLiteral("良好");
        log.dev_count = count;
        log.opration_type = k.log_type;
        log.opration_time = today;
        log.opration_name = operator_name;
        log.dev_dj = price;

        if (!k.sale) {
            bool refused = false;
            // A purchase goes through receive_stock; a refusal it flags is reported with the row
            // and the transaction's text.
            if (!receive_stock(t, seq_id, store_id, count, price, &refused)) {
                if (refused)
                    *refusal = QStringLiteral("第%1行：").arg(r) + t.SQLErrText;
                return false;
            }
        } else {
            // A sale takes from a stock row that is there, even below 0; a line whose material
            // the warehouse never held would log an outflow that moves nothing.
            QVariantList found;
            if (!t.select_into(QStringLiteral("SELECT 1 FROM bp_dev_store WHERE seq_id = ? AND store_id = ?"),
                               {seq_id, store_id}, found))
                return false;
            // SQLCode 100 is taken as no row found; set_status makes the transaction fail so the
            // caller's unit of work undoes the earlier lines.
            if (t.SQLCode == 100) {
                *refusal = QStringLiteral("第%1行：该仓库没有此物料的库存").arg(r);
                t.set_status(-1, *refusal);
                return false;
            }
            if (!t.exec(QStringLiteral("UPDATE bp_dev_store SET dev_count = dev_count - ? "
                                       "WHERE seq_id = ? AND store_id = ?"),
                        {count, seq_id, store_id}))
                return false;
            // Exactly one stock row must change, or the move is failed.
            if (t.SQLNRows != 1) {
                t.set_status(-1, QStringLiteral("库存没有写入"));
                return false;
            }
        }
        // The log row is written after the stock change of the same line.
        if (!insert_stock_log(t, log))
            return false;
    }
    return true;
}

bool document_total(Transaction &t, const TradeKind &k, const QString &number, double *total, QString *beyond)
{
    QVariantList row;
    // Sums every stored line under the number in the lines table, not only the ones on the sheet;
    // with no lines the sum is null and the total 0.
    if (!t.select_into(QStringLiteral("SELECT round(sum(dev_count * %1), 2) FROM %2 WHERE ykdh = ?")
                           .arg(k.price, k.lines),
                       {number}, row))
        return false;
    *total = row.value(0).isNull() ? 0.0 : row.value(0).toDouble();
    // Lines that each fit can add up to more than the payable's amount holds.
    if (const QString why = amount_refusal(QStringLiteral("合计金额"), *total); !why.isEmpty()) {
        t.set_status(-1, why);
        // beyond may be null when the caller only needs the failure.
        if (beyond)
            *beyond = why;
        return false;
    }
    return true;
}

namespace {

// The payable of `number`; false when the statement failed, `found` false when it has none.
bool read_ledger(Transaction &t, const TradeKind &k, const QString &number, LedgerRow *row, bool *found)
{
    // Reads the name, due and paid amount of the number's payable.
    QVariantList r;
    if (!t.select_into(QStringLiteral("SELECT gysmc, ysje, ssje FROM %1 WHERE ykdh = ?").arg(k.ledger), {number}, r))
        return false;
    *found = t.SQLCode == 0;
    if (*found) {
        *row = LedgerRow();
        row->name = r.value(0).toString().trimmed();
        row->due = r.value(1).toDouble();
        row->paid = r.value(2).toDouble();
    }
    return true;
}

} // namespace

// Compares in whole cents, so 0.1 + 0.2 and 0.3 both round to 30 and count as the same.
bool same_amount(double a, double b) { return qRound64(a * 100) == qRound64(b * 100); }

LedgerOutcome generate_ledger(Transaction &t, const TradeKind &k, const LedgerRequest &request, LedgerRow *row)
{
    double due = request.due;
    // An amount beyond its column is refused as one typed beyond it is, not as a failure.
    QString beyond;
    // Another copy of the program may have stored lines under the number since the sheet
    // read its total; the payable takes them too.
    if (request.due_is_total && !document_total(t, k, request.number, &due, &beyond))
        return beyond.isEmpty() ? LedgerOutcome::Failed : LedgerOutcome::Beyond;
    bool found = false;
    LedgerRow before;
    if (!read_ledger(t, k, request.number, &before, &found))
        return LedgerOutcome::Failed;
    // Recorded on the row read, so a question returned below can show the amount asked.
    before.requested_due = due;
    // Without an amount a payable is not created, but a payment is still booked under the
    // one the number has.
    if (due == 0 && (!found || request.paid == 0))
        return LedgerOutcome::NothingDue;
    const QString name = request.name.trimmed();
    // Names only clash when both are given and differ, and not when the user already accepted the
    // one on record.
    if (found && !before.name.isEmpty() && !name.isEmpty() && before.name != name
        && before.name != request.other_name_accepted) {
        *row = before;
        return LedgerOutcome::OtherName;
    }
    const QString day = request.today.toString(Qt::ISODate);
    if (!found) {
        // A new payable starts with nothing paid; an empty name is stored as null.
        if (!t.exec(QStringLiteral("INSERT INTO %1 (ykdh, gysmc, ysje, ssje, sj) VALUES (?, ?, ?, 0, ?)").arg(k.ledger),
                    {request.number, name.isEmpty() ? QVariant() : QVariant(name), due, day})
            || t.SQLNRows != 1)
            return LedgerOutcome::Failed;
    } else {
        // A due of 0 never changes the stored one. For example, stored 100 and asked 80 returns
        // LowerDue unless the request answered Lower or Keep for exactly 100; raising to 120 needs
        // no question.
        bool set_due = due != 0 && !same_amount(before.due, due);
        if (set_due && due < before.due) {
            if (request.lowering == LedgerRequest::Lowering::Ask
                || !same_amount(request.lowering_from, before.due)) {
                *row = before;
                return LedgerOutcome::LowerDue;
            }
            set_due = request.lowering == LedgerRequest::Lowering::Lower;
        }
        // A payable without a name takes the document's.
        const bool set_name = before.name.isEmpty() && !name.isEmpty();
        if (set_due || set_name) {
            // A null due keeps ysje, and the name only fills a gysmc that is null or blank.
            if (!t.exec(QStringLiteral("UPDATE %1 SET ysje = coalesce(?, ysje), "
                                       "gysmc = coalesce(nullif(trim(gysmc), ''), ?) WHERE ykdh = ?")
                            .arg(k.ledger),
                        {set_due ? QVariant(due) : QVariant(), name.isEmpty() ? QVariant() : QVariant(name),
                         request.number})
                || t.SQLNRows != 1)
                return LedgerOutcome::Failed;
        } else if (request.paid == 0) {
            *row = before;
            return LedgerOutcome::Unchanged;
        }
    }
    // The payment becomes an instalment row dated today.
    if (request.paid != 0
        && (!t.exec(QStringLiteral("INSERT INTO %1 (ykdh, ssje, sj) VALUES (?, ?, ?)").arg(k.instalments),
                    {request.number, request.paid, day})
            || t.SQLNRows != 1))
        return LedgerOutcome::Failed;
    // Kept because the reread below overwrites found.
    const bool existed = found;
    if (!recompute_paid(t, k.ledger, k.instalments, request.number, request.paid_field, &beyond))
        return beyond.isEmpty() ? LedgerOutcome::Failed : LedgerOutcome::Beyond;
    // Reread so the caller sees the due and the paid amount as stored after recompute_paid.
    if (!read_ledger(t, k, request.number, row, &found) || !found)
        return LedgerOutcome::Failed;
    row->requested_due = due;
    return existed ? LedgerOutcome::Updated : LedgerOutcome::Created;
}

bool recompute_paid(Transaction &t, const QString &ledger, const QString &instalments, const QString &number,
                    const QString &field, QString *beyond)
{
    QVariant paid;
    // The paid amount is written first and checked after; a refusal fails the transaction, so the
    // caller's unit of work undoes the write.
    if (!write_paid_sum(t, ledger, instalments, number, &paid))
        return false;
    // Payments that each fit can add up to more than the paid amount holds.
    const QString why = amount_refusal(field, paid);
    if (!why.isEmpty()) {
        t.set_status(-1, why);
        if (beyond)
            *beyond = why;
    }
    return why.isEmpty();
}

bool write_paid_sum(Transaction &t, const QString &ledger, const QString &instalments, const QString &number,
                    QVariant *paid)
{
    // The correlated subquery sums the instalments of the payable's own number; with none it
    // writes 0.
    if (!t.exec(QStringLiteral("UPDATE %1 SET ssje = (SELECT coalesce(round(sum(i.ssje), 2), 0) FROM %2 AS i "
                               "WHERE i.ykdh = %1.ykdh) WHERE ykdh = ?")
                    .arg(ledger, instalments),
                {number}))
        return false;
    // No row updated means the number has no payable.
    if (t.SQLNRows < 1) {
        t.set_status(-1, QStringLiteral("找不到单号为%1的记录").arg(number));
        return false;
    }
    QVariantList row;
    if (!t.select_into(QStringLiteral("SELECT ssje FROM %1 WHERE ykdh = ?").arg(ledger), {number}, row))
        return false;
    *paid = row.value(0);
    return true;
}

QString number_in_use(Transaction &t, const ListStore *rows, const QString &ledger, int *at)
{
    const QString ykdh = QStringLiteral("ykdh");
    // Numbers this save takes out of the table: deleted rows, and rows given another number.
    QStringList freed;
    // Each deleted row, and below each row given another number, frees one occurrence of its old
    // number in the table.
    for (int r = 1; r <= rows->deleted_count(); ++r)
        freed << rows->get_item_string(r, ykdh, ListBuffer::Delete, true);
    QVector<int> written;
    for (int r = 1; r <= rows->row_count(); ++r) {
        const ItemStatus status = rows->get_item_status(r, 0);
        // Rows not written by this save, or new rows never filled in, are skipped.
        if (status == ItemStatus::NotModified || status == ItemStatus::New)
            continue;
        if (status == ItemStatus::NewModified) {
            written << r;
            continue;
        }
        const QString before = rows->get_item_string(r, ykdh, ListBuffer::Primary, true);
        if (rows->get_item_string(r, ykdh) != before) {
            freed << before;
            written << r;
        }
    }
    for (const int r : written) {
        const QString number = rows->get_item_string(r, ykdh);
        bool twice = false;
        // A clash with another row on screen counts before the table is asked.
        for (int other = 1; other <= rows->row_count() && !twice; ++other)
            twice = other != r && rows->get_item_status(other, 0) != ItemStatus::New
                    && rows->get_item_string(other, ykdh) == number;
        QVariantList n;
        if (!twice && t.select_into(QStringLiteral("SELECT count(*) FROM %1 WHERE ykdh = ?").arg(ledger), {number}, n))
            twice = n.value(0).toLongLong() > freed.count(number);
        if (twice) {
            *at = r;
            return number;
        }
    }
    return {};
}

QStringList numbers_passed_on(const ListStore *rows, int *at, bool *cycle)
{
    const QString ykdh = QStringLiteral("ykdh");
    // The number a saved row gives up for another; empty when it keeps its own.
    auto given_up = [&](int r) {
        if (rows->get_item_status(r, 0) != ItemStatus::DataModified)
            return QString();
        const QString before = rows->get_item_string(r, ykdh, ListBuffer::Primary, true);
        return before == rows->get_item_string(r, ykdh) ? QString() : before;
    };
    // Deleted rows go before every other statement, so their numbers are free in time.
    QHash<QString, int> giver;
    QHash<QString, QString> renamed;   // old number → new
    for (int r = 1; r <= rows->row_count(); ++r)
        if (const QString before = given_up(r); !before.isEmpty()) {
            giver.insert(before, r);
            renamed.insert(before, rows->get_item_string(r, ykdh));
        }
    for (int r = 1; r <= rows->row_count(); ++r) {
        const QString own = given_up(r);
        if (own.isEmpty() && rows->get_item_status(r, 0) != ItemStatus::NewModified)
            continue;
        const QString taken = rows->get_item_string(r, ykdh);
        // Only a giving row after this one matters; a number given up earlier is already free.
        if (giver.value(taken, 0) <= r)
            continue;
        QStringList numbers{own, taken};
        *cycle = false;
        // Follows the chain of renames from the taken number. For example, row 1 renames A to B
        // and row 2 renames B to A: own A, taken B, next A equals own, so cycle is true and the
        // list is A, B.
        for (QString next = renamed.value(taken);; next = renamed.value(next)) {
            *cycle = next == own;
            // A number already seen also ends the walk, so a loop not through own cannot run
            // forever.
            if (*cycle || numbers.contains(next))
                break;
            numbers << next;
            if (!renamed.contains(next))
                break;
        }
        *at = r;
        return numbers;
    }
    return {};
}

QVariant stock_price(Transaction &t, const QVariant &seq_id, const QVariant &store_id)
{
    QVariantList row;
    // Missing ids, a failed read or no stock row all give 0.0; otherwise the stored price is
    // returned, which may itself be null.
    if (blank(seq_id) || blank(store_id)
        || !t.select_into(QStringLiteral("SELECT dev_dj FROM bp_dev_store WHERE seq_id = ? AND store_id = ?"),
                          {seq_id, store_id}, row)
        || t.SQLCode == 100)
        return 0.0;
    return row.value(0);
}
