#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

class DateMaskEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QueryList;
class uo_button_xp;

// What a ledger query sheet shows: a filter row (a name, a range of days and 查询) over its
// main list and, where it has one, the payments or receipts of the row clicked last.
struct QuerySheetDesign {
    const char *title;
    int width, height;               // layout units
    const char *name_label;          // st_1
    const char *date_label;          // st_3
    int date_label_x, date_label_width;
    int button_x;                    // cb_1
    int group_height;                // gb_1
    const char *main_list;           // dw_1
    int main_y, main_height;
    const char *detail_list;         // dw_2; null for none
    const char *detail_key;          // column of dw_1 dw_2 is retrieved with
    const char *detail_caption;      // st_2
};

// The query sheets of the project ledgers: the user narrows the main list by a name and a
// range of days and presses 查询 (or Enter through name, first day, last day); each query
// starts again from the SELECT the main list had at open, so conditions never pile up. A click
// on a row of the main list shows its payments or receipts below. The sheet only reads.
//
// A sheet says which columns its filter reads through name_column() and date_column().
class QuerySheet : public QWidget {
    Q_OBJECT

public:
    QuerySheet(const QuerySheetDesign &design, QWidget *parent = nullptr);

    QGroupBox *gb_1;
    QLabel *st_1;
    QLineEdit *sle_1;
    QLabel *st_3;
    DateMaskEdit *em_1;
    QLabel *st_5;
    DateMaskEdit *em_2;
    uo_button_xp *cb_1;
    QueryList *dw_1;
    QLabel *st_2 = nullptr;
    QueryList *dw_2 = nullptr;

    QSize sizeHint() const override;

    // The SELECT a query with this name and days gives the main list.
    QString query_select(const QString &name, const QDate &from, const QDate &to) const;

public slots:
    void open();
    void activate();
    void cb_1_clicked();
    int closequery();

protected:
    // The column the name is looked for in (LIKE '%name%') and the day column the range bounds.
    virtual QString name_column() const = 0;
    virtual QString date_column() const = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QuerySheetDesign m_design;
};
