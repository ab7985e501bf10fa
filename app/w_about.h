#pragma once

#include <QWidget>

class QLabel;
class uo_button_xp;

// The about box: the system's title, a version label and a picture, with buttons for the
// system-information program, the support contact and closing. The menu's 帮助 and 关于
// and the toolbar's help button open it as a sheet of the frame.
class w_about : public QWidget {
    Q_OBJECT

public:
    explicit w_about(QWidget *parent = nullptr);   // create

    uo_button_xp *cb_3;   // support
    uo_button_xp *cb_2;   // system information
    uo_button_xp *cb_1;   // OK
    QLabel *st_4;         // version
    QLabel *st_1;         // system title
    QLabel *p_1;          // picture

    // Where the system-information program is looked for; it is started only when there.
    static QString msinfo_path();

public slots:
    void open();
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();

protected:
    void showEvent(QShowEvent *e) override;
};
