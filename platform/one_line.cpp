#include "one_line.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace {

bool breaks_line(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
           || c.category() == QChar::Separator_Paragraph;
}

// Takes every text, less what breaks the line.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        int before = 0;
        for (int i = 0; i < input.size() && i < pos; ++i)
            if (breaks_line(input.at(i)))
                ++before;
        input = one_line_text(input);
        pos -= before;
        return Acceptable;
    }
};

} // namespace

QString one_line_text(const QString &text)
{
    if (std::none_of(text.cbegin(), text.cend(), breaks_line))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!breaks_line(c))
            out += c;
    return out;
}

void keep_one_line(QLineEdit *edit)
{
    edit->setValidator(new OneLineValidator(edit));
}

void keep_one_line(QComboBox *box)
{
    box->setValidator(new OneLineValidator(box));
}

void set_text_as_stored(QLineEdit *edit, const QString &text)
{
    const QValidator *kept = edit->validator();
    if (!dynamic_cast<const OneLineValidator *>(kept)) {
        edit->setText(text);
        return;
    }
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(kept);
}
