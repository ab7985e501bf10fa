/*
 * Runs the log-in window: a picture, a user number and password, and buttons to log in, go back
 * and change the password. open() makes sure the built-in account sys exists and inserts and
 * commits it when a count finds none. Key presses from the fields and buttons go through key().
 * Enter moves from the number to the password and then logs in, Up and Down cycle among the
 * number, the password and the log-in button, and Esc closes. A successful log-in sets the user
 * globals, chooses the rights number, opens the frame and asks it to show the operator's name,
 * then closes this window.
 */
#include "w_zc.h"

#include "db_failure.h"
#include "dialog_service.h"
#include "fonts.h"
#include "globals.h"
#include "one_line.h"
#include "pictures.h"
#include "units.h"
#include "uo_button_xp.h"
#include "user_event.h"
#include "window_registry.h"
#include "window_util.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

w_zc::w_zc(QWidget *parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QString());
    setFont(song_font(9));
    set_fixed_size_units(this, 1353, 836);

    cb_3 = new uo_button_xp(this);
    cb_2 = new uo_button_xp(this);
    cb_1 = new uo_button_xp(this);
    p_1 = new QLabel(this);
    sle_2 = new QLineEdit(this);
    sle_1 = new QLineEdit(this);
    st_3 = new QLabel(QStringLiteral("登录人员口令："), this);
    st_1 = new QLabel(QStringLiteral("登录人员编号："), this);

    place_units(p_1, 9, 8, 599, 684);
    p_1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p_1->setPixmap(picture_pixmap(QStringLiteral(".\\sysbmp\\sj.jpg"), p_1->contentsRect().size()));
    p_1->setFocusPolicy(Qt::NoFocus);

    place_units(st_1, 768, 24, 398, 68);
    keep_text_colour_when_disabled(st_1);
    place_units(sle_1, 667, 92, 599, 88);
    sle_1->setText(QStringLiteral("02"));
    set_edit_colors(sle_1, QColor(0, 0, 128));

    place_units(st_3, 768, 216, 398, 68);
    keep_text_colour_when_disabled(st_3);
    place_units(sle_2, 667, 284, 599, 88);
    sle_2->setText(QStringLiteral("418962"));
    sle_2->setEchoMode(QLineEdit::Password);
    sle_2->setMaxLength(10);
    set_edit_colors(sle_2, QColor(0, 0, 128));
    // Read as the password was stored (one line), so a pasted one with its line end matches.
    keep_one_line(sle_1);
    keep_one_line(sle_2);

    cb_1->setText(QStringLiteral("登  录"));
    cb_1->set_picname(QStringLiteral("CreateIndex!"));
    cb_1->place(645, 424, 325);
    cb_2->setText(QStringLiteral("返  回"));
    cb_2->set_picname(QStringLiteral("Exit!"));
    cb_2->place(978, 424, 325);
    cb_3->setText(QStringLiteral("修改口令"));
    cb_3->set_picname(QStringLiteral("Custom094!"));
    cb_3->place(645, 580, 325, 100);

    setTabOrder(sle_1, sle_2);
    setTabOrder(sle_2, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);

    for (QWidget *w : {static_cast<QWidget *>(sle_1), static_cast<QWidget *>(sle_2),
                       static_cast<QWidget *>(cb_1), static_cast<QWidget *>(cb_2),
                       static_cast<QWidget *>(cb_3)})
        w->installEventFilter(this);

    connect(cb_1, &QPushButton::clicked, this, &w_zc::cb_1_clicked, Qt::QueuedConnection);
    connect(cb_2, &QPushButton::clicked, this, &w_zc::cb_2_clicked, Qt::QueuedConnection);
    connect(cb_3, &QPushButton::clicked, this, &w_zc::cb_3_clicked, Qt::QueuedConnection);

    center_on_screen(this);
    sle_1->setFocus();
}

