#include "pdf_text.h"

#include <QFile>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <algorithm>

void PdfTextMender::add(const QFont &font, const QString &text)
{
    if (text.isEmpty())
        return;
    auto drawn = std::find_if(m_drawn.begin(), m_drawn.end(),
                              [&font](const auto &d) { return d.first == font; });
    if (drawn == m_drawn.end()) {
        m_drawn.append({font, {}});
        drawn = m_drawn.end() - 1;
    }
    for (const QChar ch : text)
        if (!ch.isSurrogate())
            drawn->second.insert(ch.unicode());
}

QHash<char16_t, char16_t> PdfTextMender::replacements() const
{
    // The face (after font fallback) and glyph of each character drawn, as Qt lays it out.
    struct Face {
        QRawFont raw;
        QHash<quint32, char16_t> drawn;   // glyph → the character drawn with it
    };
    QVector<Face> faces;
    QSet<char16_t> drawn;
    for (const auto &[font, chars] : m_drawn) {
        for (const char16_t c : chars) {
            drawn.insert(c);
            QTextLayout layout(QString(QChar(c)), font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            if (runs.size() != 1 || runs.first().glyphIndexes().size() != 1)
                continue;
            const quint32 glyph = runs.first().glyphIndexes().first();
            if (glyph == 0)
                continue;
            const QRawFont raw = runs.first().rawFont();
            auto face = std::find_if(faces.begin(), faces.end(),
                                     [&raw](const Face &f) { return f.raw == raw; });
            if (face == faces.end()) {
                faces.append({raw, {}});
                face = faces.end() - 1;
            }
            if (!face->drawn.contains(glyph))
                face->drawn.insert(glyph, c);
        }
    }

    // The reader is told the lowest character of the face that shows the glyph.
    QString every;
    for (char32_t u = 1; u <= 0xFFFF; ++u)
        if (!QChar::isSurrogate(u))
            every.append(QChar(char16_t(u)));
    QHash<char16_t, char16_t> out;
    for (const Face &face : faces) {
        const QList<quint32> glyphs = face.raw.glyphIndexesForString(every);
        QHash<quint32, char16_t> lowest;
        for (int i = 0; i < glyphs.size() && i < every.size(); ++i)
            if (face.drawn.contains(glyphs[i]) && !lowest.contains(glyphs[i]))
                lowest.insert(glyphs[i], every[i].unicode());
        for (auto it = face.drawn.cbegin(); it != face.drawn.cend(); ++it) {
            const char16_t told = lowest.value(it.key());
            // A character drawn itself keeps its entry: the two share one glyph.
            if (told && told != it.value() && !drawn.contains(told) && !out.contains(told))
                out.insert(told, it.value());
        }
    }
    return out;
}

bool PdfTextMender::mend(const QString &path) const
{
    const QHash<char16_t, char16_t> replace = replacements();
    if (replace.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray pdf = file.readAll();
    if (replace_pdf_unicode_targets(pdf, replace) == 0)
        return true;
    return file.seek(0) && file.write(pdf) == pdf.size();
}

namespace {

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; }

// Reads the character maps of one stream and rewrites their targets.
class CMapEditor {
public:
    CMapEditor(QByteArray &pdf, qsizetype from, qsizetype to,
               const QHash<char16_t, char16_t> &replace)
        : m_pdf(pdf), m_pos(from), m_end(to), m_replace(replace)
    {
    }

    int run()
    {
        while (m_pos < m_end) {
            const QByteArray word = next_word();
            if (word == "beginbfrange")
                ranges();
            else if (word == "beginbfchar")
                chars();
            else if (word.isEmpty())
                break;
        }
        return m_changed;
    }

private:
    struct Token {
        char kind = 0;        // '<' a hex string, '[' or ']', 'w' a word, 0 the end
        qsizetype at = 0;     // where the hex digits begin
        QByteArray text;
    };

    void skip_space()
    {
        while (m_pos < m_end && is_space(m_pdf.at(m_pos)))
            ++m_pos;
    }

    Token next()
    {
        skip_space();
        Token t;
        if (m_pos >= m_end)
            return t;
        const char c = m_pdf.at(m_pos);
        if (c == '<') {
            const qsizetype close = m_pdf.indexOf('>', m_pos);
            if (close < 0 || close >= m_end)
                return t;
            t.kind = '<';
            t.at = m_pos + 1;
            t.text = m_pdf.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
        } else if (c == '[' || c == ']') {
            t.kind = c;
            ++m_pos;
        } else {
            t.kind = 'w';
            const qsizetype start = m_pos;
            while (m_pos < m_end && !is_space(m_pdf.at(m_pos)) && m_pdf.at(m_pos) != '<'
                   && m_pdf.at(m_pos) != '[')
                ++m_pos;
            t.text = m_pdf.mid(start, m_pos - start);
        }
        return t;
    }

    QByteArray next_word()
    {
        for (Token t = next(); t.kind; t = next())
            if (t.kind == 'w')
                return t.text;
        return {};
    }

    static bool value(const Token &t, uint *out)
    {
        bool ok = false;
        *out = t.text.toUInt(&ok, 16);
        return ok && t.kind == '<';
    }

    void target(const Token &t)
    {
        uint u = 0;
        if (t.text.size() != 4 || !value(t, &u) || !m_replace.contains(char16_t(u)))
            return;
        const QByteArray hex =
            QByteArray::number(uint(m_replace.value(char16_t(u))), 16).toUpper().rightJustified(4, '0');
        m_pdf.replace(t.at, 4, hex);
        ++m_changed;
    }

    void ranges()
    {
        for (;;) {
            const Token from = next();
            if (from.kind != '<')
                return;   // endbfrange, or a map we do not read
            const Token to = next();
            const Token first = next();
            if (first.kind == '[') {
                for (Token t = next(); t.kind == '<'; t = next())
                    target(t);
            } else if (first.kind == '<') {
                uint a = 0, b = 0;
                // A range of consecutive characters names only its first one.
                if (value(from, &a) && value(to, &b) && a == b)
                    target(first);
            } else {
                return;
            }
        }
    }

    void chars()
    {
        for (;;) {
            const Token from = next();
            if (from.kind != '<')
                return;
            const Token to = next();
            if (to.kind != '<')
                return;
            target(to);
        }
    }

    QByteArray &m_pdf;
    qsizetype m_pos, m_end;
    const QHash<char16_t, char16_t> &m_replace;
    int m_changed = 0;
};

// The number after `key` at or after `from`, before `to`; -1 when there is none.
qsizetype number_after(const QByteArray &pdf, const QByteArray &key, qsizetype from, qsizetype to)
{
    const qsizetype at = pdf.indexOf(key, from);
    if (at < 0 || at >= to)
        return -1;
    qsizetype p = at + key.size();
    while (p < to && is_space(pdf.at(p)))
        ++p;
    qsizetype q = p;
    while (q < to && pdf.at(q) >= '0' && pdf.at(q) <= '9')
        ++q;
    bool ok = false;
    const qsizetype n = pdf.mid(p, q - p).toLongLong(&ok);
    return ok ? n : -1;
}

} // namespace

int replace_pdf_unicode_targets(QByteArray &pdf, const QHash<char16_t, char16_t> &replace)
{
    if (replace.isEmpty())
        return 0;
    QSet<qsizetype> objects;
    for (qsizetype at = pdf.indexOf("/ToUnicode"); at >= 0; at = pdf.indexOf("/ToUnicode", at + 1)) {
        const qsizetype n = number_after(pdf, "/ToUnicode", at, qMin(pdf.size(), at + 40));
        if (n > 0)
            objects.insert(n);
    }
    int changed = 0;
    for (const qsizetype n : objects) {
        const QByteArray head = '\n' + QByteArray::number(n) + " 0 obj";
        const qsizetype obj = pdf.indexOf(head);
        if (obj < 0)
            continue;
        const qsizetype stream = pdf.indexOf("stream", obj);
        const qsizetype end = pdf.indexOf("endobj", obj);
        if (stream < 0 || (end >= 0 && end < stream))
            continue;
        // A stream with filters is not the plain text this rewrites.
        if (pdf.mid(obj, stream - obj).contains("/Filter"))
            continue;
        const qsizetype length = number_after(pdf, "/Length", obj, stream);
        qsizetype data = stream + 6;
        if (data < pdf.size() && pdf.at(data) == '\r')
            ++data;
        if (data < pdf.size() && pdf.at(data) == '\n')
            ++data;
        if (length < 0 || data + length > pdf.size())
            continue;
        changed += CMapEditor(pdf, data, data + length, replace).run();
    }
    return changed;
}
