/*
 * Builds and runs the purchase stock-in or sales stock-out sheet from a TradeKind, which picks its
 * captions, data objects and measures. open binds the lists to sqlca, fills the pick lists and the
 * supplier names, and proposes a document number for today. cb_20 adds lines stamped with the
 * number and name. cb_10 checks them and then moves, logs and totals them through one update_with
 * call, after which set_moved makes the lines read-only until the user starts the next document.
 * cb_1 turns em_1 and em_2 into a payable or receivable through generate, asking again while
 * generate_ledger needs an answer, and m_total_text ties em_1 to the total last shown.
 */
#include "trade_document_sheet.h"

#include "activemenu.h"
#include "dialog_service.h"
#include "f_xt_resize.h"
#include "fonts.h"
#include "globals.h"
#include "inventory_controls.h"
#include "list_save.h"
#include "one_line.h"
#include "posting_button.h"
#include "trade_saves.h"
#include "transaction.h"
#include "u_datawindow.h"
#include "units.h"
#include "uo_button_xp.h"
#include "user_event.h"
#include "window_util.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

// Caption of the sheet's prompts; failures are shown under 错误 instead.
const QString tishi = QStringLiteral("提示");

// The bands and their captions stand on silver.
void fill_silver(QWidget *w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    w->setPalette(p);
}

// A silver rectangle placed in design units and marked with the rectangle control kind.
QFrame *band(QWidget *parent, const char *name, int x, int y, int width, int height)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setProperty("control_kind", QStringLiteral("rectangle"));
    fill_silver(f);
    place_units(f, x, y, width, height);
    // A band is drawn on the sheet beneath its controls: when the sheet grows, the stretched
    // list passes over it, never under it.
    f->lower();
    return f;
}

// A caption in the inventory style, given the band's silver so it does not stand out from the band
// behind it.
QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y, int width, int height)
{
    QLabel *l = inv_label(parent, name, text, x, y, width, height);
    fill_silver(l);
    return l;
}

// The two sheets differ a little in their measures.
struct Measures {
    // width is the sheet's design width, list_width the lines' width, buttons_x the column of the
    // right-hand buttons, and band_1 and band_2 the widths of the upper and lower bands.
    int width, list_width, buttons_x, band_1, band_2;
};

Measures measures_of(const TradeKind &k)
{
    // For example, the sales sheet is 4201 units wide with a 3717-unit list, the purchase sheet
    // 4128 with 3712.
    return k.sale ? Measures{4201, 3717, 3790, 4114, 4110} : Measures{4128, 3712, 3758, 4073, 3653};
}

// Shared by both sheets, in the same design units that place_units and sizeHint convert.
constexpr int design_height = 2196;

// A field copied into a column of the lines takes no more than that column holds, as it is
// typed: a longer text could not be stored with the line.
void limit_to_column(QLineEdit *edit, const ListControl *list, const QString &column)
{
    // The limit comes from the list's description of the column; a missing or non-numeric value
    // reads as 0 and leaves the field unlimited.
    const int limit = list->describe(column + QStringLiteral(".edit.limit")).toInt();
    if (limit > 0)
        edit->setMaxLength(limit);
}

} // namespace

