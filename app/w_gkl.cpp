/*
 * Runs the modal change-password dialog, which asks for a user number, the old password and the
 * new password twice, and has OK and Cancel. Every field and button sends its events through the
 * dialog's filter, so key() sees key presses first. Enter steps through the fields and finally
 * confirms, Up and Down cycle among the number, the old password and OK, and Esc rejects.
 * cb_1_clicked compares the stored password with the old one, checks that the two new entries
 * agree, and writes the new password inside a UnitOfWork. The dialog is accepted only when exactly
 * one row was updated and the work finished.
 */
#include "w_gkl.h"

#include "db_failure.h"
#include "dialog_service.h"
#include "fonts.h"
#include "globals.h"
#include "one_line.h"
#include "uo_button_xp.h"
#include "window_util.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

w_gkl::w_gkl(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("修改口令"));
    setModal(true);
    setFont(song_font(9));
    set_fixed_size_units(this, 1221, 704);

    cb_2 = new uo_button_xp(this);
    cb_1 = new uo_button_xp(this);
    sle_4 = new QLineEdit(this);
    st_5 = new QLabel(QStringLiteral("重新输入新口令"), this);
    sle_3 = new QLineEdit(this);
    st_4 = new QLabel(QStringLiteral("登录人员新口令"), this);
    sle_2 = new QLineEdit(this);
    sle_1 = new QLineEdit(this);
    st_3 = new QLabel(QStringLiteral("登录人员口令："), this);
    st_1 = new QLabel(QStringLiteral("登录人员编号："), this);

    place_units(st_1, 59, 44, 398, 68);
    place_units(sle_1, 544, 36, 599, 80);
    place_units(st_3, 55, 148, 398, 68);
    place_units(sle_2, 544, 140, 599, 80);
    place_units(st_4, 32, 252, 439, 68);
    place_units(sle_3, 544, 244, 599, 80);
    place_units(st_5, 27, 356, 434, 68);
    place_units(sle_4, 544, 348, 599, 80);
    for (QLabel *l : {st_1, st_3, st_4, st_5})
        keep_text_colour_when_disabled(l);
    set_edit_colors(sle_1, QColor(0, 0, 128));
    set_edit_colors(sle_2, QColor(0, 0, 128));
    set_edit_colors(sle_3, Qt::black);
    set_edit_colors(sle_4, Qt::black);
    // The three password fields hide what is typed and take at most ten characters; the user
    // number has no length limit.
    for (QLineEdit *e : {sle_2, sle_3, sle_4}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(10);
    }
    // The new password is stored as typed: one line, read as the log-in reads it.
    for (QLineEdit *e : {sle_1, sle_2, sle_3, sle_4})
        keep_one_line(e);

    cb_1->setText(QStringLiteral("确定(&Q)"));
    cb_1->set_picname(QStringLiteral(".\\sysbmp\\queren.ico"));
    cb_1->place(96, 460, 347, 100);
    cb_2->setText(QStringLiteral("取消(&C)"));
    cb_2->set_picname(QStringLiteral(".\\sysbmp\\quxiao.ico"));
    cb_2->place(722, 460, 347, 100);

    setTabOrder(sle_1, sle_2);
    setTabOrder(sle_2, sle_3);
    setTabOrder(sle_3, sle_4);
    setTabOrder(sle_4, cb_2);
    setTabOrder(cb_2, cb_1);

    // Each child gets the filter so that key() sees Enter, the arrows and Esc before the focused
    // widget or the dialog's default-button handling can act on them.
    for (QWidget *w : {static_cast<QWidget *>(sle_1), static_cast<QWidget *>(sle_2),
                       static_cast<QWidget *>(sle_3), static_cast<QWidget *>(sle_4),
                       static_cast<QWidget *>(cb_1), static_cast<QWidget *>(cb_2)})
        w->installEventFilter(this);

    connect(cb_1, &QPushButton::clicked, this, &w_gkl::cb_1_clicked, Qt::QueuedConnection);
    connect(cb_2, &QPushButton::clicked, this, &w_gkl::cb_2_clicked, Qt::QueuedConnection);

    center_on_screen(this);
    sle_1->setFocus();
}

