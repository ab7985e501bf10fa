/*
 * Implements the number field on top of the spin box's text: validate lets any text through, and
 * take later parses it, rounds it to the field's decimals, checks the range, and either keeps it
 * or puts back the last accepted text. m_taken holds the last accepted text and m_reported the
 * text the last modified signal stood for. show_taken, take and stepBy each set m_reported, so
 * finished stays silent until the user types something different.
 */
#include "edit_mask.h"

#include <QLineEdit>
#include <cmath>

EditMask::EditMask(double min, double max, int decimals, QWidget *parent)
    : QAbstractSpinBox(parent), m_min(min), m_max(max), m_decimals(decimals)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setKeyboardTracking(false);
    connect(this, &QAbstractSpinBox::editingFinished, this, &EditMask::finished);
}

QString EditMask::text() const { return lineEdit()->text(); }

void EditMask::set_text(const QString &text)
{
    lineEdit()->setText(text);
}

QString EditMask::format(double value, int decimals)
{
    QString s = QString::number(value, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

void EditMask::show_taken(const QString &text)
{
    m_taken = text;
    m_reported = text;
    set_text(text);
}

bool EditMask::take(double *value)
{
    bool ok = false;
    double v = text().trimmed().toDouble(&ok);
    if (ok && std::isfinite(v)) {
        const double scale = std::pow(10.0, m_decimals);
        // Rounds half up at the field's decimals before the range check, so with 3 decimals
        // 1.23456 becomes 1235/1000 = 1.235, and 100.0004 becomes 100 and is accepted.
        v = std::floor(v * scale + 0.5) / scale;
    }
    if (!ok || !std::isfinite(v) || v < m_min || v > m_max) {
        set_text(m_taken);
        m_reported = m_taken;
        return false;
    }
    m_taken = format(v, m_decimals);
    m_reported = m_taken;
    set_text(m_taken);
    *value = v;
    return true;
}

void EditMask::finished()
{
    // Leaving the field unchanged is no change.
    if (text() == m_reported)
        return;
    m_reported = text();
    emit modified();
}

void EditMask::stepBy(int steps)
{
    bool ok = false;
    double v = text().trimmed().toDouble(&ok);
    if (!ok)
        v = m_min;
    // A text that is not a number steps from m_min, so in a 0 to 100 field "abc" plus one arrow
    // step shows 1; the result is clamped and modified is always emitted.
    v = qBound(m_min, v + steps, m_max);
    set_text(format(v, m_decimals));
    m_reported = text();
    emit modified();
}

QAbstractSpinBox::StepEnabled EditMask::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State EditMask::validate(QString &, int &) const
{
    // Anything may be typed; what is not a number is refused when it is taken.
    return QValidator::Acceptable;
}

void EditMask::fixup(QString &) const {}
