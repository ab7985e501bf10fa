#pragma once

#include <QString>

class QComboBox;
class QLineEdit;

// One-line fields (numbers, names, list cells of one-line text columns) take one line of
// text. Typing cannot give a control character or a line break, but a paste, a drop or an
// input method can: what comes in that way is cleaned, so that the field and the column it
// goes into hold one line. A text already in the field (a value as the file holds it) is left
// as it is: only what the user puts in is cleaned, never what he did not touch.

// True for the characters that end a line: LF, CR, VT, FF, NEL, U+2028, U+2029.
bool breaks_line(QChar c);

// What a one-line field takes of `text` put into it: control characters dropped (tab
// included), each run of line breaks one blank, so that two lines are not glued together,
// except where the run stands at the start (`text_before` false) or end (`text_after` false)
// of the field, where it separates nothing and is dropped (the line end of a copied cell).
QString one_line_text(const QString &text, bool text_before = false, bool text_after = false);

// `edit` cleans what is typed, pasted, dropped, committed by an input method or set by the
// program as one_line_text does, the cursor kept in place; the rest of its text is left as it
// stands, and an undo or a redo gives back a text as it stood before. Not for an edit with an
// input mask, which takes none of these anyway.
void keep_one_line(QLineEdit *edit);
// The same for the text typed into an editable drop-down box.
void keep_one_line(QComboBox *box);

// Where `after` differs from `before`: the lengths of their common start (`kept_start`) and
// common end (`kept_end`), which never overlap; what lies between in `after` is new.
struct TextChange {
    int kept_start = 0;
    int kept_end = 0;
};
TextChange text_change(const QString &before, const QString &after);

// Puts `text` into `edit` as it stands, even where it breaks the line (a value as the file
// holds it), so that only what the user types or pastes there is cleaned.
void set_text_as_stored(QLineEdit *edit, const QString &text);
