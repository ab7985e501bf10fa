#pragma once

#include <QDate>
#include <QLineEdit>

#include <initializer_list>

class QToolButton;

// A masked edit with date data, as the filter rows of the journals, the ledger queries and
// project accounting use it. The mask is written as the lists write display formats
// ("yyyy-mm-dd", "yyyy年mm月dd日"). An empty field, or one that holds no valid date, reads
// as 1900-01-01: the windows take that date for "no date entered". Before they read it they
// ask check_date_fields(), so that a date that does not exist is refused, not taken for none.
//
// With the spin control on, two small arrow buttons at the field's right end, the Up and Down
// keys and the mouse wheel move the date by one day (an empty field starts from today).
//
// The field's value is what it shows, however it got there: typed, or set through the
// accessibility interface (text, editable text or value), which also takes a date written as
// "2026-03-01", "2026/3/1", "2026年3月1日" or "20260301" and shows it under the mask.
class DateMaskEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DateMaskEdit(const QString &mask, QWidget *parent = nullptr);

    static QDate no_date() { return QDate(1900, 1, 1); }

    // The date the field holds, or 1900-01-01.
    QDate date_value() const;
    // Shows `date` under the mask; a null date empties the field.
    void set_date(const QDate &date);
    // A date written in one of the usual forms goes in under the mask; any other text goes in
    // as the mask takes it (and is then no date).
    void set_date_text(const QString &text);

    // No digit entered: the field means "no date".
    bool is_empty() const;
    // Digits entered that make no date: an impossible day (2024年02月30日) or a date not
    // typed to its end.
    bool is_bad() const { return !is_empty() && !parse_shown().isValid(); }
    // Every digit of the mask entered: the input mask takes the text as whole.
    bool is_complete() const { return hasAcceptableInput(); }

    void set_spin(bool on);
    bool spin() const { return m_spin; }
    QToolButton *spin_up() const { return m_up; }
    QToolButton *spin_down() const { return m_down; }

    // One day on (1) or back (-1), as the arrows and the Up and Down keys move it.
    void step(int days);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The date the shown text makes; a month or day typed with one digit counts.
    QDate parse_shown() const;
    void place_arrows();

    QString m_mask;     // as given: y, m and d stand for the digits
    QString m_format;   // Qt's date format for the mask
    bool m_spin = false;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
};

// True when each field is empty or holds a real date. Otherwise says which date cannot be
// used, puts the focus into that field and answers false: the caller runs no query.
bool check_date_fields(std::initializer_list<DateMaskEdit *> fields);
