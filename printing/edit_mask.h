#pragma once

#include <QAbstractSpinBox>

// A number field with spin arrows: margins in centimetres, scales in per cent, copies. The
// user types freely; the number is taken when he leaves the field or presses Enter
// (`modified`), or at once with the arrows. A text that is not a number in range is not
// taken: the field goes back to the value it had.
class EditMask : public QAbstractSpinBox {
    Q_OBJECT

public:
    EditMask(double min, double max, int decimals, QWidget *parent = nullptr);

    QString text() const;
    // Shows a text without taking it (a later `take` or `modified` does).
    void set_text(const QString &text);

    // Shows a value as taken: what a refused text goes back to.
    void show_taken(const QString &text);

    // Takes the text shown: true with its number, shown in its plain form (at most
    // `decimals` places, no trailing zeros); false, showing the last number taken again,
    // when it is not a number in range.
    bool take(double *value);

    // At most `decimals` places, without trailing zeros: 1, 0.662, 1.5.
    static QString format(double value, int decimals);

signals:
    void modified();

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    void finished();

    double m_min, m_max;
    int m_decimals;
    QString m_taken;        // the last text taken
    QString m_reported;     // the text `modified` last reported
};