TradeDocumentSheet::TradeDocumentSheet(const TradeKind &kind, QWidget *parent)
    : QWidget(parent), m_kind(kind)
{
    const Measures m = measures_of(kind);
    m_design_width = m.width;
    const QString title = kind.sale ? QStringLiteral("销售出库") : QStringLiteral("采购入库");
    setWindowTitle(title);
    setProperty("tag", title);
    // Starts at the design size in pixels, the same size sizeHint reports.
    resize(units::x_to_px(m.width), units::y_to_px(design_height));

    r_1 = band(this, "r_1", 14, 4, m.band_1, 176);
    st_5 = label(this, "st_5", kind.number_name, 73, 64, 247, 60);
    sle_3 = inv_edit(this, "sle_3", 320, 40, 1440, 96);
    st_4 = label(this, "st_4", kind.sale ? QStringLiteral("购买人") : QStringLiteral("供应商"), 1893, 60, 238, 60);
    ddlb_2 = new QComboBox(this);
    ddlb_2->setObjectName(QStringLiteral("ddlb_2"));
    ddlb_2->setEditable(true);
    ddlb_2->setInsertPolicy(QComboBox::NoInsert);
    ddlb_2->setFont(arial_font());
    place_units(ddlb_2, 2089, 40, 1440, 96);
    dw_1 = new u_datawindow(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->set_dataobject(kind.sale ? QStringLiteral("d_xsck_ck") : QStringLiteral("d_cgrk_list"));
    place_units(dw_1, 18, 200, m.list_width, 1628);
    // Read only after set_dataobject, because the column limits come from the data object just
    // set.
    limit_to_column(sle_3, dw_1, QStringLiteral("ykdh"));
    limit_to_column(ddlb_2->lineEdit(), dw_1, QStringLiteral("gysmc"));
    // The number and the name go into the lines' text columns: one line each.
    keep_one_line(sle_3);
    keep_one_line(ddlb_2);
    cb_20 = uo_button_xp::make(this, "cb_20", QStringLiteral("增加"), m.buttons_x, 300, 325);
    cb_21 = uo_button_xp::make(this, "cb_21", QStringLiteral("删除"), m.buttons_x, 488, 325);
    cb_10 = uo_button_xp::make(this, "cb_10", kind.verb, m.buttons_x, 676, 325);
    cb_28 = uo_button_xp::make(this, "cb_28", QStringLiteral("生成流水"), m.buttons_x, 864, 325);
    r_2 = band(this, "r_2", 46, 1872, m.band_2, 176);
    st_3 = label(this, "st_3", QStringLiteral("应付金额"), 183, 1932, 238, 60);
    em_1 = inv_edit(this, "em_1", 448, 1908, 786, 104);
    st_1 = label(this, "st_1", QStringLiteral("实付金额"), 1719, 1932, 238, 60);
    em_2 = inv_edit(this, "em_2", 1966, 1908, 887, 104);
    // The caption joins 生成 and the ledger name, so a purchase sheet reads 生成应付台帐.
    cb_1 = uo_button_xp::make(this, "cb_1", QStringLiteral("生成") + kind.ledger_name, 3072, 1912, 494);
    dw_4 = new ListControl(this);
    dw_4->setObjectName(QStringLiteral("dw_4"));
    dw_4->set_dataobject(QStringLiteral("d_gysmc"));
    place_units(dw_4, 1243, 208, 686, 400);
    // dw_4 only supplies the names that open copies into ddlb_2; it is never shown.
    dw_4->hide();
    ddlb_2->raise();

    // Queued, so each slot runs from the event loop after the click has been handled, not inside
    // the button's own signal emission.
    const auto q = Qt::QueuedConnection;
    connect(cb_20, &QPushButton::clicked, this, &TradeDocumentSheet::cb_20_clicked, q);
    connect(cb_21, &QPushButton::clicked, this, &TradeDocumentSheet::cb_21_clicked, q);
    connect(cb_10, &QPushButton::clicked, this, &TradeDocumentSheet::cb_10_clicked, q);
    connect(cb_1, &QPushButton::clicked, this, &TradeDocumentSheet::cb_1_clicked, q);
    connect(cb_28, &QPushButton::clicked, this, &TradeDocumentSheet::cb_28_clicked, q);
}

TradeDocumentSheet::~TradeDocumentSheet() = default;

QSize TradeDocumentSheet::sizeHint() const
{
    // Recomputed from the stored design width, since the two kinds differ in width but share the
    // height.
    return {units::x_to_px(m_design_width), units::y_to_px(design_height)};
}

// Both texts are trimmed, so a field of blanks counts as empty in parties_filled and in the lines
// stamped by cb_20.
QString TradeDocumentSheet::number() const { return sle_3->text().trimmed(); }
QString TradeDocumentSheet::name() const { return ddlb_2->currentText().trimmed(); }

void TradeDocumentSheet::open()
{
    // Both lists must have their transaction before any retrieve below runs.
    dw_1->set_trans_object(&sqlca);
    dw_4->set_trans_object(&sqlca);
    // The lines are never retrieved, so their pick lists are filled here.
    for (const QString &column : {QStringLiteral("seq_id"), QStringLiteral("store_id")})
        if (ListStore *child = dw_1->get_child(column)) {
            child->set_trans_object(&sqlca);
            child->retrieve();
        }
    // Fills the hidden supplier list first; its names are then copied into the combo.
    dw_4->retrieve();
    // Lines stored without a supplier offer no empty name.
    for (int r = 1; r <= dw_4->row_count(); ++r) {
        const QString n = dw_4->get_item_string(r, QStringLiteral("gysmc"));
        if (!n.trimmed().isEmpty())
            ddlb_2->addItem(n);
    }
    // Leaves the combo blank instead of showing the first name it was given.
    ddlb_2->setCurrentIndex(-1);
    ddlb_2->setEditText(QString());
    // Today as yyyyMMdd followed by 01; the user may overtype it.
    sle_3->setText(default_document_number(QDate::currentDate()));
    // Called last, once every control has been placed.
    xt_record_design(this);
}

void TradeDocumentSheet::activate()
{
    // Makes the lines the list that g_dw and the menu act on while this sheet is active.
    g_dw = dw_1;
    activemenu(QStringLiteral("05"), dw_1);
}

void TradeDocumentSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs after the base handler, when the sheet has its shown size.
    f_xt_resize(this);
}

