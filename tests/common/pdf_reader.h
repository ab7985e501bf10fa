#pragma once

// What a PDF file carries, as poppler's pdftotext and pdfinfo read it.

#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace testpdf {

// The output of a poppler tool run on a file; empty when it did not finish.
inline QString poppler(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pdftotext arguments for one page, or for every page when `page` is 0.
inline QStringList page_args(int page)
{
    if (page <= 0)
        return {};
    return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
}

// A value pdfinfo gives ("Pages", "Page size").
inline QString pdf_info(const QString &path, const QString &key)
{
    for (const QString &line : poppler(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

// The words of one page (every page when 0) as the file carries them, one blank between them.
inline QString pdf_words(const QString &path, int page = 0)
{
    return poppler(QStringLiteral("pdftotext"), page_args(page) + QStringList{path, QStringLiteral("-")})
        .simplified();
}

// The text of one page (every page when 0) as the file carries it, without blanks (and nothing
// else changed: a character the file misnames must show).
inline QString pdf_text(const QString &path, int page = 0)
{
    return poppler(QStringLiteral("pdftotext"), page_args(page) + QStringList{path, QStringLiteral("-")})
        .remove(QRegularExpression(QStringLiteral("\\s")));
}

// Characters whose glyphs the Chinese fonts share with the Kangxi radicals ⼀⼁⼂…, in the
// radicals' order: printed one after another, the PDF writer names them as one run of its
// character map (⼀ U+2F00 and on), which a reader must not be told.
inline QString radical_run() { return QStringLiteral("一丨丶丿乙亅二亠人儿入八冂冖冫几凵刀力勹匕匚匸十"); }

// Texts of every kind a list holds: Latin with digits after it (drawn by the Chinese font
// with glyphs of their own), Chinese, full-width punctuation, a radical's character alone.
inline QStringList mixed_texts()
{
    return {QStringLiteral("A组"), QStringLiteral("apple"), QStringLiteral("Q235钢板"),
            QStringLiteral("HRB400"), QStringLiteral("一人大口日月水火"), QStringLiteral("（厂家）：，。")};
}

// Left and top edge, in points, of the first word on page 1 (pdftotext's word boxes).
inline QPointF first_word(const QString &path)
{
    const QString out = poppler(QStringLiteral("pdftotext"),
                                {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                 QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    const int at = out.indexOf(QStringLiteral("<word "));
    if (at < 0)
        return {-1, -1};
    auto attr = [&](const QString &name) {
        const int from = out.indexOf(name + QStringLiteral("=\""), at) + name.size() + 2;
        return out.mid(from, out.indexOf(QLatin1Char('"'), from) - from).toDouble();
    };
    return {attr(QStringLiteral("xMin")), attr(QStringLiteral("yMin"))};
}

} // namespace testpdf
