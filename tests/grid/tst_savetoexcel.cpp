/*
 * Tests uo_savetoexcel::uf_savatoexcel, which writes a list to a text file with one title row and
 * one row per data row. Cells are separated by tabs and each line ends in CRLF. Every test
 * retrieves the fixture's three rows into a ListStore, exports them, reads the file back with read
 * and checks the messages recorded by the message-box responder. An empty file name asks for a
 * path through the save-file responder, so no real dialog shows.
 */
#include "dialog_service.h"
#include "dw/list_store.h"
#include "grid_fixture.h"
#include "test_registry.h"
#include "uo_savetoexcel.h"

#include <QTest>

class TestSavetoexcel : public QObject {
    Q_OBJECT

    GridDatabase m_db;
    QStringList m_boxes;

    // Every box is answered with 1 and recorded as "title|text".
    void record_boxes()
    {
        m_boxes.clear();
        set_message_box_responder([this](const MessageBoxCall &call) {
            m_boxes << call.title + QLatin1Char('|') + call.text;
            return 1;
        });
    }

    // The file's lines, cells split at tabs.
    QList<QStringList> read(const QString &file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        // A leading byte-order mark is dropped so the first title compares as written.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        QList<QStringList> lines;
        const QStringList raw = text.split(QStringLiteral("\r\n"));
        // Every line ends in CRLF, so the text after the last one is empty and is skipped. For
        // example, "a\r\nb\r\n" splits into three pieces and gives two lines.
        for (int i = 0; i < raw.size() - 1; ++i)
            lines << raw[i].split(QLatin1Char('\t'));
        return lines;
    }

    // Files go into the fixture's temporary directory, which outlives each single test.
    QString file(const char *name) { return m_db.dir.filePath(QString::fromLatin1(name)); }

    void retrieve(ListStore &list)
    {
        // set_dataobject returns 1 on success, and retrieve returns the row count.
        QCOMPARE(list.set_dataobject(QStringLiteral("d_grid_zy")), 1);
        list.set_trans_object(&sqlca);
        QCOMPARE(list.retrieve(), 3);
    }

private slots:
    void init()
    {
        QVERIFY(m_db.open());
        record_boxes();
    }
    void cleanup() { set_message_box_responder({}); }

    // Visible detail columns and computed fields, left to right, as the list shows them;
    // hidden columns and summary fields stay out; NULL is an empty cell.
    void exports_what_the_list_shows()
    {
        ListStore list;
        retrieve(list);
        uo_savetoexcel uo_1;
        uo_1.uf_savatoexcel(&list, file("out.txt"));
        QCOMPARE(m_boxes, QStringList{u"提示|输出成功!"_qs});
        const QList<QStringList> lines = read(file("out.txt"));
        // One title row plus the three data rows, in the order 乙, 甲, 丙.
        QCOMPARE(lines.size(), 4);
        // The two computed fields, c_je2 and c_rq, follow the five columns and have empty titles.
        QCOMPARE(lines[0], (QStringList{u"摘要"_qs, u"数量"_qs, u"金额"_qs, u"日期"_qs, u"类型"_qs,
                                        QString(), QString()}));
        QCOMPARE(lines[2].value(0), u"甲"_qs);
        QCOMPARE(lines[2].value(1), u"1"_qs);
        QCOMPARE(lines[2].value(2), u"1.50"_qs);
        QCOMPARE(lines[2].value(3), u"2012-05-07"_qs);
        QCOMPARE(lines[2].value(4), u"现金"_qs);   // the code table's display value
        QCOMPARE(lines[2].value(5), u"3"_qs);
        QCOMPARE(lines[2].value(6), u"2012年05月07日"_qs);
        // 丙's NULL amount, date and kind give empty cells, and so do the computed fields based on
        // them.
        QCOMPARE(lines[3], (QStringList{u"丙"_qs, u"3"_qs, QString(), QString(), QString(),
                                        QString(), QString()}));
    }

    void a_list_without_rows_gives_the_title_row()
    {
        ListStore list;
        retrieve(list);
        // reset removes every row, so only the title row is left.
        list.reset();
        uo_savetoexcel uo_1;
        uo_1.uf_savatoexcel(&list, file("empty.txt"));
        const QList<QStringList> lines = read(file("empty.txt"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].first(), u"摘要"_qs);
    }

    void nothing_to_export_gives_empty_rows()
    {
        ListStore list;
        retrieve(list);
        // modify returns an empty string on success. With all seven objects hidden, each of the
        // four lines still appears, holding one empty cell.
        QCOMPARE(list.modify(QStringLiteral("zy.visible=0 sl.visible=0 je.visible=0 rq.visible=0 "
                                            "lx.visible=0 c_je2.visible=0 c_rq.visible=0")),
                 QString());
        uo_savetoexcel uo_1;
        uo_1.uf_savatoexcel(&list, file("none.txt"));
        const QList<QStringList> lines = read(file("none.txt"));
        QCOMPARE(lines.size(), 4);
        for (const QStringList &l : lines)
            QCOMPARE(l, QStringList{QString()});
    }

