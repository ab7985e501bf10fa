#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class uo_button_xp;

// The log-in window: makes sure the built-in account exists, checks a user number and
// password against xt_zymd, then opens the frame and closes itself.
class w_zc : public QWidget {
    Q_OBJECT

public:
    explicit w_zc(QWidget *parent = nullptr);   // create

    QLabel *p_1;
    QLabel *st_1;
    QLineEdit *sle_1;   // user number
    QLabel *st_3;
    QLineEdit *sle_2;   // password
    uo_button_xp *cb_1; // log in
    uo_button_xp *cb_2; // back
    uo_button_xp *cb_3; // change password

public slots:
    void open();
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's key handler: Enter, Up, Down and Esc; true when it used the key.
    bool key(int key);
};
