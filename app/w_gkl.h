#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class uo_button_xp;

// The change-password window: replaces the stored password of a user number, given the
// old one. A modal dialog of the log-in window.
class w_gkl : public QDialog {
    Q_OBJECT

public:
    explicit w_gkl(QWidget *parent = nullptr);   // create

    QLabel *st_1;
    QLineEdit *sle_1;   // user number
    QLabel *st_3;
    QLineEdit *sle_2;   // old password
    QLabel *st_4;
    QLineEdit *sle_3;   // new password
    QLabel *st_5;
    QLineEdit *sle_4;   // new password again
    uo_button_xp *cb_1; // OK
    uo_button_xp *cb_2; // cancel

public slots:
    void cb_1_clicked();
    void cb_2_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool key(int key);
    void refuse(const QString &text);
};