    // A sort helper a few units wide shows nothing on screen, so the file has no column
    // for it either.
    void a_column_too_narrow_to_see_stays_out()
    {
        ListStore list;
        retrieve(list);
        // sl is narrowed to 5 units, so its column drops out and the amount moves into second
        // place.
        QCOMPARE(list.modify(QStringLiteral("sl.width=5")), QString());
        uo_savetoexcel uo_1;
        uo_1.uf_savatoexcel(&list, file("narrow.txt"));
        const QList<QStringList> lines = read(file("narrow.txt"));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0].mid(0, 3), (QStringList{u"摘要"_qs, u"金额"_qs, u"日期"_qs}));
        QCOMPARE(lines[2].mid(0, 2), (QStringList{u"甲"_qs, u"1.50"_qs}));
    }

    // Every export starts from an empty buffer.
    void a_second_export_holds_only_its_own_rows()
    {
        ListStore list;
        retrieve(list);
        uo_savetoexcel uo_1;
        uo_1.uf_savatoexcel(&list, file("first.txt"));
        // Discards rows 1 and 2 of the primary buffer, leaving only 丙. The second file has that
        // row and the title row, nothing left over from the first export.
        list.rows_discard(1, 2, ListBuffer::Primary);
        uo_1.uf_savatoexcel(&list, file("second.txt"));
        const QList<QStringList> lines = read(file("second.txt"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1].first(), u"丙"_qs);
    }

    void long_values_are_cut_to_60_bytes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("messages");
        // Thirty of one character that counts as two bytes, so exactly 60 bytes, which is not cut.
        const QString thirty = QString(30, QChar(0x6C49));
        QTest::newRow("30 characters, 60 bytes") << thirty << thirty << 0;
        // 31 such characters make 62 bytes, which is cut back to the first 30.
        QTest::newRow("31 characters") << thirty + QChar(0x5B57) << thirty << 1;
        // The character that would be split is dropped whole.
        QTest::newRow("one byte more") << u"a"_qs + thirty << u"a"_qs + thirty.left(29) << 1;
    }
    void long_values_are_cut_to_60_bytes()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        QFETCH(int, messages);
        ListStore list;
        retrieve(list);
        QCOMPARE(list.set_item(1, QStringLiteral("zy"), value), 1);
        // Row 2 always holds at least 61 bytes, so it gives one cut message in every row of the
        // data.
        QCOMPARE(list.set_item(2, QStringLiteral("zy"), value + u"2"_qs), 1);
        uo_savetoexcel uo_1;
        uo_1.uf_savatoexcel(&list, file("long.txt"));
        const QList<QStringList> lines = read(file("long.txt"));
        QCOMPARE(lines[1].first(), written);
        // One message per cut cell (the second row's value is always over), then success.
        QCOMPARE(m_boxes.size(), messages + 2);
        QCOMPARE(m_boxes.last(), u"提示|输出成功!"_qs);
        QVERIFY(m_boxes.first().startsWith(u"提示|“"_qs));
        QVERIFY(m_boxes.first().endsWith(u"”超过了 60 个字符，系统将截短该项!"_qs));
    }

    // More objects than the buffer's 55 columns: all of them are written.
    void no_column_cap()
    {
        // Builds a definition of 60 char(10) columns at x = 100, 200, … 6000, each 90 wide, with
        // the titles 列1 to 列60.
        QString json = QStringLiteral("{\"name\": \"d_wide\", \"columns\": [");
        for (int i = 1; i <= 60; ++i)
            json += QStringLiteral("%1{\"name\": \"c%2\", \"type\": \"char(10)\", \"x\": %3, "
                                   "\"width\": 90, \"header\": \"列%2\"}")
                        .arg(i > 1 ? QStringLiteral(",") : QString())
                        .arg(i)
                        .arg(i * 100);
        json += QStringLiteral("]}");
        ListDef def;
        QVERIFY(ListDef::from_json(json.toUtf8(), &def));
        ListStore list;
        list.set_definition(def);
        const int row = list.insert_row(0);
        // Column 60 is addressed by number, beyond the buffer's 55 columns.
        QCOMPARE(list.set_item(row, 60, u"末"_qs), 1);
        uo_savetoexcel uo_1;
        uo_1.uf_savatoexcel(&list, file("wide.txt"));
        const QList<QStringList> lines = read(file("wide.txt"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].size(), 60);
        QCOMPARE(lines[0].last(), u"列60"_qs);
        QCOMPARE(lines[1].last(), u"末"_qs);
    }

    void an_empty_name_asks_for_a_file_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void an_empty_name_asks_for_a_file()
    {
        QFETCH(bool, chosen);
        const QString target = file("asked.txt");
        // The directory lives across data rows, so a file left by the "chosen" row would otherwise
        // pass the "cancelled" row.
        QFile::remove(target);
        // Fills in the path and returns 1 as if a file was chosen, or 0 as if the dialog was
        // cancelled.
        set_save_file_responder([&](const SaveFileCall &, QString &path) {
            path = target;
            return chosen ? 1 : 0;
        });
        ListStore list;
        retrieve(list);
        uo_savetoexcel uo_1;
        uo_1.uf_savatoexcel(&list, QString());
        // The responder is reset before the checks, so a failing check does not leave it answering
        // later tests.
        set_save_file_responder({});
        QCOMPARE(QFile::exists(target), chosen);
        // A cancelled dialog is no failure: nothing is said.
        QCOMPARE(m_boxes, chosen ? QStringList{u"提示|输出成功!"_qs} : QStringList{});
    }

    void a_file_that_cannot_be_written_is_reported()
    {
        ListStore list;
        retrieve(list);
        uo_savetoexcel uo_1;
        // The folder does not exist, so opening the file for writing fails, and the box names the
        // full path.
        const QString target = file("no-such-folder/out.txt");
        uo_1.uf_savatoexcel(&list, target);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(m_boxes, QStringList{u"错误|输出失败! 无法写入文件“"_qs + target + u"”"_qs});
    }
};

TUVO_TEST(TestSavetoexcel);
#include "tst_savetoexcel.moc"
