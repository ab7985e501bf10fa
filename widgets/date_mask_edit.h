#pragma once

#include <QDate>
#include <QLineEdit>

// A masked edit with date data, as the filter rows of the journals and of project
// accounting use it. The mask is written as the lists write display formats
// ("yyyy-mm-dd", "yyyy年mm月dd日"). An empty field, or one that holds no valid date, reads
// as 1900-01-01: the windows take that date for "no date entered".
//
// With the spin control on, the Up and Down keys and the mouse wheel move the date by one
// day (an empty field starts from today).
class DateMaskEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DateMaskEdit(const QString &mask, QWidget *parent = nullptr);

    static QDate no_date() { return QDate(1900, 1, 1); }

    // The date the field holds, or 1900-01-01.
    QDate date_value() const;
    // Shows `date` under the mask; a null date empties the field.
    void set_date(const QDate &date);

    void set_spin(bool on) { m_spin = on; }
    bool spin() const { return m_spin; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void step(int days);

    QString m_format;   // Qt's date format for the mask
    bool m_spin = false;
};
