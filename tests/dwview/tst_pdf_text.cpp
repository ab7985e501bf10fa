#include "test_registry.h"

#include "fonts.h"
#include "pdf_text.h"

#include <QTest>

namespace {

// A file of the shape Qt writes: a font naming its character map, and the map as plain text.
QByteArray pdf_with_map(const QByteArray &entries, const QByteArray &dict = "<< /Length %1 >>")
{
    const QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                           + entries + "endcmap\nend\nend\n";
    return "%PDF-1.4\n7 0 obj\n<< /Type /Font /ToUnicode 15 0 R>>\nendobj\n15 0 obj\n"
           + QByteArray(dict).replace("%1", QByteArray::number(map.size())) + "\nstream\n" + map
           + "endstream\nendobj\ntrailer\n";
}

} // namespace

// The character maps of a PDF rewritten in place, entry by entry.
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
        // A run of consecutive characters cannot be rewritten in place: left as it is.
        QTest::newRow("run") << QByteArray("1 beginbfrange\n<0010> <0012> <2F19>\nendbfrange\n")
                             << QByteArray("1 beginbfrange\n<0010> <0012> <2F19>\nendbfrange\n") << 0;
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
                                                {0x2F19, 0x5341}};
        QByteArray pdf = pdf_with_map(entries);
        const qsizetype size = pdf.size();
        QCOMPARE(replace_pdf_unicode_targets(pdf, replace), changed);
        QCOMPARE(pdf, pdf_with_map(after));
        QCOMPARE(pdf.size(), size);   // no offset of the file moves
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
