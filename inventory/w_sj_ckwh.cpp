/*
 * Maintains the warehouse table with five buttons of its own. cb_2_clicked refuses at once to
 * delete a stored warehouse that stock or log rows name. refusal repeats that check at save time
 * over the deleted rows, so a warehouse that came into use after its row was deleted is still
 * caught. refusal also checks empty, repeated and renumbered numbers. save passes refusal to
 * save_sheet_list as this list's check.
 */
#include "w_sj_ckwh.h"

#include "dialog_service.h"
#include "globals.h"
#include "inventory_controls.h"
#include "sheet_buttons.h"
#include "stock_references.h"
#include "units.h"

#include <QPushButton>
#include <QSet>

namespace {
const QString id_col = QStringLiteral("store_id");
const QString name_col = QStringLiteral("store_name");
} // namespace

w_sj_ckwh::w_sj_ckwh(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("仓库信息维护"));
    resize(sizeHint());
    dw_1 = inv_list(this, "dw_1", "dw_sj_ck", 32, 28, 1385, 1480);
    // The user moves between rows and cells freely; a click only makes the row current.
    dw_1->set_highlight_on_click(false);
    cb_1 = inv_plain_button(this, "cb_1", QStringLiteral("增加仓库"), 1477, 108, 357, 108);
    cb_2 = inv_plain_button(this, "cb_2", QStringLiteral("拆除仓库"), 1477, 232, 357, 108);
    cb_3 = inv_plain_button(this, "cb_3", QStringLiteral("放弃操作"), 1477, 356, 357, 108);
    cb_4 = inv_plain_button(this, "cb_4", QStringLiteral("保存操作"), 1477, 480, 357, 108);
    cb_5 = inv_plain_button(this, "cb_5", QStringLiteral("退出"), 1477, 604, 357, 108);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);
    setTabOrder(cb_3, cb_4);
    setTabOrder(cb_4, cb_5);
    setTabOrder(cb_5, dw_1);
    const auto q = Qt::QueuedConnection;
    connect(cb_1, &QPushButton::clicked, this, &w_sj_ckwh::cb_1_clicked, q);
    connect(cb_2, &QPushButton::clicked, this, &w_sj_ckwh::cb_2_clicked, q);
    connect(cb_3, &QPushButton::clicked, this, &w_sj_ckwh::cb_3_clicked, q);
    connect(cb_4, &QPushButton::clicked, this, &w_sj_ckwh::cb_4_clicked, q);
    connect(cb_5, &QPushButton::clicked, this, &w_sj_ckwh::cb_5_clicked, q);
}

QSize w_sj_ckwh::sizeHint() const
{
    return {units::x_to_px(design_width), units::y_to_px(design_height)};
}

void w_sj_ckwh::open()
{
    dw_1->set_trans_object(&sqlca);
    dw_1->retrieve();
    move(0, 0);
}

void w_sj_ckwh::cb_1_clicked()
{
    // The cursor lands in the number column, which the save requires to be non-empty.
    const int row = dw_1->insert_row(0);
    dw_1->scroll_to_row(row);
    dw_1->set_column(id_col);
    dw_1->set_focus();
}

void w_sj_ckwh::cb_2_clicked()
{
    const int row = row_to_delete(dw_1);
    if (row <= 0)
        return;
    // New rows were never stored, so they are dropped without asking the database.
    const ItemStatus status = dw_1->store()->get_item_status(row, 0);
    if (status != ItemStatus::New && status != ItemStatus::NewModified) {
        // The number is read as originally retrieved, so a warehouse renumbered on screen is
        // checked under its stored number, not the edited one.
        const QString id = dw_1->store()->get_item_string(row, id_col, ListBuffer::Primary, true);
        if (warehouse_in_use(sqlca, id)) {
            message_box(QStringLiteral("提示"),
                        QStringLiteral("仓库“%1”还有库存或出入库记录，不能拆除。")
                            .arg(dw_1->store()->get_item_string(row, name_col, ListBuffer::Primary, true).trimmed()));
            return;
        }
    }
    dw_1->delete_row(row);
}

void w_sj_ckwh::cb_3_clicked()
{
    dw_1->retrieve();
}

QString w_sj_ckwh::refusal() const
{
    ListStore *s = dw_1->store();
    QSet<QString> numbers;
    // Each written row's number goes into a set, compared as untrimmed text. Numbers 01, 02, 01
    // are refused at the third row.
    for (int r = 1; r <= s->row_count(); ++r) {
        const QString id = s->get_item_string(r, id_col);
        const ItemStatus status = s->get_item_status(r, 0);
        const bool is_new = status == ItemStatus::New || status == ItemStatus::NewModified;
        if (status == ItemStatus::New)
            continue;   // an untouched new row is not written
        if (id.trimmed().isEmpty())
            return QStringLiteral("第 %1 行的仓库编号不能为空。").arg(r);
        if (numbers.contains(id))
            return QStringLiteral("仓库编号“%1”已被使用。").arg(quoted_value(id));
        numbers.insert(id);
        // Renumbering is refused only for a stored warehouse whose old number is in use. Keeping
        // the number, or renumbering an unused warehouse, passes.
        if (!is_new) {
            const QString was = s->get_item_string(r, id_col, ListBuffer::Primary, true);
            if (was != id && warehouse_in_use(sqlca, was))
                return QStringLiteral("仓库“%1”还有库存或出入库记录，不能更改编号。")
                    .arg(s->get_item_string(r, name_col, ListBuffer::Primary, true).trimmed());
        }
    }
    // Deleted rows are checked again here, against the database as it stands when the save runs.
    for (int r = 1; r <= s->deleted_count(); ++r) {
        const QString was = s->get_item_string(r, id_col, ListBuffer::Delete, true);
        if (warehouse_in_use(sqlca, was))
            return QStringLiteral("仓库“%1”还有库存或出入库记录，不能拆除。")
                .arg(s->get_item_string(r, name_col, ListBuffer::Delete, true).trimmed());
    }
    return {};
}

bool w_sj_ckwh::save()
{
    return save_sheet_list(dw_1, [this] { return refusal(); }, MsgIcon::None);
}

void w_sj_ckwh::cb_4_clicked()
{
    save();
}

void w_sj_ckwh::cb_5_clicked()
{
    close_sheet(this);
}