bool w_gkl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // A key that key() handled is swallowed; any other key goes on to the watched widget.
        if (key(static_cast<QKeyEvent *>(event)->key()))
            return true;
    } else if (event->type() == QEvent::FocusIn && watched == sle_2) {
        // Entering the old-password field empties it, so after a failed attempt, or after an arrow
        // key leads back to it, the old password is typed again from the start.
        sle_2->clear();
    }
    return QDialog::eventFilter(watched, event);
}

void w_gkl::keyPressEvent(QKeyEvent *e)
{
    // Esc and Enter are the window's key handler's, not the dialog's own.
    if (key(e->key()))
        return;
    QWidget::keyPressEvent(e);
}

bool w_gkl::key(int key)
{
    QWidget *focus = focusWidget();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter) {
        if (focus == sle_1)
            sle_2->setFocus(Qt::OtherFocusReason);
        else if (focus == sle_2)
            sle_3->setFocus(Qt::OtherFocusReason);
        else if (focus == sle_3)
            sle_4->setFocus(Qt::OtherFocusReason);
        else if (focus == sle_4 || focus == cb_1)
            cb_1_clicked();
        else
            return false;   // the cancel button's own Enter
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const bool up = key == Qt::Key_Up;
        // Up from the user number wraps round to OK, and Down from OK wraps back to the user
        // number. The new-password fields are not part of this cycle, but the arrow key is
        // swallowed there as well.
        if (focus == sle_1)
            (up ? static_cast<QWidget *>(cb_1) : sle_2)->setFocus(Qt::OtherFocusReason);
        else if (focus == sle_2)
            (up ? static_cast<QWidget *>(sle_1) : cb_1)->setFocus(Qt::OtherFocusReason);
        else if (focus == cb_1)
            (up ? sle_2 : sle_1)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Esc rejects the dialog, the same as Cancel.
        reject();
        return true;
    }
    return false;
}

void w_gkl::refuse(const QString &text)
{
    message_box(QStringLiteral("更改口令失败!"), text);
}

void w_gkl::cb_1_clicked()
{
    QVariantList row;
    sqlca.select_into(QStringLiteral("SELECT pass, zyxm FROM xt_zymd WHERE zybh = ?"),
                      {sle_1->text()}, row);
    // A failed query and an unknown number are treated the same; in both cases row holds nothing
    // usable.
    const bool found = sqlca.SQLCode == 0 && !row.isEmpty();
    if (found)
        g_username = row.at(1).toString();
    // An account without a password cannot be claimed by leaving the old password empty.
    if (!found || row.at(0).isNull() || row.at(0).toString() != sle_2->text()) {
        refuse(QStringLiteral("用户口令错误!"));
        sle_2->clear();
        sle_2->setFocus(Qt::OtherFocusReason);
        return;
    }
    // When the two new entries differ, all fields keep what was typed, so the user can correct
    // them.
    if (sle_3->text() != sle_4->text()) {
        refuse(QStringLiteral("两次数入的口令不一致"));
        return;
    }
    // The confirmation field is the one stored; after the check above it equals the first new
    // entry. Two empty entries pass the check.
    const QString xkl = sle_4->text();
    // The update runs inside a UnitOfWork on sqlca. fail() marks the work as failed, and finish()
    // returning false means the new password was not saved.
    UnitOfWork work(sqlca);
    sqlca.exec(QStringLiteral("UPDATE xt_zymd SET pass = ? WHERE zybh = ?"), {xkl, sle_1->text()});
    QString why;
    if (sqlca.SQLCode != 0)
        why = sqlca.SQLErrText;
    else if (sqlca.SQLNRows != 1)
        why = QStringLiteral("没有找到该用户");
    if (!why.isEmpty())
        work.fail();
    if (!work.finish()) {
        // When the update succeeded but finishing did not, the reason comes from the error text
        // sqlca holds after finish().
        if (why.isEmpty())
            why = sqlca.SQLErrText;
        refuse(QStringLiteral("新口令没有保存: ") + explain_db_error(why, sqlca.path()));
        return;
    }
    accept();
}

void w_gkl::cb_2_clicked() { reject(); }