void TradeDocumentSheet::closeEvent(QCloseEvent *event)
{
    // Pushes a value still in the cell editor into the list, so it counts among the modified rows
    // checked below.
    dw_1->accept_text();
    // Lines typed but never saved would be lost without a word.
    if (!m_moved && (dw_1->modified_count() > 0 || dw_1->deleted_count() > 0)
        && message_box(tishi, QStringLiteral("有尚未%1的明细行，关闭后将不会保存，确认关闭吗？").arg(m_kind.verb),
                       MsgIcon::Question, MsgButtons::YesNo, 2)
               != 1) {
        // Keeps the sheet open with its lines when the user answers anything but yes.
        event->ignore();
        return;
    }
    closebutton();
    QWidget::closeEvent(event);
}

void TradeDocumentSheet::set_moved(bool on)
{
    // m_moved is the sheet's state; refuse_while_moved, closeEvent and cb_10 all read it.
    m_moved = on;
    // The moved lines are the document as it went into stock; lines added now would never move.
    dw_1->set_read_only(on);
    // For example, on a purchase the button reads 继续入库 after a move and 入库 again once the next
    // document is started.
    cb_10->setText(on ? QStringLiteral("继续") + m_kind.verb : m_kind.verb);
}

bool TradeDocumentSheet::refuse_while_moved()
{
    // Only 增加 and 删除 are stopped; after a move the prompt points the user to the 继续 button.
    if (!m_moved)
        return false;
    message_box(tishi, QStringLiteral("本单已%1完毕，请点击【继续%1】办理下一笔业务").arg(m_kind.verb));
    return true;
}

bool TradeDocumentSheet::parties_filled()
{
    if (number().isEmpty()) {
        message_box(tishi, QStringLiteral("请填写") + m_kind.number_name);
        return false;
    }
    // A purchase needs its supplier, while a sale may go without a buyer.
    if (!m_kind.sale && name().isEmpty()) {
        message_box(tishi, QStringLiteral("请填写供应商"));
        return false;
    }
    return true;
}

void TradeDocumentSheet::cb_20_clicked()
{
    if (refuse_while_moved())
        return;
    if (!parties_filled())
        return;
    // Each new line gets the sheet's number, and the name when there is one, so the ykdh and gysmc
    // that check_lines needs come from the header fields.
    const int row = dw_1->insert_row(0);
    dw_1->scroll_to_row(row);
    // The fields hold no more than the columns do (limit_to_column), so both texts fit.
    dw_1->set_item(row, QStringLiteral("ykdh"), number());
    // An empty name leaves gysmc unset rather than writing an empty text; on a purchase
    // parties_filled has already ruled this out.
    if (!name().isEmpty())
        dw_1->set_item(row, QStringLiteral("gysmc"), name());
    dw_1->set_column(1);
    dw_1->set_focus();
}

