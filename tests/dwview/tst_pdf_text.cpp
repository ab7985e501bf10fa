#include "test_registry.h"

#include "dw/list_render.h"
#include "fonts.h"
#include "pdf_reader.h"
#include "pdf_text.h"

#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file of the shape Qt writes: a font naming its character map, the map as plain text, an
// object after it, and (unless `table` is false) the cross-reference table that finds each.
QByteArray pdf_with_map(const QByteArray &entries, const QByteArray &dict = "<< /Length %1 >>",
                        bool table = true)
{
    const QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                           + entries + "endcmap\nend\nend\n";
    const QByteArray objects[] = {
        "<< /Type /Font /ToUnicode 2 0 R>>\n",
        QByteArray(dict).replace("%1", QByteArray::number(map.size())) + "\nstream\n" + map + "endstream\n",
        "<< /Type /Pages /Count 0 >>\n"};
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray xref = "xref\n0 4\n0000000000 65535 f \n";
    int n = 0;
    for (const QByteArray &o : objects) {
        xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(++n) + " 0 obj\n" + o + "endobj\n";
    }
    if (!table)
        return pdf + "trailer\n";
    const qsizetype at = pdf.size();
    return pdf + xref + "trailer\n<< /Size 4 >>\nstartxref\n" + QByteArray::number(at) + "\n%%EOF\n";
}

// What a reader would trip over in the file's structure: an object the table does not find
// where it says, a table startxref does not point at, a stream longer or shorter than its
// /Length. Empty when all holds.
QString structure_fault(const QByteArray &pdf)
{
    const qsizetype sx = pdf.lastIndexOf("startxref");
    if (sx < 0)
        return QStringLiteral("no startxref");
    const qsizetype xref = pdf.mid(sx + 9).trimmed().split('\n').first().trimmed().toLongLong();
    if (pdf.mid(xref, 4) != "xref")
        return QStringLiteral("startxref %1 is not the table").arg(xref);
    const QList<QByteArray> lines = pdf.mid(xref, sx - xref).split('\n');
    for (int i = 1, object = 0; i < lines.size() && !lines[i].startsWith("trailer"); ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        if (f.size() == 2) {   // a subsection: first object, count
            object = f[0].toInt();
            continue;
        }
        if (f.value(2) == "n") {
            const QByteArray head = QByteArray::number(object) + " 0 obj";
            if (pdf.mid(f[0].toLongLong(), head.size()) != head)
                return QStringLiteral("object %1 is not at %2").arg(object).arg(f[0].toLongLong());
        }
        ++object;
    }
    // Each stream: its /Length bytes (given, or in the object named), then endstream.
    static const QRegularExpression stream(
        QStringLiteral("/Length (\\d+)( 0 R)?[^>]*>>\\s*stream\\r?\\n"));
    const QString latin = QString::fromLatin1(pdf);
    for (auto m = stream.globalMatch(latin); m.hasNext();) {
        const QRegularExpressionMatch one = m.next();
        qsizetype length = one.captured(1).toLongLong();
        if (one.capturedLength(2)) {
            const QByteArray head = '\n' + one.captured(1).toLatin1() + " 0 obj";
            length = pdf.mid(pdf.indexOf(head) + head.size(), 24).trimmed().split('\n').first().toLongLong();
        }
        if (!pdf.mid(one.capturedEnd() + length, 12).trimmed().startsWith("endstream"))
            return QStringLiteral("the stream at %1 does not end after its /Length %2")
                .arg(one.capturedEnd()).arg(length);
    }
    return {};
}

} // namespace

