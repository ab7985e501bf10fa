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
    const qsizetype size = pdf.size();
    if (replace_pdf_unicode_targets(pdf, replace) == 0)
        return true;
    return file.seek(0) && file.write(pdf) == pdf.size() && (pdf.size() >= size || file.resize(pdf.size()));
}

namespace {

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; }

// `length` bytes of the file at `at` become `text`.
struct Edit {
    qsizetype at;
    qsizetype length;
    QByteArray text;
    bool moves() const { return text.size() != length; }
};

QByteArray hex4(uint u) { return QByteArray::number(u, 16).toUpper().rightJustified(4, '0'); }

// Reads the character maps of one stream and says how to rewrite their targets.
class CMapEditor {
public:
    CMapEditor(const QByteArray &pdf, qsizetype from, qsizetype to,
               const QHash<char16_t, char16_t> &replace)
        : m_pdf(pdf), m_pos(from), m_end(to), m_replace(replace)
    {
    }

    // The edits, in the order of the file; `changed` counts the entries they change.
    QVector<Edit> run(int *changed)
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
        *changed = m_changed;
        return m_edits;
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
        m_edits.append({t.at, 4, hex4(m_replace.value(char16_t(u)))});
        ++m_changed;
    }

    // A range that names its first character stands for consecutive ones (<0F> <11> <2F00>:
    // ⼀⼁⼂). Where one of them is to be named otherwise, each gets its own target:
    // <0F> <11> [<4E00> <4E28> <4E36>].
    void run_of(const Token &from, const Token &to, const Token &first)
    {
        uint a = 0, b = 0, start = 0;
        // Only the last byte counts on: a run past it is not one a reader agrees on.
        if (!value(from, &a) || !value(to, &b) || !value(first, &start) || first.text.size() != 4
            || b < a || (start & 0xFF) + (b - a) > 0xFF)
            return;
        QByteArray each = "[";
        int changed = 0;
        for (uint i = 0; i <= b - a; ++i) {
            uint u = start + i;
            if (m_replace.contains(char16_t(u))) {
                u = m_replace.value(char16_t(u));
                ++changed;
            }
            each += '<' + hex4(u) + "> ";
        }
        if (!changed)
            return;
        if (a == b) {   // one character: its target alone
            target(first);
            return;
        }
        each += ']';
        m_edits.append({first.at - 1, first.text.size() + 2, each});
        m_changed += changed;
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
                run_of(from, to, first);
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

    const QByteArray &m_pdf;
    qsizetype m_pos, m_end;
    const QHash<char16_t, char16_t> &m_replace;
    QVector<Edit> m_edits;
    int m_changed = 0;
};

qsizetype skip_spaces(const QByteArray &pdf, qsizetype p, qsizetype to)
{
    while (p < to && is_space(pdf.at(p)))
        ++p;
    return p;
}

// The digits at `p` (before `to`): where they end, and their value in `n` (-1 when none).
qsizetype digits_at(const QByteArray &pdf, qsizetype p, qsizetype to, qsizetype *n)
{
    qsizetype q = p;
    while (q < to && pdf.at(q) >= '0' && pdf.at(q) <= '9')
        ++q;
    bool ok = false;
    *n = q > p ? pdf.mid(p, q - p).toLongLong(&ok) : -1;
    if (!ok)
        *n = -1;
    return q;
}

// The number after `key` at or after `from`, before `to`; -1 when there is none. `at` gets
// where its digits begin.
qsizetype number_after(const QByteArray &pdf, const QByteArray &key, qsizetype from, qsizetype to,
                       qsizetype *at = nullptr)
{
    const qsizetype found = pdf.indexOf(key, from);
    if (found < 0 || found >= to)
        return -1;
    const qsizetype p = skip_spaces(pdf, found + key.size(), to);
    qsizetype n = -1;
    digits_at(pdf, p, to, &n);
    if (at)
        *at = p;
    return n;
}

// True when the number at `p` is an object's number in a reference ("17 0 R").
bool is_reference(const QByteArray &pdf, qsizetype p, qsizetype to)
{
    qsizetype n = -1;
    p = skip_spaces(pdf, digits_at(pdf, p, to, &n), to);
    p = skip_spaces(pdf, digits_at(pdf, p, to, &n), to);
    return n >= 0 && p < to && pdf.at(p) == 'R';
}

