#pragma once

#include <QFont>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

// Keeps the text layer of a PDF that Qt wrote true to the characters drawn.
//
// Qt's PDF writer tells a reader which character each glyph stands for by looking the glyph
// up backwards in the font and taking the lowest character that shows it. CJK fonts share a
// glyph between an ideograph and its radical, so 厂 reads as the radical ⼚ (U+2F1A) and 页 as
// ⻚ (U+2EDA), and a blank as a tab: the page looks right, but searching or copying "厂家"
// finds nothing. Told the texts drawn and their fonts, mend() turns each such character back
// into the one drawn, in every entry of the file's character maps.
class PdfTextMender {
public:
    void add(const QFont &font, const QString &text);
    // False when the file could not be read or written; a file with nothing to mend is left
    // as it is.
    bool mend(const QString &path) const;

    // The character a reader would be told in place of each character drawn, where it differs
    // and was not drawn itself (the radical ⼚ → 厂).
    QHash<char16_t, char16_t> replacements() const;

private:
    QVector<QPair<QFont, QSet<char16_t>>> m_drawn;   // each font once, with the characters drawn
};

// Rewrites the targets of the character maps (bfrange and bfchar entries) of every /ToUnicode
// stream in `pdf` by `replace`; the number of characters whose target changed. A target is
// rewritten in place; a range that stands for a run of consecutive characters by naming the
// first (<0F> <11> <2F00>, which Qt writes for ⼀⼁⼂) becomes one that names each, which
// lengthens the file: its stream's /Length, its cross-reference table and startxref move with
// it. A file without a table this reads keeps such runs as they are.
int replace_pdf_unicode_targets(QByteArray &pdf, const QHash<char16_t, char16_t> &replace);
