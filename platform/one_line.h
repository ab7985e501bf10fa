#pragma once

#include <QString>

class QComboBox;
class QLineEdit;

// One-line fields (numbers, names, list cells of text columns) hold one line of text: no
// control characters and no line breaks (tab, CR, LF, U+2028, U+2029 …). Typing cannot give
// them, but a paste, a drop or an input method can, and a text column would store them.

// `text` without its control characters and line breaks.
QString one_line_text(const QString &text);

// `edit` drops control characters and line breaks as they are typed, pasted or set, the
// cursor kept where it stood. Not for an edit with an input mask, which takes none anyway.
void keep_one_line(QLineEdit *edit);
// The same for the text typed into an editable drop-down box.
void keep_one_line(QComboBox *box);

// Puts `text` into `edit` as it stands, even where it breaks the line (a value as the file
// holds it), so that only what the user types or pastes there is cleaned.
void set_text_as_stored(QLineEdit *edit, const QString &text);