// Carries out edits that change the file's length: every offset the cross-reference table
// and startxref give moves with the bytes it points at. False, with `pdf` unchanged, when the
// file has no table this can read (Qt's writer always writes one).
bool apply_moving(QByteArray &pdf, QVector<Edit> edits)
{
    const qsizetype last = pdf.lastIndexOf("startxref");
    if (last < 0)
        return false;
    qsizetype xref_digits = 0;
    const qsizetype xref = number_after(pdf, "startxref", last, pdf.size(), &xref_digits);
    if (xref < 0 || xref >= pdf.size() || !pdf.mid(xref, 4).startsWith("xref"))
        return false;
    // The table's entries, 20 bytes each, in subsections "first count".
    QVector<qsizetype> entries;
    qsizetype p = skip_spaces(pdf, xref + 4, pdf.size());
    while (p < pdf.size() && pdf.at(p) >= '0' && pdf.at(p) <= '9') {
        qsizetype first = -1, count = -1;
        p = skip_spaces(pdf, digits_at(pdf, p, pdf.size(), &first), pdf.size());
        p = digits_at(pdf, p, pdf.size(), &count);
        if (first < 0 || count < 0)
            return false;
        while (p < pdf.size() && (pdf.at(p) == ' ' || pdf.at(p) == '\r' || pdf.at(p) == '\n'))
            ++p;
        for (qsizetype i = 0; i < count; ++i, p += 20) {
            if (p + 20 > pdf.size() || pdf.at(p + 10) != ' ' || pdf.at(p + 16) != ' ')
                return false;
            if (pdf.at(p + 17) == 'n')
                entries.append(p);
        }
        p = skip_spaces(pdf, p, pdf.size());
    }
    if (!pdf.mid(p, 7).startsWith("trailer"))
        return false;

    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.at < b.at; });
    // Where a byte of the old file stands in the new one.
    auto moved = [&edits](qsizetype old) {
        qsizetype by = 0;
        for (const Edit &e : edits)
            if (e.at < old)
                by += e.text.size() - e.length;
        return old + by;
    };
    for (const qsizetype at : entries) {
        qsizetype offset = -1;
        digits_at(pdf, at, at + 10, &offset);
        if (offset < 0)
            return false;
        edits.append({at, 10, QByteArray::number(moved(offset)).rightJustified(10, '0')});
    }
    qsizetype end = xref_digits;
    while (end < pdf.size() && pdf.at(end) >= '0' && pdf.at(end) <= '9')
        ++end;
    edits.append({xref_digits, end - xref_digits, QByteArray::number(moved(xref))});

    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.at < b.at; });
    QByteArray out;
    out.reserve(pdf.size() + 1024);
    qsizetype from = 0;
    for (const Edit &e : edits) {
        out.append(pdf.constData() + from, e.at - from);
        out.append(e.text);
        from = e.at + e.length;
    }
    out.append(pdf.constData() + from, pdf.size() - from);
    pdf = out;
    return true;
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
    int changed = 0, in_place = 0;
    QVector<Edit> edits, same_length;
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
        qsizetype length_at = 0;
        const qsizetype length = number_after(pdf, "/Length", obj, stream, &length_at);
        if (length < 0 || is_reference(pdf, length_at, stream))
            continue;
        qsizetype data = stream + 6;
        if (data < pdf.size() && pdf.at(data) == '\r')
            ++data;
        if (data < pdf.size() && pdf.at(data) == '\n')
            ++data;
        if (data + length > pdf.size())
            continue;
        int count = 0;
        const QVector<Edit> mine = CMapEditor(pdf, data, data + length, replace).run(&count);
        qsizetype grows = 0;
        for (const Edit &e : mine) {
            grows += e.text.size() - e.length;
            if (!e.moves()) {
                same_length.append(e);
                ++in_place;
            }
        }
        edits += mine;
        if (grows != 0)
            edits.append({length_at, QByteArray::number(length).size(),
                          QByteArray::number(length + grows)});
        changed += count;
    }
    const bool moving = std::any_of(edits.cbegin(), edits.cend(), [](const Edit &e) { return e.moves(); });
    if (moving && apply_moving(pdf, edits))
        return changed;
    // Without a table to move the offsets by, only what keeps its length is rewritten.
    for (const Edit &e : same_length)
        pdf.replace(e.at, e.length, e.text);
    return in_place;
}
