#pragma once

#include "dw/list_control.h"

#include <QWidget>

class w_xt_czrygl;

// The account list: every account but the built-in "sys", edited through the frame's
// command buttons, which trigger its user events by name.
class w_xt_czrygl_dw_1 : public ListControl {
    Q_OBJECT

public:
    explicit w_xt_czrygl_dw_1(w_xt_czrygl *parent);

    int enter() override;
    int retrieveend(int rowcount) override;
    int itemchanged(int row, const QString &column, const QString &data) override;
    int itemerror(int row, const QString &column, const QString &data) override;
    int dberror(long code, const QString &text, const QString &sql, ListBuffer buffer,
                int row) override;

    // Writes the list's changes in one unit of work, the accounts' rights rows following
    // deleted and renumbered accounts. False, with the list as it was, when a user number is
    // refused or the database refused the changes (both with a message).
    bool save_changes();

public slots:
    void user_tianjia();
    void user_shanchu();
    void user_cunchu();
    void user_fangqi();
    void user_qian();
    void user_hou();

private:
    // The first changed row whose user number cannot be saved, with the reason; 0 when none.
    int refused_number(QString *reason) const;
};

// The account sheet 账户管理.
class w_xt_czrygl : public QWidget {
    Q_OBJECT

public:
    explicit w_xt_czrygl(QWidget *parent = nullptr);   // create

    w_xt_czrygl_dw_1 *dw_1;

    static constexpr int design_width = 2857;
    static constexpr int design_height = 1920;

    // The frame opens the sheet at its design size.
    QSize sizeHint() const override;

public slots:
    void open();
    void activate();
    // 1 keeps the sheet open.
    int closequery();
    void close_event();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
