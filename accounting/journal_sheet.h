#pragma once

#include <QDate>
#include <QWidget>

class DateMaskEdit;
class QLabel;
class u_datawindow;
class uo_button_xp;

// The sheet shape shared by the company journal and the project journal query: a filter
// row (label, start date, "至", end date, 查询) above one list that fills the sheet. The
// sheet opens at the top-left corner with both dates set to today and the list retrieved
// for them; the query button retrieves for the dates typed.
class JournalSheet : public QWidget {
    Q_OBJECT

public:
    static constexpr int design_width = 4695;
    static constexpr int design_height = 2464;

    QSize sizeHint() const override;

    // Controls, in the order the sheet builds them.
    QLabel *st_1;
    DateMaskEdit *em_2;    // end of the date range
    DateMaskEdit *em_1;    // start of the date range
    QLabel *st_6;
    uo_button_xp *cb_6;    // 查询
    u_datawindow *dw_1;

public slots:
    void open();
    virtual void activate() = 0;
    virtual void cb_6_clicked();
    // 1 keeps the sheet open.
    virtual int closequery() = 0;

protected:
    // `list` becomes dw_1, showing `dataobject`.
    JournalSheet(const QString &title, u_datawindow *list, const QString &dataobject,
                 QWidget *parent = nullptr);

    // The range the fields give, with the sheet's own stand-ins for an empty field.
    virtual QDate start_date() const;
    virtual QDate end_date() const;
    // Retrieves dw_1 for the range of the fields; what was not saved is dropped.
    void retrieve_range();
    // False, after saying so, when a field holds a date that does not exist.
    bool dates_ok();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
