/*
 * Implements a line edit for dates laid out by a mask of y, m and d places with fixed separators,
 * such as "yyyy-mm-dd". The mask is turned into a Qt input mask that takes one digit per place,
 * and into a display format for writing dates back. Reading parses the shown text place by place.
 * Writing goes through set_date for a QDate or set_date_text for free text, which is reformatted
 * under the mask. Optional arrow buttons, the Up/Down keys and the wheel step the date by one day.
 * An accessibility factory, installed on first construction, routes assistive writes through the
 * same setters.
 */
#include "date_mask_edit.h"

#include "dialog_service.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

bool is_digit_place(QChar c)
{
    return c == QLatin1Char('y') || c == QLatin1Char('m') || c == QLatin1Char('d');
}

// "yyyy-mm-dd" → Qt's "yyyy-MM-dd"; the input mask takes a digit for each y, m and d.
QString qt_format(const QString &mask)
{
    // Only 'm' changes, since in Qt's format a lowercase m means minutes: mask "yyyy/mm/dd" gives
    // "yyyy/MM/dd".
    QString f = mask;
    return f.replace(QLatin1Char('m'), QLatin1Char('M'));
}

// Each y, m or d becomes '9', a digit place that may be left blank. Separators that are input-mask
// meta characters are escaped so they show literally: "yyyy-mm-dd" gives "9999-99-99", and a '#'
// separator becomes "\#".
QString input_mask(const QString &mask)
{
    QString m;
    for (const QChar c : mask) {
        if (is_digit_place(c))
            m += QLatin1Char('9');
        else if (QStringLiteral("\\<>!AaNnXx90Dd#HhBb").contains(c))
            m += QLatin1Char('\\') + c;
        else
            m += c;
    }
    return m;
}

// The accessibility interface of the field: the text a screen reader or a test tool writes
// goes through set_date_text, so it becomes the field's value just as typing would; the value
// interface reads and takes the date itself.
class DateMaskAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface,
                           public QAccessibleValueInterface {
public:
    explicit DateMaskAccessible(DateMaskEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    DateMaskEdit *field() const { return static_cast<DateMaskEdit *>(widget()); }

    // Advertises text, editable-text and value interfaces on top of the widget's own.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !field()->isReadOnly();
        s.readOnly = field()->isReadOnly();
        s.focusable = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // A read-only field ignores written values instead of passing them on.
        if (!field()->isReadOnly())
            field()->set_date_text(text);
    }

    // --- text: offsets count the characters shown, separators included ---------------------
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // There is at most one selection, reported as offsets into the shown text with the end
        // exclusive.
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = *start + field()->selectedText().size();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { field()->deselect(); }
    // Turns the [start, end) pair into Qt's start-and-length form.
    void setSelection(int, int start, int end) override { field()->setSelection(start, end - start); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int offset) const override
    {
        const QString s = field()->displayText();
        const QFontMetrics fm = field()->fontMetrics();
        const QRect inside = field()->contentsRect().marginsRemoved(field()->textMargins());
        const int x = inside.left() + 2 + fm.horizontalAdvance(s.left(offset));
        const int w = offset < s.size() ? fm.horizontalAdvance(s.at(offset)) : 1;
        const QRect r(x, inside.center().y() - fm.height() / 2, w, fm.height());
        return QRect(field()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // A linear search over the characters' boxes; -1 when the point is over none of them.
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point))
                return i;
        return -1;
    }
    void scrollToSubstring(int start, int) override { field()->setCursorPosition(start); }
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // --- editable text -------------------------------------------------------------------------
    void deleteText(int start, int end) override
    {
        // Edits the shown text and sends it through put, so deleting every digit clears the field.
        QString s = shown();
        s.remove(start, end - start);
        put(s);
    }
    void insertText(int offset, const QString &text) override
    {
        // On an empty field the inserted text stands alone, because the mask's blank places would
        // otherwise shift the offsets.
        put(field()->is_empty() ? text : shown().insert(offset, text));
    }
    void replaceText(int start, int end, const QString &text) override
    {
        // Replacing everything, or anything in an empty field, hands the new text to put whole, so
        // a full date string is parsed by set_date_text instead of being spliced into the old one.
        if (field()->is_empty() || (start <= 0 && end >= characterCount())) {
            put(text);
            return;
        }
        put(shown().replace(start, end - start, text));
    }

    // --- value: the date -----------------------------------------------------------------------
    QVariant currentValue() const override
    {
        const QDate d = field()->date_value();
        // Empty or bad fields report a null QVariant, so a tool sees no value rather than a
        // fallback date.
        return field()->is_empty() || field()->is_bad() ? QVariant() : QVariant(d);
    }
    void setCurrentValue(const QVariant &value) override
    {
        if (field()->isReadOnly())
            return;
        // A QDateTime loses its time of day; any other type is treated as text.
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            field()->set_date(value.toDate());
        else
            field()->set_date_text(value.toString());
    }
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // What the field shows; nothing while no digit is in it.
    QString shown() const { return field()->is_empty() ? QString() : field()->displayText(); }

    // Text without a single digit clears the field; anything else goes to set_date_text.
    void put(const QString &text)
    {
        if (field()->isReadOnly())
            return;
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
            field()->set_date_text(text);
        else
            field()->clear();
    }
};

