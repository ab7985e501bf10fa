/*
 * Guards the materials master against deleting a material that other rows still name. The list
 * subclass checks twice. user_shanchu refuses at once for the current row, and the save_check set
 * in the constructor walks the delete buffer again when the save runs, reading on the transaction
 * it is given. The sheet binds the list to sqlca, retrieves it on open and offers the save when it
 * closes.
 */
#include "w_sbss_wljbxx.h"

#include "activemenu.h"
#include "dialog_service.h"
#include "f_savemodify_data.h"
#include "globals.h"
#include "stock_references.h"
#include "units.h"
#include "window_util.h"

#include <QCloseEvent>

namespace {
// The refusal for deleting material `seq_id`, or "" when no rows name it.
QString in_use_refusal(Transaction &t, qint64 seq_id, const QString &name)
{
    if (!material_in_use(t, seq_id))
        return {};
    return QStringLiteral("物料“%1”还有库存、出入库记录或项目物料记录，不能删除。").arg(name.trimmed());
}
} // namespace

w_sbss_wljbxx_list::w_sbss_wljbxx_list(QWidget *parent) : u_datawindow(parent)
{
    // The lambda captures this, so it reads this list's store as it stands when the save calls it,
    // not as it stood at construction.
    save_check = [this](Transaction &t) { return deleted_material_in_use(t); };
}

void w_sbss_wljbxx_list::user_shanchu()
{
    const int row = get_row();
    // With no rows, no current row (row 0) or a null seq_id, the database is not asked and the
    // ancestor's delete runs directly.
    if (row_count() > 0 && row > 0 && !store()->is_null(row, QStringLiteral("seq_id"))) {
        const QString refused = in_use_refusal(sqlca, get_item(row, QStringLiteral("seq_id")).toLongLong(),
                                               get_item_string(row, QStringLiteral("dev_name")));
        if (!refused.isEmpty()) {
            message_box(QStringLiteral("提示"), refused);
            return;
        }
    }
    u_datawindow::user_shanchu();
}

QString w_sbss_wljbxx_list::deleted_material_in_use(Transaction &t) const
{
    // Deleted rows with a null seq_id are passed over. The first material still in use ends the
    // walk, so only one name is reported even when several deleted materials are in use.
    for (int r = 1; r <= store()->deleted_count(); ++r) {
        const QVariant id = store()->get_item(r, QStringLiteral("seq_id"), ListBuffer::Delete);
        if (id.isNull())
            continue;
        const QString refused = in_use_refusal(
            t, id.toLongLong(), store()->get_item_string(r, QStringLiteral("dev_name"), ListBuffer::Delete));
        if (!refused.isEmpty())
            return refused;
    }
    return {};
}

w_sbss_wljbxx::w_sbss_wljbxx(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("物料基本信息维护"));
    resize(sizeHint());
    dw_1 = new w_sbss_wljbxx_list(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    dw_1->set_dataobject(QStringLiteral("d_sbss_wljbxx"));
    place_units(dw_1, 9, 8, 3154, 1604);
}

QSize w_sbss_wljbxx::sizeHint() const
{
    return {units::x_to_px(design_width), units::y_to_px(design_height)};
}

void w_sbss_wljbxx::open()
{
    move(0, 0);
    dw_1->set_trans_object(&sqlca);
    dw_1->retrieve();
}

void w_sbss_wljbxx::activate()
{
    g_dw = dw_1;
    activemenu(QStringLiteral("0102030405"), dw_1);
}

void w_sbss_wljbxx::closeEvent(QCloseEvent *event)
{
    // The save offered here asks the list's check too: deleting a material in use is refused
    // and keeps the sheet open, like a failed save.
    if (f_savemodify_data(dw_1) == 1) {
        event->ignore();
        return;
    }
    closebutton();
    QWidget::closeEvent(event);
}