void w_zc::open()
{
    QVariantList row;
    sqlca.select_into(QStringLiteral("SELECT count(*) FROM XT_ZYMD WHERE ZYBH = 'sys'"), {}, row);
    const long num = row.value(0).toLongLong();   // NULL or a failed count reads as 0
    // Any existing row numbered sys ends the check; only a count of zero goes on to the insert.
    if (num != 0)
        return;
    // The built-in account is written and committed at once; if it cannot be, the user is
    // told why, since nobody could log in as "sys" otherwise.
    UnitOfWork work(sqlca);
    // Only the number, the name and the password get values; every other column is inserted as
    // NULL.
    const bool written = sqlca.exec(QStringLiteral("INSERT INTO XT_ZYMD (ZYBH, ZYXM, GZZBH, CSRQ, ZYXB, CZQX, PASS) "
                                                   "VALUES ('sys', ?, NULL, NULL, NULL, NULL, 'qoruv')"),
                                    {QStringLiteral("系统管理员")});
    // The insert's error text is captured before finish(), which may replace sqlca.SQLErrText.
    QString why = written ? QString() : sqlca.SQLErrText;
    // Both must hold: a failed insert counts as not kept even when finish() succeeds.
    const bool kept = work.finish() && written;
    if (why.isEmpty())
        why = sqlca.SQLErrText;
    if (!kept)
        message_box(QStringLiteral("错误"), QStringLiteral("系统管理员账户没有保存: ") + explain_db_error(why, sqlca.path()),
                    MsgIcon::StopSign);
}

bool w_zc::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        if (key(static_cast<QKeyEvent *>(event)->key()))
            return true;
    } else if (event->type() == QEvent::FocusIn && watched == sle_2) {
        sle_2->clear();   // the password is typed anew each time the field is entered
    }
    return QWidget::eventFilter(watched, event);
}

bool w_zc::key(int key)
{
    QWidget *focus = focusWidget();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Up from the number wraps round to the log-in button, and Down from the log-in button wraps
    // back to the number.
    if (enter && focus == sle_1) {
        sle_2->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (enter && (focus == sle_2 || focus == cb_1)) {
        cb_1_clicked();
        return true;
    }
    if (key == Qt::Key_Up) {
        if (focus == sle_1)
            cb_1->setFocus(Qt::OtherFocusReason);
        else if (focus == sle_2)
            sle_1->setFocus(Qt::OtherFocusReason);
        else if (focus == cb_1)
            sle_2->setFocus(Qt::OtherFocusReason);
        // Arrow keys are swallowed even while the back or change-password button has focus, so
        // focus never moves by arrow from those buttons.
        return true;
    }
    if (key == Qt::Key_Down) {
        if (focus == sle_1)
            sle_2->setFocus(Qt::OtherFocusReason);
        else if (focus == sle_2)
            cb_1->setFocus(Qt::OtherFocusReason);
        else if (focus == cb_1)
            sle_1->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Esc closes the log-in window, the same as the back button.
        close();
        return true;
    }
    // Every other key goes on to the focused widget, including Enter on the back and
    // change-password buttons, where it reaches the button's own handling.
    return false;
}

void w_zc::cb_1_clicked()
{
    QVariantList row;
    sqlca.select_into(QStringLiteral("SELECT pass, zyxm, zybh, czqx FROM xt_zymd WHERE zybh = ?"),
                      {sle_1->text()}, row);
    // A failed query and an unknown number take the same path as a wrong password, so the message
    // does not say which one occurred.
    const bool found = sqlca.SQLCode == 0 && !row.isEmpty();
    QVariant yhkl;
    int li_qx = 0;
    if (found) {
        yhkl = row.at(0);
        // g_username and g_zybh take the row's values once the number is found, before the
        // password is compared.
        g_username = row.at(1).toString();
        g_zybh = row.at(2).toString();
        li_qx = row.at(3).toInt();
    }
    // A NULL stored password never matches, not even an empty entry.
    if (!found || yhkl.isNull() || yhkl.toString() != sle_2->text()) {
        message_box(QStringLiteral("登录失败!"), QStringLiteral("用户登录口令错误!"));
        sle_2->clear();
        sle_2->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A rights value of 9 gives the administrator rights number g_glyqxbh. Any other value uses
    // the user's own number, including a missing or non-numeric value, which toInt reads as 0.
    g_qxbh = li_qx == 9 ? g_glyqxbh : g_zybh;
    QWidget *frame = open_window(QStringLiteral("w_main"));
    // The frame's user_setczy shows the operator name from g_username, which was set above.
    post_event(frame, "user_setczy");
    close();
}

void w_zc::cb_2_clicked() { close(); }

// The change-password dialog is opened by name, and this window stays open behind it.
void w_zc::cb_3_clicked() { open_window(QStringLiteral("w_gkl")); }
