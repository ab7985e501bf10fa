/*
 * Builds the contract pages of the project window and wires their buttons. Six ContractPage
 * objects each pair a page list with the contract list dw_7. Two ChildList objects hang the
 * receipts under the receivables and the payments under the payables. Every button is connected,
 * queued, to add, remove or save on its page. The material button calls return_material instead,
 * and the six posting buttons call run_posting with a Posting kind, a source list and a target
 * list. All pages are children of this object, which is a child of the window.
 */
#include "w_gcgl_pages.h"

#include "contract_page.h"
#include "posting_button.h"
#include "return_queue.h"
#include "uo_button_xp.h"
#include "w_gcgl.h"

namespace {

// Only the no_contract text is set, taken from UTF-8; every other Setup field keeps its default
// until a caller overrides it.
ContractPage::Setup page(const char *no_contract)
{
    ContractPage::Setup s;
    s.no_contract = QString::fromUtf8(no_contract);
    return s;
}

} // namespace

GcglPages::GcglPages(w_gcgl *w) : QObject(w), m_w(w)
{
    u_datawindow *const dw_7 = w->dw_7;

    receivables = new ContractPage(w->dw_1, dw_7, page("请首先选择需要添加应收的协议"), this);
    // The setup holds three column names and then four messages, in the same order as the
    // payments' setup below.
    receipts = new ChildList(receivables, w->dw_10,
                             {QStringLiteral("ystz"), QStringLiteral("gcss"), QStringLiteral("ssje"),
                              QStringLiteral("请首先选择应收记录"), QStringLiteral("请首先保存应收记录"),
                              QStringLiteral("此应收已有收款记录，不能删除"),
                              QStringLiteral("此应收记录已不存在（可能已在别处删除），收款不能保存。")},
                             this);
    payables = new ContractPage(w->dw_4, dw_7, page("请首先选择需要添加应付的协议"), this);
    payments = new ChildList(payables, w->dw_11,
                             {QStringLiteral("yftz"), QStringLiteral("gcsf"), QStringLiteral("sfje"),
                              QStringLiteral("请首先选择应付记录"), QStringLiteral("请首先保存应付记录"),
                              QStringLiteral("此应付已有付款记录，不能删除"),
                              QStringLiteral("此应付记录已不存在（可能已在别处删除），付款不能保存。")},
                             this);
    materials = new ContractPage(w->dw_5, dw_7, page("请首先选择协议"), this);
    // Costs differ from the default setup only by a date column, fsrq.
    ContractPage::Setup cost = page("请首先选择需要添加成本的协议");
    cost.today_column = QStringLiteral("fsrq");
    costs = new ContractPage(w->dw_8, dw_7, cost, this);
    subcontracts = new ContractPage(w->dw_9, dw_7, page("请首先选择需要添加分包的协议"), this);
    // The journal list names its contract number, date and contract-name columns differently, so
    // all three are overridden.
    ContractPage::Setup lsz = page("请首先选择需要添加流水的协议");
    lsz.xybh_column = QStringLiteral("lsz_xybh");
    lsz.today_column = QStringLiteral("rq");
    lsz.name_column = QStringLiteral("xyxx_xymc");
    journal = new ContractPage(w->dw_6, dw_7, lsz, this);

    // Buttons run after the event that clicked them, as every window's buttons do.
    const auto q = Qt::QueuedConnection;
    // With this object as the context, each connection is dropped when the pages object is
    // destroyed.
    const auto on = [this, q](uo_button_xp *b, auto slot) {
        connect(b, &QPushButton::clicked, this, slot, q);
    };
    on(w->cb_10, [this] { receivables->add(); });
    on(w->cb_11, [this] { receivables->remove(); });
    on(w->cb_12, [this] { receivables->save(); });
    on(w->cb_29, [this] { receipts->add(); });
    on(w->cb_30, [this] { receipts->remove(); });
    on(w->cb_31, [this] { receipts->save(); });
    on(w->cb_14, [this] { payables->add(); });
    on(w->cb_15, [this] { payables->remove(); });
    on(w->cb_16, [this] { payables->save(); });
    on(w->cb_32, [this] { payments->add(); });
    on(w->cb_33, [this] { payments->remove(); });
    on(w->cb_34, [this] { payments->save(); });
    on(w->cb_13, [this] { return_material(materials); });
    on(w->cb_7, [this] { costs->add(); });
    on(w->cb_8, [this] { costs->remove(); });
    on(w->cb_9, [this] { costs->save(); });
    on(w->cb_26, [this] { subcontracts->add(); });
    on(w->cb_25, [this] { subcontracts->remove(); });
    on(w->cb_24, [this] { subcontracts->save(); });
    on(w->cb_17, [this] { journal->add(); });
    on(w->cb_18, [this] { journal->remove(); });
    on(w->cb_19, [this] { journal->save(); });

    // Receipts and payments are saved with their receivable's or payable's amount.
    on(w->cb_27, [this] {
        // Only the receipt and payment postings get a callable, which returns the result of saving
        // their child list; both post into the journal list dw_6.
        run_posting(Posting::Receipt, m_w->dw_10, m_w->dw_6, [this] { return receipts->save(); });
    });
    on(w->cb_28, [this] {
        run_posting(Posting::Payment, m_w->dw_11, m_w->dw_6, [this] { return payments->save(); });
    });
    // Costs and subcontracts each post either into the payables list dw_4 or into the journal list
    // dw_6.
    on(w->cb_36, [this] { run_posting(Posting::CostToPayables, m_w->dw_8, m_w->dw_4); });
    on(w->cb_35, [this] { run_posting(Posting::CostToJournal, m_w->dw_8, m_w->dw_6); });
    on(w->cb_38, [this] { run_posting(Posting::SubcontractToPayables, m_w->dw_9, m_w->dw_4); });
    on(w->cb_37, [this] { run_posting(Posting::SubcontractToJournal, m_w->dw_9, m_w->dw_6); });
}