// The character maps of a PDF rewritten to name the characters drawn, entry by entry.
class TestPdfText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { install_font_substitutions(); }

    void targets_rewritten_data()
    {
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("changed");
        QTest::newRow("array") << QByteArray("1 beginbfrange\n<0001> <0003> [<2F1A> <5BB6> <0009> ]\nendbfrange\n")
                               << QByteArray("1 beginbfrange\n<0001> <0003> [<5382> <5BB6> <0020> ]\nendbfrange\n") << 2;
        QTest::newRow("one glyph") << QByteArray("1 beginbfrange\n<0006> <0006> <2EDA>\nendbfrange\n")
                                   << QByteArray("1 beginbfrange\n<0006> <0006> <9875>\nendbfrange\n") << 1;
        // A run of consecutive characters named by its first: each gets its own target.
        QTest::newRow("run") << QByteArray("1 beginbfrange\n<0010> <0012> <2F19>\nendbfrange\n")
                             << QByteArray("1 beginbfrange\n<0010> <0012> [<5341> <5382> <2F1B> ]\nendbfrange\n") << 2;
        QTest::newRow("run among others")
            << QByteArray("3 beginbfrange\n<0001> <0002> [<2F1A> <0041> ]\n<0003> <000C> <2F00>\n"
                          "<000D> <000D> <2F1A>\nendbfrange\n")
            << QByteArray("3 beginbfrange\n<0001> <0002> [<5382> <0041> ]\n"
                          "<0003> <000C> [<4E00> <2F01> <2F02> <2F03> <2F04> <2F05> <2F06> <2F07> <4EBA> <2F09> ]\n"
                          "<000D> <000D> <5382>\nendbfrange\n")
            << 4;
        QTest::newRow("run with nothing to do") << QByteArray("1 beginbfrange\n<0010> <0012> <0041>\nendbfrange\n")
                                                << QByteArray("1 beginbfrange\n<0010> <0012> <0041>\nendbfrange\n") << 0;
        // Only a target's last byte counts on: a run past it is one readers do not agree on.
        QTest::newRow("run past its last byte") << QByteArray("1 beginbfrange\n<0020> <0021> <2EFF>\nendbfrange\n")
                                                << QByteArray("1 beginbfrange\n<0020> <0021> <2EFF>\nendbfrange\n") << 0;
        QTest::newRow("bfchar") << QByteArray("2 beginbfchar\n<0004> <2F1A>\n<2F1A> <0041>\nendbfchar\n")
                                << QByteArray("2 beginbfchar\n<0004> <5382>\n<2F1A> <0041>\nendbfchar\n") << 1;
        QTest::newRow("nothing to do") << QByteArray("1 beginbfrange\n<0001> <0001> <5382>\nendbfrange\n")
                                       << QByteArray("1 beginbfrange\n<0001> <0001> <5382>\nendbfrange\n") << 0;
    }
    void targets_rewritten()
    {
        QFETCH(QByteArray, entries);
        QFETCH(QByteArray, after);
        QFETCH(int, changed);
        const QHash<char16_t, char16_t> replace{{0x2F1A, 0x5382}, {0x2EDA, 0x9875}, {0x0009, 0x0020},
                                                {0x2F19, 0x5341}, {0x2F00, 0x4E00}, {0x2F08, 0x4EBA}};
        QByteArray pdf = pdf_with_map(entries);
        QCOMPARE(replace_pdf_unicode_targets(pdf, replace), changed);
        // The map, its /Length, the table's offsets and startxref, as a file written so.
        QCOMPARE(pdf, pdf_with_map(after));
        QCOMPARE(structure_fault(pdf), QString());
    }

    // A file whose objects no table finds cannot be lengthened: its runs stay as they are,
    // the entries rewritten in place are rewritten.
    void without_a_table_runs_stay()
    {
        QByteArray pdf = pdf_with_map("2 beginbfrange\n<0001> <0001> <2F1A>\n<0010> <0012> <2F19>\nendbfrange\n",
                                      "<< /Length %1 >>", false);
        QCOMPARE(replace_pdf_unicode_targets(pdf, {{0x2F1A, 0x5382}, {0x2F19, 0x5341}}), 1);
        QCOMPARE(pdf, pdf_with_map("2 beginbfrange\n<0001> <0001> <5382>\n<0010> <0012> <2F19>\nendbfrange\n",
                                   "<< /Length %1 >>", false));
    }

    // A page as Qt writes it, with a run of characters in the radicals' order among other
    // text: unmended, a reader is told the radicals; mended, every character as drawn, and
    // the lengthened file still finds each of its objects where its table says.
    void a_written_page_reads_back()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        const QStringList lines = QStringList{testpdf::radical_run()} + testpdf::mixed_texts();
        // As the lists draw on paper, each character with its own glyph.
        const QFont song = paper_font(song_font(9));
        PdfTextMender mender;
        {
            QPdfWriter writer(path);
            QPainter p(&writer);
            p.setFont(song);
            int y = 0;
            for (const QString &line : lines) {
                p.drawText(200, y += 300, line);
                mender.add(song, line);
            }
        }
        QVERIFY(testpdf::pdf_text(path).contains(QStringLiteral("⼀⼁⼂⼃")));
        QVERIFY(mender.mend(path));
        QCOMPARE(testpdf::pdf_text(path), lines.join(QString()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(structure_fault(file.readAll()), QString());
    }

    // A compressed map is not the text this reads: left alone.
    void filtered_maps_left_alone()
    {
        const QByteArray entries("1 beginbfrange\n<0001> <0001> <2F1A>\nendbfrange\n");
        QByteArray pdf = pdf_with_map(entries, "<< /Length %1 /Filter /FlateDecode >>");
        const QByteArray before = pdf;
        QCOMPARE(replace_pdf_unicode_targets(pdf, {{0x2F1A, 0x5382}}), 0);
        QCOMPARE(pdf, before);
    }

    // What the reader would be told for the characters of a list, from the fonts themselves.
    void replacements_from_the_fonts()
    {
        PdfTextMender mender;
        QFont song(QStringLiteral("宋体"));
        song.setPointSize(9);
        mender.add(song, QStringLiteral("厂家 第 1 页"));
        const QHash<char16_t, char16_t> r = mender.replacements();
        QCOMPARE(r.value(0x2F1A), char16_t(0x5382));   // ⼚ → 厂
        QCOMPARE(r.value(0x2EDA), char16_t(0x9875));   // ⻚ → 页
        QVERIFY(!r.contains(0x5BB6));                  // 家 is told as itself
        // A radical drawn itself keeps its entry.
        PdfTextMender both;
        both.add(song, QStringLiteral("厂⼚"));
        QVERIFY(!both.replacements().contains(0x2F1A));
    }
};

TUVO_TEST(TestPdfText);
#include "tst_pdf_text.moc"