void TradeDocumentSheet::cb_21_clicked()
{
    if (refuse_while_moved())
        return;
    // The deletion itself is left to the lines' user_shanchu event.
    trigger_event(dw_1, "user_shanchu");
}

void TradeDocumentSheet::cb_10_clicked()
{
    if (m_moved) {
        // In the moved state the button only offers to clear the lines and return to entry;
        // nothing is written.
        if (message_box(tishi, QStringLiteral("继续办理下一笔%1业务吗？").arg(m_kind.verb), MsgIcon::Exclamation,
                        MsgButtons::OKCancel, 2)
            == 1) {
            dw_1->reset();
            set_moved(false);
        }
        return;
    }
    // A cell value the list does not accept stops the move before anything is checked or written.
    if (dw_1->accept_text() != 1)
        return;
    if (dw_1->row_count() < 1) {
        message_box(tishi, QStringLiteral("没有需要%1的明细").arg(m_kind.verb));
        return;
    }
    // Checked before any unit of work starts, so a refused line writes nothing.
    const QString refused = check_lines(m_kind, dw_1->store());
    if (!refused.isEmpty()) {
        message_box(tishi, refused);
        return;
    }

    // refusal carries a message meant for the user (a row without stock, a total beyond its
    // column); why carries the database error update_with reports.
    QString refusal, why;
    double total = 0;
    const bool ok = update_with(
        dw_1,
        [&] {
            // Lines that each fit can add up beyond what an amount holds: refused as a line
            // beyond it is.
            return move_lines(sqlca, m_kind, dw_1->store(), g_username, QDate::currentDate(), &refusal)
                   && document_total(sqlca, m_kind, number(), &total, &refusal);
        },
        &why);
    // A refusal is shown as a prompt; any other failure is shown as an error with the database
    // text, or a generic text when there is none.
    if (!ok) {
        if (!refusal.isEmpty())
            message_box(tishi, refusal);
        else
            message_box(QStringLiteral("错误"),
                        m_kind.verb + QStringLiteral("失败：") + (why.isEmpty() ? QStringLiteral("数据库错误") : why),
                        MsgIcon::StopSign);
        return;
    }
    // The exact text shown is kept so cb_1 can tell whether em_1 still shows this total or was
    // overtyped.
    m_total_text = amount_text(total);
    em_1->setText(m_total_text);
    message_box(tishi, m_kind.verb + QStringLiteral("完成"));
    set_moved(true);
}