// Returning nullptr for other classes leaves them to Qt's other factories.
QAccessibleInterface *date_field_accessible(const QString &class_name, QObject *object)
{
    if (class_name == QLatin1String("DateMaskEdit"))
        if (auto *field = qobject_cast<DateMaskEdit *>(object))
            return new DateMaskAccessible(field);
    return nullptr;
}

} // namespace

DateMaskEdit::DateMaskEdit(const QString &mask, QWidget *parent)
    : QLineEdit(parent), m_mask(mask), m_format(qt_format(mask))
{
    // A function-local static is initialized once per program, so the factory is installed on the
    // first construction only; the comma expression exists just to give that static a value.
    static const bool accessible = (QAccessible::installFactory(date_field_accessible), true);
    Q_UNUSED(accessible);
    setInputMask(input_mask(mask));
}

// Walks the mask and the shown text together by position and collects each part's digits. The year
// needs every one of its places filled, while month and day need at least one digit; with the day
// left blank the result is an invalid QDate. An out-of-range month or day also yields an invalid
// QDate.
QDate DateMaskEdit::parse_shown() const
{
    const QString shown = displayText();
    QString parts[3];   // year, month, day
    int places[3] = {0, 0, 0};
    for (int i = 0; i < m_mask.size(); ++i) {
        const QChar c = m_mask.at(i);
        if (!is_digit_place(c))
            continue;
        const int part = c == QLatin1Char('y') ? 0 : c == QLatin1Char('m') ? 1 : 2;
        ++places[part];
        if (i < shown.size() && shown.at(i).isDigit())
            parts[part] += shown.at(i);
    }
    if (parts[0].size() != places[0] || parts[1].isEmpty() || parts[2].isEmpty())
        return {};
    return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
}

// True when no y, m or d place shows a digit, so only separators and blanks remain.
bool DateMaskEdit::is_empty() const
{
    const QString shown = displayText();
    for (int i = 0; i < m_mask.size() && i < shown.size(); ++i)
        if (is_digit_place(m_mask.at(i)) && shown.at(i).isDigit())
            return false;
    return true;
}

QDate DateMaskEdit::date_value() const
{
    const QDate d = parse_shown();
    return d.isValid() ? d : no_date();
}

void DateMaskEdit::set_date(const QDate &date)
{
    // An invalid date clears the text.
    setText(date.isValid() ? date.toString(m_format) : QString());
}

