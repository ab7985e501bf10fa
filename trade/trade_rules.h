#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class ListStore;
class Transaction;

// What differs between a purchase (采购入库 → payable 应付) and a sale (销售出库 → receivable
// 应收); everything else the two documents do alike.
struct TradeKind {
    bool sale;
    QString lines;         // bp_cgrk | bp_xsck
    QString price;         // the price that makes the document's total: dev_dj | dev_xsj
    QString ledger;        // rkyf | xsys
    QString instalments;   // rkss | xsss
    QString log_type;      // 出库采购入库 | 销售出库
    QString number_name;   // 采购单号 | 销售单号
    QString verb;          // 入库 | 销售
    QString ledger_name;   // 应付台帐 | 应收台帐
};
const TradeKind &purchase_kind();
const TradeKind &sale_kind();

// The default document number: the day's eight digits followed by 01.
QString default_document_number(const QDate &day);

// An amount as the sheets show it: plain digits, no grouping, no trailing zeros (1234.5, 0).
QString amount_text(double value);

// The amount field `field`'s text as a number in `value`, rounded to cents (empty is 0): read
// as a list cell reads a number (host_typed_number), so "1,000" is 1000 and "nan" none.
// Empty when it is an amount its column holds once rounded; else the refusal: "请输入正确的
// 金额" when it is no number, the one naming the field when its column cannot hold it.
QString parse_amount(const QString &field, const QString &text, double *value);

// Why the lines cannot be saved or moved (empty when they can): a line without material or
// warehouse, with a quantity below 1, a purchase line without number or supplier, a sales line
// without number. The text names the line.
QString check_lines(const TradeKind &k, const ListStore *lines);

// Moves every line of the list into or out of stock and logs it, in the caller's unit of work:
// a purchase line is received at the moving-average price; a sales line needs a stock row of
// its material in its warehouse and lowers its count, below 0 if it must. False when a line
// could not be moved: `refusal` then holds a sentence for the user (a line the user can mend),
// else t.SQLErrText says what the database refused.
bool move_lines(Transaction &t, const TradeKind &k, const ListStore *lines, const QString &operator_name,
                const QDate &today, QString *refusal);

// The stored total of a document number (quantity times price over its lines; 0 without any).
// False when the statement failed or the total is beyond what an amount holds; `beyond`, when
// given, then receives that refusal (empty on a failed statement).
bool document_total(Transaction &t, const TradeKind &k, const QString &number, double *total,
                    QString *beyond = nullptr);

// 生成应付台帐 / 生成应收台帐 of one document number. A number has one payable (receivable):
// the first call creates it, a later one raises its amount to the document's and books the
// paid amount as a further payment; either way the paid amount is the sum of the payments.
// An amount lower than the payable's is taken only once the user agreed to it: it may be
// one document's share of a number that holds several, or leave out freight typed over the
// lines' total.
struct LedgerRequest {
    QString number;
    QString name;            // the document's supplier (buyer); may be empty on a sale
    double due = 0;          // the amount the sheet shows; 0 asks for no amount
    bool due_is_total = false;   // `due` is the lines' total as the sheet read it: take the total as stored now
    double paid = 0;         // paid (received) now; 0 books nothing
    // The paid amount's caption on the sheet, naming it where the sum of the payments is
    // refused as the typed amount is.
    QString paid_field = QStringLiteral("实付金额");
    QDate today;
    QString other_name_accepted;   // the payable's other supplier that the user agreed to book under
    // The user's answer to lowering the payable from `lowering_from`: asked again when the
    // payable's amount is another by now.
    enum class Lowering { Ask, Lower, Keep };
    Lowering lowering = Lowering::Ask;
    double lowering_from = 0;
};

// The payable (receivable) of a number as it stands.
struct LedgerRow {
    QString name;
    double due = 0;
    double paid = 0;
    // The amount due the request came to (the lines' total as stored, where it asked for the
    // total); 0 when it asked for none.
    double requested_due = 0;
};

// Equal to the cent.
bool same_amount(double a, double b);

enum class LedgerOutcome {
    Created,      // a new payable
    Updated,      // the existing payable took the amount and/or the payment
    Unchanged,    // the existing payable is as asked already
    NothingDue,   // no amount due, and no payment to book under an existing payable: nothing written
    OtherName,    // the payable names another supplier (in `row`) than the document: nothing written
    LowerDue,     // the amount due is below the payable's (in `row`) and not yet agreed: nothing written
    Beyond,       // an amount it would write (the lines' total, the paid sum) is beyond its column:
                  // nothing written; t.SQLErrText is the refusal naming it
    Failed        // the database refused; t.SQLErrText says why
};

// Runs the request in the caller's unit of work; `row` receives the payable as it stands
// afterwards (on OtherName, LowerDue and Unchanged: as it stood, untouched).
LedgerOutcome generate_ledger(Transaction &t, const TradeKind &k, const LedgerRequest &request, LedgerRow *row);

// Sets the paid (received) amount of the payable (receivable) `number` to the sum of its
// payments (receipts), 0 when none is left, in the caller's unit of work. False when the
// statement failed, the number has no payable or the sum is beyond what its column holds
// (the refusal, naming the amount `field`, in t.SQLErrText, and in `beyond` when given).
bool recompute_paid(Transaction &t, const QString &ledger, const QString &instalments, const QString &number,
                    const QString &field, QString *beyond = nullptr);
// The same without the check of the sum, which `paid` receives as stored, for a caller
// that refuses a sum beyond its column in words of its own. False when the statement failed
// or the number has no payable.
bool write_paid_sum(Transaction &t, const QString &ledger, const QString &instalments, const QString &number,
                    QVariant *paid);

// A number that saving the payables (receivables) list `rows` would give a second payable
// of `ledger`, as the user typed it; empty when there is none. `at` receives its row.
QString number_in_use(Transaction &t, const ListStore *rows, const QString &ledger, int *at);

// A number that saving the payables (receivables) list `rows` would hand from one row to
// another: the rows are written one after another, so a row cannot take a number that a row
// written after it gives up (two numbers swapped, three rotated, a number passed on before it
// is free). Empty when there is none; else the numbers as they are passed on, the taking
// row's own number first (empty for a new row), and `cycle` true when the last passes to the
// first. `at` receives the taking row.
QStringList numbers_passed_on(const ListStore *rows, int *at, bool *cycle);

// The stock's unit price of a material in a warehouse, as the cost price of a sales line:
// 0 when there is no stock row, NULL when its price is empty.
QVariant stock_price(Transaction &t, const QVariant &seq_id, const QVariant &store_id);
