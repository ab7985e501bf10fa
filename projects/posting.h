#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Transaction;

// The ways a record becomes a row of the project journal (`lsz`), of the project payables
// (`yftz`) or, for a purchase or sales line, of the company journal (`qylsz`). The generated
// row keeps no link to its record; the record's flag (`sfscls` for a journal, `sfscyf` for
// the payables) says it was posted.
enum class Posting {
    Receipt,                 // 收款 → journal income
    Payment,                 // 付款 → journal expenditure
    CostToPayables,          // 成本 → payable "成本转入"
    CostToJournal,           // 成本 → journal expenditure
    SubcontractToPayables,   // 分包 → payable "分包转入"
    SubcontractToJournal,    // 分包 → journal expenditure
    PurchaseLineToCompany,   // 采购入库 line → company journal expenditure
    SaleLineToCompany,       // 销售出库 line → company journal income
};

// What a posting button says and which flag it keeps.
struct PostingTexts {
    QString source;          // table of the posted record
    QString flag;            // its posted flag
    bool to_journal;         // else to the payables
    QString none_selected;   // no record to post
    QString ask_again;       // the record is posted already: go on?
    QString done;            // posted
    QString failed;          // first words of the error box when the posting failed
};
const PostingTexts &posting_texts(Posting p);

// A flag counts as posted only when it holds "是" (NULL, "否" and anything else do not).
bool is_posted(const QVariant &flag);

// Writes the journal or payables row of the saved record `id` of the posting's source table
// and sets the record's flag to "是", inside the caller's unit of work. The new row carries
// the project and contract numbers of the record itself or, for a receipt or a payment, of
// the receivable or payable it is booked against; a subcontract's rows and the company
// journal's rows are dated `today`.
// Every statement is checked: false, with t.SQLErrText saying why, when one failed or the
// record (or its receivable or payable) is not there. On success `keys` holds the new row's
// xmbh and xybh (for the company journal, which has none: its summary).
bool post_record(Transaction &t, Posting p, qint64 id, const QDate &today, QVariantList *keys);
