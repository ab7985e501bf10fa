#pragma once

#include <QPlainTextEdit>
#include <QVector>

// The editor of a text column that takes several lines (`"multiline": true` in its edit
// style): the text shows line by line, Ctrl+Enter or Shift+Enter starts a new line (Enter
// keeps the list's own move), the arrows go from line to line and leave the row only from the
// first or last line.
//
// Its value keeps the stored text's own characters wherever the user left them (a CR LF stays
// CR LF, though the editor shows every line break alike); a line break the user puts in takes
// the form the text already uses (that of its first line break, stored or else pasted; LF for
// one typed into a text without any), and other control characters that come in with a paste
// are dropped (a tab stays). It takes no more than the column's limit of characters of that
// value.
class ListTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ListTextEdit(QWidget *parent = nullptr);

    // Characters of the value at most; 0 for no limit.
    void set_limit(int limit) { m_limit = limit; }
    // Shows `text` as the file holds it.
    void set_stored(const QString &text);
    // The text to store.
    QString value() const;
    // Whether a key goes to the text rather than to the list: a new line, or an arrow that
    // moves the caret to another line of the text.
    bool takes_key(const QKeyEvent *event) const;

signals:
    // The user changed the text (not the program).
    void edited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Whether every line of the text shows in the field at once; then it scrolls no further.
    bool lines_fit() const;
    void fit_scroll_range();
    // Takes the form of the first line break in `text` for the breaks the user puts in.
    void take_break_form(const QString &text);
    // What a piece the user put in becomes in the stored text.
    QString stored_form(const QString &added) const;
    void keep_within_limit();

    QString m_stored;        // as the file holds it
    QString m_shown;         // the document's raw text for m_stored
    QVector<int> m_at;       // m_at[k]: where the shown text's k-th character starts in m_stored
    QString m_break = QStringLiteral("\n");
    bool m_break_known = false;              // the text has shown its form of a line break
    int m_limit = 0;
    QString m_value;                         // the value after the last change
    int m_added_from = 0, m_added_to = 0;   // the document's last insertion
    bool m_quiet = false;
};
