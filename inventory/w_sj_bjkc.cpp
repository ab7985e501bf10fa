/*
 * Lets the user add, change and delete stock rows directly, and saves them through save_sheet_list
 * with refusal as its check. The filter bar does the querying of dw_1, and the sheet's own buttons
 * print, add, delete, re-read, save and close. refusal keeps two rules for every row that would be
 * written: it has a material and a warehouse, and no material and warehouse pair is used twice.
 * Pairs are checked within the list and against rows already in bp_dev_store.
 */
#include "w_sj_bjkc.h"

#include "dialog_service.h"
#include "globals.h"
#include "inventory_controls.h"
#include "sheet_buttons.h"
#include "stock_filter_bar.h"
#include "units.h"

#include <QPair>
#include <QPushButton>
#include <QSet>

namespace {
const QString seq_col = QStringLiteral("seq_id");
const QString store_col = QStringLiteral("store_id");

using Pair = QPair<qint64, QString>;
} // namespace

w_sj_bjkc::w_sj_bjkc(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("库存盘点"));
    resize(sizeHint());
    StockFilterLayout l;
    l.sle_2_width = 880;
    l.cb_6_x = 2800;
    bar = new StockFilterBar(this, l);
    cb_22 = inv_plain_button(this, "cb_22", QStringLiteral("打印"), 3090, 28, 270, 96);
    dw_1 = inv_list(this, "dw_1", "dw_bjkcpd", 18, 160, 2950, 1680);
    // Rows are edited in place; a click only makes the row current.
    dw_1->set_highlight_on_click(false);
    cb_1 = inv_plain_button(this, "cb_1", QStringLiteral("增加物料"), 3010, 240, 357, 108);
    cb_2 = inv_plain_button(this, "cb_2", QStringLiteral("删除物料"), 3010, 364, 357, 108);
    cb_3 = inv_plain_button(this, "cb_3", QStringLiteral("放弃操作"), 3010, 488, 357, 108);
    cb_4 = inv_plain_button(this, "cb_4", QStringLiteral("保存操作"), 3010, 612, 357, 108);
    cb_5 = inv_plain_button(this, "cb_5", QStringLiteral("退出"), 3010, 736, 357, 108);
    const auto q = Qt::QueuedConnection;
    connect(cb_22, &QPushButton::clicked, this, &w_sj_bjkc::cb_22_clicked, q);
    connect(cb_1, &QPushButton::clicked, this, &w_sj_bjkc::cb_1_clicked, q);
    connect(cb_2, &QPushButton::clicked, this, &w_sj_bjkc::cb_2_clicked, q);
    connect(cb_3, &QPushButton::clicked, this, &w_sj_bjkc::cb_3_clicked, q);
    connect(cb_4, &QPushButton::clicked, this, &w_sj_bjkc::cb_4_clicked, q);
    connect(cb_5, &QPushButton::clicked, this, &w_sj_bjkc::cb_5_clicked, q);
}

QSize w_sj_bjkc::sizeHint() const
{
    return {units::x_to_px(design_width), units::y_to_px(design_height)};
}

void w_sj_bjkc::open()
{
    bar->open(dw_1);
    move(0, 0);
}

void w_sj_bjkc::cb_22_clicked()
{
    dw_1->print();
}

void w_sj_bjkc::cb_1_clicked()
{
    // The new row becomes current and the cursor goes to its first column, so the user can type at
    // once.
    const int row = dw_1->insert_row(0);
    dw_1->scroll_to_row(row);
    dw_1->set_column(1);
    dw_1->set_focus();
}

void w_sj_bjkc::cb_2_clicked()
{
    // A 0 from row_to_delete means there is nothing to delete.
    if (const int row = row_to_delete(dw_1))
        dw_1->delete_row(row);
}

void w_sj_bjkc::cb_3_clicked()
{
    // Without arguments the list reads again with those of its last retrieve.
    dw_1->retrieve();
}

QString w_sj_bjkc::refusal() const
{
    ListStore *s = dw_1->store();
    // The pairs this list read: their rows may move or go in this same save.
    QSet<Pair> read;
    // Collects the original key of every row read from the database, in all three buffers,
    // including rows filtered out or deleted. New rows have no original key and are left out.
    for (ListBuffer b : {ListBuffer::Primary, ListBuffer::Filter, ListBuffer::Delete}) {
        const int n = b == ListBuffer::Primary ? s->row_count()
                      : b == ListBuffer::Filter ? s->filtered_count()
                                                : s->deleted_count();
        for (int r = 1; r <= n; ++r) {
            const ItemStatus st = s->get_item_status(r, 0, b);
            if (st == ItemStatus::New || st == ItemStatus::NewModified)
                continue;
            read.insert({s->get_item(r, seq_col, b, true).toLongLong(), s->get_item_string(r, store_col, b, true)});
        }
    }
    QSet<Pair> kept;
    // Only rows in the primary buffer are checked, in order, and the first problem found is the
    // message returned.
    for (int r = 1; r <= s->row_count(); ++r) {
        const ItemStatus st = s->get_item_status(r, 0);
        if (st == ItemStatus::New)
            continue;   // an untouched new row is not written
        const bool is_new = st == ItemStatus::NewModified;
        if (s->is_null(r, seq_col) || s->get_item_string(r, store_col).trimmed().isEmpty())
            return QStringLiteral("第 %1 行没有选择物料或仓库，不能保存。").arg(r);
        const Pair pair{s->get_item(r, seq_col).toLongLong(), s->get_item_string(r, store_col)};
        const QString taken = QStringLiteral("“%1”在“%2”已有库存记录，不能重复。")
                                  .arg(s->display_text(r, seq_col).trimmed(), s->display_text(r, store_col).trimmed());
        if (kept.contains(pair))
            return taken;
        kept.insert(pair);
        // A read row counts as moved when its current key differs from the key it was read with.
        const bool moved = !is_new
                           && Pair{s->get_item(r, seq_col, ListBuffer::Primary, true).toLongLong(),
                                   s->get_item_string(r, store_col, ListBuffer::Primary, true)}
                                  != pair;
        // The database is asked only about a pair that no row of this list was read with; a read
        // pair's stored row belongs to this list and may itself move or go in this save. Example:
        // rows read as (5, 01) and (5, 02) and swapped to (5, 02) and (5, 01) pass without a
        // query. Both pairs were read, and neither repeats in kept.
        if ((is_new || moved) && !read.contains(pair)) {
            QVariantList found;
            // The row is refused only when select_into succeeds and SQLCode is 0, that is, when a
            // stored row with this pair was found.
            if (sqlca.select_into(QStringLiteral("SELECT 1 FROM bp_dev_store WHERE seq_id = ? AND store_id = ?"),
                                  {pair.first, pair.second}, found)
                && sqlca.SQLCode == 0)
                return taken;
        }
    }
    return {};
}

bool w_sj_bjkc::save()
{
    return save_sheet_list(dw_1, [this] { return refusal(); }, MsgIcon::Information);
}

void w_sj_bjkc::cb_4_clicked()
{
    save();
}

void w_sj_bjkc::cb_5_clicked()
{
    close_sheet(this);
}