void DateMaskEdit::set_date_text(const QString &text)
{
    // Year, month and day with any of the usual separators, a time of day after them ignored;
    // or the eight digits alone.
    static const QRegularExpression parted(QStringLiteral(
        "^(\\d{4})\\s*[-/.年]\\s*(\\d{1,2})\\s*[-/.月]\\s*(\\d{1,2})\\s*日?(?:[\\sT].*)?$"));
    static const QRegularExpression packed(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    const QString t = text.trimmed();
    QRegularExpressionMatch m = parted.match(t);
    // The separated form is tried first; the packed one needs exactly eight digits, split 4, 2, 2.
    if (!m.hasMatch())
        m = packed.match(t);
    // Text that matches neither form is given to setText unchanged, so the input mask decides what
    // stays of it.
    if (!m.hasMatch()) {
        setText(text);
        return;
    }
    // Written out under the mask even when the day does not exist, so that it shows and is
    // refused as a typed one is.
    QString shown = m_mask;
    // This assumes the mask spells its places as yyyy, mm and dd. A one-digit month or day is
    // zero-padded, so "5" becomes "05" and fills both places. Any time of day is dropped, because
    // only groups 1 to 3 are used.
    shown.replace(QLatin1String("yyyy"), m.captured(1));
    shown.replace(QLatin1String("mm"), m.captured(2).rightJustified(2, QLatin1Char('0')));
    shown.replace(QLatin1String("dd"), m.captured(3).rightJustified(2, QLatin1Char('0')));
    setText(shown);
}

void DateMaskEdit::set_spin(bool on)
{
    m_spin = on;
    // The buttons are created on the first enable only; after that they are just shown or hidden.
    // They take no focus, so the caret stays in the field while they auto-repeat.
    if (on && !m_up) {
        auto arrow = [this](Qt::ArrowType type, const char *name, const QString &label, int days) {
            auto *b = new QToolButton(this);
            b->setObjectName(QLatin1String(name));
            b->setArrowType(type);
            b->setAccessibleName(label);
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoRepeat(true);
            b->setCursor(Qt::ArrowCursor);
            connect(b, &QToolButton::clicked, this, [this, days] { step(days); });
            return b;
        };
        m_up = arrow(Qt::UpArrow, "spin_up", QStringLiteral("后一天"), 1);
        m_down = arrow(Qt::DownArrow, "spin_down", QStringLiteral("前一天"), -1);
    }
    if (m_up) {
        m_up->setVisible(on);
        m_down->setVisible(on);
    }
    place_arrows();
}

void DateMaskEdit::place_arrows()
{
    if (!m_up)
        return;
    // At height 24: h = 20, w = 13, and each arrow is 10 pixels tall. At 25: h = 21, w = 14, up 10
    // and down 11. When spin is off, w is 0 and the text margin is released.
    const int h = qMax(2, height() - 4);
    const int w = m_spin ? qBound(10, h * 2 / 3, 16) : 0;
    const int x = width() - 2 - w;
    m_up->setGeometry(x, 2, w, h / 2);
    m_down->setGeometry(x, 2 + h / 2, w, h - h / 2);
    setTextMargins(0, 0, w, 0);
}

void DateMaskEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    place_arrows();
}

void DateMaskEdit::step(int days)
{
    const QDate d = parse_shown();
    // When the text does not parse, the step starts from today, so Up in an empty field gives
    // tomorrow.
    set_date((d.isValid() ? d : QDate::currentDate()).addDays(days));
}

void DateMaskEdit::keyPressEvent(QKeyEvent *event)
{
    // Without spin, Up and Down keep the line edit's own behaviour.
    if (m_spin && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        step(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateMaskEdit::wheelEvent(QWheelEvent *event)
{
    // Only vertical wheel movement steps; a positive y gives the next day.
    if (m_spin && event->angleDelta().y() != 0) {
        step(event->angleDelta().y() > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::wheelEvent(event);
}

bool check_date_fields(std::initializer_list<DateMaskEdit *> fields)
{
    // Null entries are skipped. At the first bad field the message depends on is_complete, and the
    // field is focused with its text selected for retyping; the result is false. It is true when
    // no field is bad.
    for (DateMaskEdit *field : fields) {
        if (!field || !field->is_bad())
            continue;
        const QString shown = quoted_value(field->displayText());
        message_box(QStringLiteral("提示"),
                    field->is_complete()
                        ? QStringLiteral("日期“%1”不存在，请重新输入。").arg(shown)
                        : QStringLiteral("日期“%1”没有输完整，请重新输入。").arg(shown),
                    MsgIcon::Exclamation);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return false;
    }
    return true;
}
