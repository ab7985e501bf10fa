#include "date_mask_edit.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace {

// "yyyy-mm-dd" → Qt's "yyyy-MM-dd"; the input mask takes a digit for each y, m and d.
QString qt_format(const QString &mask)
{
    QString f = mask;
    return f.replace(QLatin1Char('m'), QLatin1Char('M'));
}

QString input_mask(const QString &mask)
{
    QString m;
    for (const QChar c : mask) {
        if (c == QLatin1Char('y') || c == QLatin1Char('m') || c == QLatin1Char('d'))
            m += QLatin1Char('9');
        else if (QStringLiteral("\\<>!AaNnXx90Dd#HhBb").contains(c))
            m += QLatin1Char('\\') + c;
        else
            m += c;
    }
    return m;
}

} // namespace

DateMaskEdit::DateMaskEdit(const QString &mask, QWidget *parent)
    : QLineEdit(parent), m_format(qt_format(mask))
{
    setInputMask(input_mask(mask));
}

QDate DateMaskEdit::date_value() const
{
    const QDate d = QDate::fromString(text(), m_format);
    return d.isValid() ? d : no_date();
}

void DateMaskEdit::set_date(const QDate &date)
{
    setText(date.isValid() ? date.toString(m_format) : QString());
}

void DateMaskEdit::step(int days)
{
    const QDate d = QDate::fromString(text(), m_format);
    set_date((d.isValid() ? d : QDate::currentDate()).addDays(days));
}

void DateMaskEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_spin && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        step(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateMaskEdit::wheelEvent(QWheelEvent *event)
{
    if (m_spin && event->angleDelta().y() != 0) {
        step(event->angleDelta().y() > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::wheelEvent(event);
}