void TradeDocumentSheet::cb_1_clicked()
{
    if (!parties_filled())
        return;
    double due = 0, paid = 0;
    // Each field's caption is passed so a refusal names the field; an empty field reads as 0
    // without a refusal.
    QString why_not = parse_amount(st_3->text(), em_1->text(), &due);
    if (why_not.isEmpty())
        why_not = parse_amount(st_1->text(), em_2->text(), &paid);
    if (!why_not.isEmpty()) {
        message_box(tishi, why_not);
        return;
    }
    LedgerRequest request;
    request.number = number();
    request.name = name();
    request.due = due;
    // True only while em_1, trimmed, still shows the text the last move put there; generate_ledger
    // then rereads the stored total instead of trusting the field.
    request.due_is_total = !m_total_text.isEmpty() && em_1->text().trimmed() == m_total_text;
    request.paid = paid;
    // The caption recompute_paid names if the payments add up beyond the paid column.
    request.paid_field = st_1->text();
    request.today = QDate::currentDate();
    LedgerRow row;
    QString why;
    LedgerOutcome outcome;
    // Each question is asked with no unit of work open; the answer holds for the payable
    // as it was shown, and the action runs again from the start.
    while ((outcome = generate(request, &row, &why)) == LedgerOutcome::OtherName
           || outcome == LedgerOutcome::LowerDue) {
        // For example, OtherName is answered yes, so other_name_accepted lets the next call pass
        // the name check; if it then stops at LowerDue, lowering_from pins the due the answer was
        // given for, and a due changed meanwhile is asked about again.
        if (outcome == LedgerOutcome::OtherName) {
            if (message_box(tishi, other_name_question(row.name), MsgIcon::Question, MsgButtons::YesNo, 2) != 1)
                return;
            request.other_name_accepted = row.name;
        } else {
            const bool lower =
                message_box(tishi, lower_question(row, paid), MsgIcon::Question, MsgButtons::YesNo, 2) == 1;
            request.lowering = lower ? LedgerRequest::Lowering::Lower : LedgerRequest::Lowering::Keep;
            request.lowering_from = row.due;
        }
    }
    if (outcome == LedgerOutcome::Created || outcome == LedgerOutcome::Updated
        || outcome == LedgerOutcome::Unchanged) {
        // The field shows what the payable now asks (also the amount kept after a 否); a
        // payment booked is no longer pending, so a second click does not book it again.
        // The field stands for the lines' total only while the payable holds that total.
        const QString shown = amount_text(row.due);
        // For example, after a 否 to lowering row.due stays above requested_due, so m_total_text is
        // cleared and the next click treats em_1 as typed.
        m_total_text = request.due_is_total && same_amount(row.due, row.requested_due) ? shown : QString();
        em_1->setText(shown);
        if (paid != 0)
            em_2->clear();
    }
    const bool sale = m_kind.sale;
    const QString due_word = sale ? QStringLiteral("应收") : QStringLiteral("应付");
    switch (outcome) {
    case LedgerOutcome::Created: {
        // Lines stored under the number by another copy of the program since the sheet read
        // its total make the payable larger than the field showed: say what it holds.
        const QString amount = same_amount(row.due, due)
                                   ? QString()
                                   : QStringLiteral("（%1金额%2，含本单号其他已%3的明细）")
                                         .arg(due_word, amount_text(row.due), m_kind.verb);
        message_box(tishi,
                    (sale ? QStringLiteral("成功生成应收台帐%1。\r\n点击菜单【物料管理\\应收】可进一步办理应收业务")
                          : QStringLiteral("成功生成应付台帐%1，点击菜单【物料管理\\应付】可进一步办理应付业务"))
                        .arg(amount));
        break;
    }
    case LedgerOutcome::Updated: {
        // The message gives the due now stored, the payment booked this time if any, and the paid
        // total after recompute_paid.
        QString text = QStringLiteral("单号%1的%2已更新：%3金额%4，").arg(number(), m_kind.ledger_name, due_word,
                                                                          amount_text(row.due));
        if (paid != 0)
            text += QStringLiteral("本次%1%2，").arg(sale ? QStringLiteral("收款") : QStringLiteral("付款"),
                                                    amount_text(paid));
        text += QStringLiteral("%1金额共%2。\r\n点击菜单【物料管理\\%3】可进一步办理%3业务")
                    .arg(sale ? QStringLiteral("实收") : QStringLiteral("实付"), amount_text(row.paid), due_word);
        message_box(tishi, text);
        break;
    }
    case LedgerOutcome::Unchanged:
        // Nothing was written: the due already matched and no payment was given.
        message_box(tishi, QStringLiteral("单号%1的%2已是%3金额%4，没有改动")
                               .arg(number(), m_kind.ledger_name, due_word, amount_text(row.due)));
        break;
    case LedgerOutcome::NothingDue:
        message_box(tishi, QStringLiteral("%1金额为0，没有生成%2").arg(due_word, m_kind.ledger_name));
        break;
    case LedgerOutcome::Beyond:
        // As an amount typed beyond its column is refused.
        message_box(tishi, why);
        break;
    case LedgerOutcome::OtherName:
    case LedgerOutcome::LowerDue:
    case LedgerOutcome::Failed:
        message_box(QStringLiteral("错误"),
                    QStringLiteral("生成") + m_kind.ledger_name + QStringLiteral("失败：")
                        + (why.isEmpty() ? QStringLiteral("数据库错误") : why),
                    MsgIcon::StopSign);
        break;
    }
}

