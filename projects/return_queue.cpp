/*
 * Turns the quantities typed into the materials list into return records. return_material gathers
 * the lines with a positive quantity, then queue_returns lowers each issue row and copies it into
 * the return queue, all inside one unit of work on sqlca. A refusal from queue_returns is shown as
 * a plain notice with its own text; any other failure appears as an error box carrying the
 * database text.
 */
#include "return_queue.h"

#include "contract_page.h"
#include "dialog_service.h"
#include "globals.h"
#include "transaction.h"
#include "u_datawindow.h"

bool queue_returns(Transaction &t, const QVector<ReturnLine> &lines, const QDate &today,
                   bool *refused)
{
    *refused = false;
    for (const ReturnLine &l : lines) {
        // The check and the lowering are one statement, so no quantity goes twice.
        if (!t.exec(QStringLiteral("UPDATE xmwl SET dev_count = dev_count - ? "
                                   "WHERE id = ? AND dev_count >= ?"),
                    {l.quantity, l.issue_id, l.quantity}))
            return false;
        // A row count other than 1 means the dev_count guard failed or the id is gone. The
        // remaining count is read only to word the refusal, and a failure of that read is ignored
        // (it shows as 0).
        if (t.SQLNRows != 1) {
            QVariantList left;
            t.select_into(QStringLiteral("SELECT dev_count FROM xmwl WHERE id = ?"), {l.issue_id}, left);
            *refused = true;
            t.set_status(-1, QStringLiteral("“%1”的返库数量 %2 大于已出库数量 %3，不能返库。")
                                 .arg(l.name)
                                 .arg(l.quantity)
                                 .arg(left.value(0).isNull() ? 0 : left.value(0).toLongLong()));
            return false;
        }
        // The copy reads the row just lowered, so the numbers and dev_dj come from xmwl and not
        // from the list.
        if (!t.exec(QStringLiteral("INSERT INTO xmwlfk (xmbh, xybh, seq_id, optime, dev_count, dev_dj) "
                                   "SELECT xmbh, xybh, seq_id, ?, ?, dev_dj FROM xmwl WHERE id = ?"),
                    {today.toString(Qt::ISODate), l.quantity, l.issue_id}))
            return false;
        if (t.SQLNRows != 1) {
            t.set_status(-1, QStringLiteral("没有写入返库记录"));
            return false;
        }
    }
    return true;
}

void return_material(ContractPage *materials)
{
    const QString tishi = QStringLiteral("提示");
    if (!materials->keys().valid) {
        message_box(tishi, QStringLiteral("请首先选择协议"));
        return;
    }
    u_datawindow *dw_5 = materials->list();
    if (dw_5->accept_text() != 1)
        return;
    QVector<ReturnLine> lines;
    for (int r = 1; r <= dw_5->row_count(); ++r) {
        const QVariant typed = dw_5->get_item(r, QStringLiteral("xmwl_dev_num"));
        // A blank or non-positive quantity skips the row. With no lines at all, an empty unit of
        // work still opens and finishes, and completion is reported.
        const qint64 quantity = typed.isNull() ? 0 : typed.toLongLong();
        if (quantity < 1)
            continue;
        lines.append({dw_5->get_item(r, QStringLiteral("xmwl_id")).toLongLong(), quantity,
                      dw_5->get_item_string(r, QStringLiteral("bp_dev_info_dev_name")).trimmed()});
    }
    bool refused = false;
    bool ok;
    {
        UnitOfWork work(sqlca);
        ok = work.started() && queue_returns(sqlca, lines, QDate::currentDate(), &refused);
        if (!ok)
            work.fail();
        ok = work.finish() && ok;
    }
    if (!ok) {
        // The typed quantities stay, to be mended.
        if (refused)
            message_box(tishi, sqlca.SQLErrText);
        else
            message_box(QStringLiteral("错误"), QStringLiteral("物料返库失败：") + sqlca.SQLErrText,
                        MsgIcon::StopSign);
        return;
    }
    message_box(tishi, QStringLiteral("返库完成，请在物料管理处进行进一步的物料返库操作"));
    materials->refill();
}
