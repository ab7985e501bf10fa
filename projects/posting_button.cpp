/*
 * Runs one posting click. It first commits the source list's pending edits, then checks that a
 * saved record is selected, and asks again when that record is already posted. The posting is
 * written inside one unit of work on sqlca. Only after that unit finishes does the code mark the
 * row's flag locally, report the result, and retrieve the target list with the keys the posting
 * returned.
 */
#include "posting_button.h"

#include "contract_page.h"
#include "dialog_service.h"
#include "globals.h"
#include "transaction.h"
#include "u_datawindow.h"
#include "user_event.h"

void run_posting(Posting p, u_datawindow *source, u_datawindow *target,
                 const std::function<bool()> &save)
{
    const PostingTexts &tx = posting_texts(p);
    const QString tishi = QStringLiteral("提示");

    if (source->accept_text() != 1)
        return;
    // A failed save has said why.
    if (list_has_changes(source)) {
        if (save) {
            if (!save())
                return;
        } else {
            trigger_event(source, "user_cunchu");
            // The list's own save leaves changes behind when it fails, so any changes that remain
            // end the click.
            if (list_has_changes(source))
                return;
        }
    }

    const int row = source->get_row();
    const QVariant id = row > 0 ? source->get_item(row, QStringLiteral("id")) : QVariant();
    if (source->row_count() <= 0 || row <= 0 || id.isNull()) {
        message_box(tishi, tx.none_selected);
        return;
    }
    if (is_posted(source->get_item(row, tx.flag))
        && message_box(tishi, tx.ask_again, MsgIcon::None, MsgButtons::YesNo, 2) != 1)
        return;

    QVariantList keys;
    bool ok;
    {
        UnitOfWork work(sqlca);
        ok = work.started() && post_record(sqlca, p, id.toLongLong(), QDate::currentDate(), &keys);
        if (!ok)
            work.fail();
        // finish is called even after fail, so the unit of work is always closed; ok ends false
        // when either the posting or the finish failed.
        ok = work.finish() && ok;
    }
    if (!ok) {
        const QString why = sqlca.SQLErrText.isEmpty() ? QStringLiteral("数据库错误") : sqlca.SQLErrText;
        message_box(QStringLiteral("错误"), tx.failed + why, MsgIcon::StopSign);
        return;
    }
    set_stored_item(source->store(), row, tx.flag, QStringLiteral("是"));
    message_box(tishi, tx.done);
    if (target)
        target->retrieve(keys);
}
