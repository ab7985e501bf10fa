#include "one_line.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QValidator>

#include <algorithm>

namespace {

bool is_control(QChar c)
{
    return c.category() == QChar::Other_Control || breaks_line(c);
}

bool has_control(const QString &text) { return std::any_of(text.cbegin(), text.cend(), is_control); }

// Cleans what comes into the field, against the text the field held before: only the part
// that changed. A line edit runs it on its whole new text, so the text it held is followed
// through textChanged (validate itself is asked about texts that never stand in the field).
//
// An undo or a redo puts back a text that stood in the field before, as it stood: a stored
// text with its line breaks is not cleaned when an undo brings it back. So the texts with
// control characters that stood in the field since its undo history began are kept, and
// taken back as they are.
class OneLineValidator : public QValidator {
public:
    OneLineValidator(QLineEdit *edit, QObject *parent) : QValidator(parent), m_held(edit->text())
    {
        if (has_control(m_held))
            m_stood.insert(m_held);
        connect(edit, &QLineEdit::textChanged, this, [this, edit](const QString &text) {
            m_held = text;
            // A text set anew (a value shown, a paste cleaned) begins a new history.
            if (!edit->isUndoAvailable() && !edit->isRedoAvailable())
                m_stood.clear();
            if (has_control(text))
                m_stood.insert(text);
        });
    }

    State validate(QString &input, int &pos) const override
    {
        if (m_stood.contains(input))
            return Acceptable;
        const TextChange change = text_change(m_held, input);
        const int end = int(input.size()) - change.kept_end;
        const QString added = input.mid(change.kept_start, end - change.kept_start);
        if (!has_control(added))
            return Acceptable;
        const bool before = change.kept_start > 0;
        const bool after = change.kept_end > 0;
        const QString clean = one_line_text(added, before, after);
        if (pos >= end)
            pos += int(clean.size() - added.size());
        else if (pos > change.kept_start)
            pos = change.kept_start
                  + int(one_line_text(added.left(pos - change.kept_start), before, true).size());
        input = input.left(change.kept_start) + clean + input.mid(end);
        pos = qBound(0, pos, int(input.size()));
        return Acceptable;
    }

private:
    QString m_held;
    QSet<QString> m_stood;
};

} // namespace

bool breaks_line(QChar c)
{
    switch (c.unicode()) {
    case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

QString one_line_text(const QString &text, bool text_before, bool text_after)
{
    if (!has_control(text))
        return text;
    QString out;
    out.reserve(text.size());
    bool in_break = false;
    for (QChar c : text) {
        if (breaks_line(c)) {
            in_break = true;
            continue;
        }
        if (c.category() == QChar::Other_Control)
            continue;
        // A run of line breaks between two pieces of text is one blank.
        if (in_break && (text_before || !out.isEmpty()))
            out += QLatin1Char(' ');
        in_break = false;
        out += c;
    }
    if (in_break && text_after && (text_before || !out.isEmpty()))
        out += QLatin1Char(' ');
    return out;
}

TextChange text_change(const QString &before, const QString &after)
{
    const int shorter = int(std::min(before.size(), after.size()));
    TextChange c;
    while (c.kept_start < shorter && before.at(c.kept_start) == after.at(c.kept_start))
        ++c.kept_start;
    while (c.kept_end < shorter - c.kept_start
           && before.at(before.size() - 1 - c.kept_end) == after.at(after.size() - 1 - c.kept_end))
        ++c.kept_end;
    return c;
}

void keep_one_line(QLineEdit *edit)
{
    edit->setValidator(new OneLineValidator(edit, edit));
}

void keep_one_line(QComboBox *box)
{
    if (QLineEdit *edit = box->lineEdit())
        box->setValidator(new OneLineValidator(edit, box));
}

void set_text_as_stored(QLineEdit *edit, const QString &text)
{
    const QValidator *kept = edit->validator();
    if (!dynamic_cast<const OneLineValidator *>(kept)) {
        edit->setText(text);
        return;
    }
    // The validator learns the text from the change itself.
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(kept);
}
