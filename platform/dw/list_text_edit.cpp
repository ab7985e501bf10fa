#include "list_text_edit.h"

#include "one_line.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// The document keeps a line break as a block boundary (U+2029) or, from Shift+Enter, as a
// line separator (U+2028).
bool shown_break(QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

// Where each character of `shown` (the document's raw text after `stored` was set into it)
// starts in `stored`, and where the text ends; empty when the two do not match up.
QVector<int> align(const QString &stored, const QString &shown)
{
    QVector<int> at;
    at.reserve(shown.size() + 1);
    int i = 0;
    for (QChar c : shown) {
        at.append(i);
        if (i < stored.size() && stored.at(i) == c)
            ++i;
        else if (shown_break(c) && stored.mid(i, 2) == QLatin1String("\r\n"))
            i += 2;
        else if (shown_break(c) && i < stored.size() && breaks_line(stored.at(i)))
            ++i;
        else
            return {};
    }
    if (i != stored.size())
        return {};
    at.append(i);
    return at;
}

} // namespace

ListTextEdit::ListTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    document()->setDocumentMargin(0);
    // The plain text edit takes a line for shown only with a pixel to spare below it, and the
    // field is just two lines high: it would offer a scroll bar for two lines. The bar comes
    // only when the text's lines do not all fit. Checked whenever the edit sets its range
    // anew: that range may stay what it was while the text comes to fit.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fit_scroll_range(); });
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fit_scroll_range(); });
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        // The document's own last block end counts in a change that reaches it.
        m_added_from = from;
        m_added_to = qMin(from + added, document()->characterCount() - 1);
    });
    // After the document has finished its change, so the cut is an edit of its own.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (m_quiet)
            return;
        keep_within_limit();
        // Only a change of the text is an edit (not one of its look, a font).
        const QString now = value();
        if (now == m_value)
            return;
        m_value = now;
        emit edited();
    });
}

void ListTextEdit::fit_scroll_range()
{
    if (verticalScrollBar()->maximum() > 0 && lines_fit())
        verticalScrollBar()->setRange(0, 0);
}

void ListTextEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    fit_scroll_range();
}

bool ListTextEdit::lines_fit() const
{
    qreal height = 0;
    QTextBlock last;
    for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next())
        if (b.isVisible()) {
            height += blockBoundingRect(b).height();
            last = b;
        }
    // The last line shows when its text down to the baseline does: below that a line holds
    // only the room a descender may take, which the field's edge may cut.
    const QTextLayout *layout = last.isValid() ? last.layout() : nullptr;
    if (layout && layout->lineCount() > 0)
        height -= layout->lineAt(layout->lineCount() - 1).descent();
    return height <= viewport()->height();
}

void ListTextEdit::take_break_form(const QString &text)
{
    const qsizetype at = std::find_if(text.cbegin(), text.cend(), breaks_line) - text.cbegin();
    m_break_known = at < text.size();
    m_break = m_break_known && text.mid(at, 2) == QLatin1String("\r\n") ? QStringLiteral("\r\n")
                                                                        : QStringLiteral("\n");
}

void ListTextEdit::set_stored(const QString &text)
{
    QScopedValueRollback<bool> quiet(m_quiet, true);
    m_stored = text;
    take_break_form(text);
    setPlainText(text);
    m_shown = document()->toRawText();
    m_at = align(m_stored, m_shown);
    m_value = text;
}

QString ListTextEdit::stored_form(const QString &added) const
{
    QString out;
    out.reserve(added.size());
    for (QChar c : added) {
        if (shown_break(c) || breaks_line(c))
            out += m_break;
        else if (c.category() != QChar::Other_Control || c == QLatin1Char('\t'))
            out += c;
    }
    return out;
}

QString ListTextEdit::value() const
{
    const QString now = document()->toRawText();
    if (now == m_shown)
        return m_stored;
    if (m_at.isEmpty())
        return stored_form(now);
    const TextChange c = text_change(m_shown, now);
    const int end = int(now.size()) - c.kept_end;
    return m_stored.left(m_at[c.kept_start]) + stored_form(now.mid(c.kept_start, end - c.kept_start))
           + m_stored.mid(m_at[m_shown.size() - c.kept_end]);
}

void ListTextEdit::keep_within_limit()
{
    // Never longer than the limit, nor than the text was (one stored beyond the limit by
    // another program is not cut, only kept from growing).
    int excess = int(value().size()) - qMax(m_limit, int(m_value.size()));
    if (m_limit <= 0 || excess <= 0 || m_added_to <= m_added_from)
        return;
    // What was just put in goes back from its end, as far as the limit asks.
    int from = m_added_to;
    while (from > m_added_from && excess > 0) {
        --from;
        excess -= int(stored_form(document()->characterAt(from)).size());
    }
    QScopedValueRollback<bool> quiet(m_quiet, true);
    QTextCursor cut(document());
    cut.setPosition(from);
    cut.setPosition(m_added_to, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    m_added_to = m_added_from;
}

bool ListTextEdit::takes_key(const QKeyEvent *event) const
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    case Qt::Key_Up:
    case Qt::Key_Down: {
        QTextCursor c = textCursor();
        return c.movePosition(event->key() == Qt::Key_Up ? QTextCursor::Up : QTextCursor::Down);
    }
    default:
        return false;
    }
}

void ListTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!m_break_known && source->hasText())
        take_break_form(source->text());
    QPlainTextEdit::insertFromMimeData(source);
}

void ListTextEdit::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && takes_key(event)) {
        textCursor().insertBlock();
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