LedgerOutcome TradeDocumentSheet::generate(const LedgerRequest &request, LedgerRow *row, QString *why)
{
    // A unit of work per call, so each question of cb_1 is asked with nothing held open.
    UnitOfWork work(sqlca);
    LedgerOutcome outcome = work.started() ? generate_ledger(sqlca, m_kind, request, row) : LedgerOutcome::Failed;
    // Everything but Created and Updated is undone, including Unchanged and both questions; only
    // Failed and Beyond take the database text.
    if (outcome != LedgerOutcome::Created && outcome != LedgerOutcome::Updated) {
        if (outcome == LedgerOutcome::Failed || outcome == LedgerOutcome::Beyond)
            *why = sqlca.SQLErrText;
        work.fail();
        work.finish();
        return outcome;
    }
    // A finish that reports failure turns even a created or updated payable into Failed.
    if (!work.finish()) {
        *why = sqlca.SQLErrText;
        return LedgerOutcome::Failed;
    }
    return outcome;
}

QString TradeDocumentSheet::lower_question(const LedgerRow &stored, double paying) const
{
    const QString due_word = m_kind.sale ? QStringLiteral("应收") : QStringLiteral("应付");
    const QString paid_word = m_kind.sale ? QStringLiteral("收") : QStringLiteral("付");
    // The amount this request came to, which generate_ledger stored in requested_due.
    const double asked = stored.requested_due;
    QString text = QStringLiteral("单号%1的%2现有%3金额%4，本次%3金额为%5，低于现有金额。")
                       .arg(number(), m_kind.ledger_name, due_word, amount_text(stored.due), amount_text(asked));
    // The balance would go below 0: what is paid already (and now) is more than the new amount.
    const double paid_after = stored.paid + paying;
    // For example, stored due 100, paid 30, asked 20 and paying 0: paid_after is 30, above 20, so
    // the text adds a balance of -10; paying 5 instead makes it 35 and a balance of -15.
    if (!same_amount(asked, paid_after) && asked < paid_after) {
        const QString balance = amount_text(asked - paid_after);
        if (paying == 0)
            text += QStringLiteral("\r\n本次%1金额还低于已%2金额%3，降低后余额将为%4。")
                        .arg(due_word, paid_word, amount_text(stored.paid), balance);
        else
            text += QStringLiteral("\r\n本次%1金额还低于已%2金额%3与本次%2款%4之和%5，降低后余额将为%6。")
                        .arg(due_word, paid_word, amount_text(stored.paid), amount_text(paying),
                             amount_text(paid_after), balance);
    }
    // 否 keeps the stored due; a payment is booked whichever the answer.
    text += QStringLiteral("\r\n是否将%1金额降为%2？选“否”则保留%3")
                .arg(due_word, amount_text(asked), amount_text(stored.due));
    if (paying != 0)
        text += QStringLiteral("，本次%1款%2照常记入").arg(paid_word, amount_text(paying));
    return text + QStringLiteral("。");
}

QString TradeDocumentSheet::other_name_question(const QString &other) const
{
    // Names the buyer on a sale and the supplier on a purchase, with the name on record and the
    // sheet's name side by side.
    const QString party = m_kind.sale ? QStringLiteral("购买人") : QStringLiteral("供应商");
    return QStringLiteral("单号%1的%2记在%3“%4”名下，本单的%3是“%5”。\r\n仍将本单计入该%2吗？")
        .arg(number(), m_kind.ledger_name, party, other, name());
}

bool TradeDocumentSheet::save_lines()
{
    // The lines are saved alone, refused by the same check_lines as cb_10, with nothing else in
    // the save.
    return save_list_and_say(
        dw_1, [this](Transaction &) { return check_lines(m_kind, dw_1->store()); }, {});
}

void TradeDocumentSheet::cb_28_clicked()
{
    // The posting kind follows the sheet's kind, and save_lines runs first so only saved lines are
    // posted.
    run_posting(m_kind.sale ? Posting::SaleLineToCompany : Posting::PurchaseLineToCompany, dw_1, nullptr,
                [this] { return save_lines(); });
}
