#include "pages_fixture.h"
#include "test_registry.h"

#include "dw/list_text_edit.h"

#include <QClipboard>
#include <QLabel>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

// Line breaks in the texts of the project window. 协议内容, the field higher than the others,
// keeps them, typed, pasted or stored, and shows its lines as lines; a one-line field (a
// 备注, a name) makes a pasted line break one blank; and no field changes a character the
// user did not touch: a stored line break stays when he types after it. The bytes are read
// back through a connection of their own.
class TestLineBreaks : public QObject {
    Q_OBJECT

    PagesSession s;

    static QString hex(const QString &text) { return QString::fromLatin1(text.toUtf8().toHex().toUpper()); }

    struct Field {
        u_datawindow *list;
        QString column;
        QAbstractButton *save;
    };
    Field field_named(const QString &name)
    {
        w_gcgl *w = s.w;
        if (name == QStringLiteral("协议内容"))
            return {w->dw_7, QStringLiteral("xynr"), w->cb_22};
        if (name == QStringLiteral("协议名称"))
            return {w->dw_7, QStringLiteral("xymc"), w->cb_22};
        if (name == QStringLiteral("备注")) {
            s.show_page(w->tabpage_4);
            return {w->dw_1, QStringLiteral("bz"), w->cb_12};
        }
        return {w->dw_2, QStringLiteral("xmmc"), w->cb_3};
    }

    // The field's cell of the contract's row, open for typing.
    QWidget *open_cell(const Field &f)
    {
        const int row = f.list == s.w->dw_2 ? PagesSession::row_of(f.list, QStringLiteral("xmbh"), QStringLiteral("20261201")) : 1;
        testkit::SessionFixture::click_cell(f.list, row, f.column);
        QWidget *editor = QApplication::focusWidget();
        return editor && f.list->isAncestorOf(editor) ? editor : nullptr;
    }

private slots:
    void cleanup() { s.end(); }

    void fields_keep_what_the_user_did_not_change_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");   // before the edit; empty for none
        QTest::addColumn<QString>("typed");    // "\n": Ctrl+Enter; "\a" at a line's start: Ctrl+A
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("keys");   // after the typing and pasting: "undo", "redo"
        QTest::addColumn<QString>("saved");
        const QString crlf = QStringLiteral("甲行\r\n乙行");
        const QString copied = QStringLiteral("第一行\r\n第二行\r\n");
        for (const char *name : {"协议内容", "备注", "项目名称"}) {
            const QString f = QString::fromUtf8(name);
            const bool lines = f == QStringLiteral("协议内容");
            // A one-line field has no key for a new line.
            const QString typed = lines ? QStringLiteral("第一行\n第二行") : QStringLiteral("第一行第二行");
            const QStringList none;
            QTest::newRow(qPrintable(f + QStringLiteral(", typed"))) << f << "" << typed << "" << none << typed;
            QTest::newRow(qPrintable(f + QStringLiteral(", pasted")))
                << f << "" << "" << copied << none << (lines ? copied : QStringLiteral("第一行 第二行"));
            QTest::newRow(qPrintable(f + QStringLiteral(", stored, a letter typed after it")))
                << f << crlf << "Z" << "" << none << crlf + QLatin1Char('Z');
            QTest::newRow(qPrintable(f + QStringLiteral(", stored, lines pasted after it")))
                << f << crlf << "" << QStringLiteral("丙行\n丁行") << none
                << (lines ? crlf + QStringLiteral("丙行\r\n丁行") : crlf + QStringLiteral("丙行 丁行"));
            // An undo gives back the text as it stood, a redo the edit as it was made.
            QTest::newRow(qPrintable(f + QStringLiteral(", stored, replaced, undone")))
                << f << crlf << "\aQ" << "" << QStringList{"undo"} << crlf;
            QTest::newRow(qPrintable(f + QStringLiteral(", stored, replaced, undone, redone")))
                << f << crlf << "\aQ" << "" << QStringList{"undo", "redo"} << "Q";
        }
        // Each stored break keeps its own form, whichever comes first.
        QTest::newRow("协议内容, mixed breaks stored, a letter typed after it")
            << "协议内容" << QStringLiteral("甲行\n乙行\r\n丙行") << "Z" << "" << QStringList() << QStringLiteral("甲行\n乙行\r\n丙行Z");
        QTest::newRow("协议内容, mixed breaks stored, CR LF first, a letter typed after it")
            << "协议内容" << QStringLiteral("甲行\r\n乙行\n丙行") << "Z" << "" << QStringList() << QStringLiteral("甲行\r\n乙行\n丙行Z");
        QTest::newRow("协议名称, stored, a letter typed after it")
            << "协议名称" << QStringLiteral("乙工\r\n程") << "Z" << "" << QStringList() << QStringLiteral("乙工\r\n程Z");
        QTest::newRow("协议内容, stored, a line typed after it")
            << "协议内容" << QStringLiteral("甲行\n乙行") << "\n丙行" << "" << QStringList() << QStringLiteral("甲行\n乙行\n丙行");
    }
    void fields_keep_what_the_user_did_not_change()
    {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QStringList, keys);
        QFETCH(QString, saved);
        const struct {
            QString field, table, column, where;
        } places[] = {{QStringLiteral("协议内容"), QStringLiteral("xyxx"), QStringLiteral("xynr"),
                       QStringLiteral("xmbh = '20261201'")},
                      {QStringLiteral("备注"), QStringLiteral("ystz"), QStringLiteral("bz"), QStringLiteral("1")},
                      {QStringLiteral("项目名称"), QStringLiteral("xmxx"), QStringLiteral("xmmc"),
                       QStringLiteral("xmbh = '20261201'")},
                      {QStringLiteral("协议名称"), QStringLiteral("xyxx"), QStringLiteral("xymc"),
                       QStringLiteral("xmbh = '20261201'")}};
        QString set, read;
        for (const auto &p : places)
            if (p.field == field) {
                set = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4")
                          .arg(p.table, p.column,
                               stored.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + stored + QLatin1Char('\''),
                               p.where);
                read = QStringLiteral("SELECT hex(%1) FROM %2 WHERE %3").arg(p.column, p.table, p.where);
            }
        QVERIFY(s.start_with_contract(
            {QStringLiteral("INSERT INTO ystz (xmbh, xybh, sm) VALUES ('20261201', 'XY-01', '进度款')"), set}));
        QCOMPARE(s.rows(read), QStringList{hex(stored)});
        s.select_contract();
        // The labels over the pages show a name stored with a line break on one line, the
        // break a blank.
        const auto label = [&](const QString &of, const QString &seeded) {
            const QString name = field == of ? stored : seeded;
            return name.isEmpty() ? QString()
                                  : of + QStringLiteral("：") + QString(name).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        };
        QCOMPARE(s.w->st_2->text(), label(QStringLiteral("项目名称"), QStringLiteral("滨江花园二期")));
        QCOMPARE(s.w->st_3->text(), label(QStringLiteral("协议名称"), QStringLiteral("土建施工协议")));
        const Field f = field_named(field);
        QWidget *editor = open_cell(f);
        QVERIFY(editor);
        QCOMPARE(f.list->get_text(), stored);
        if (auto *text = qobject_cast<ListTextEdit *>(editor))
            QCOMPARE(text->document()->blockCount(), int(stored.count(QLatin1Char('\n'))) + 1);
        else
            QVERIFY(field != QStringLiteral("协议内容"));
        // To the end of the text (of its last line, in a field of several).
        QTest::keyClick(editor, Qt::Key_End, qobject_cast<ListTextEdit *>(editor) ? Qt::ControlModifier : Qt::NoModifier);
        const QStringList lines = typed.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
            QString line = lines[i];
            if (line.startsWith(QLatin1Char('\a'))) {
                QTest::keySequence(editor, QKeySequence::SelectAll);
                line.remove(0, 1);
            }
            testkit::SessionFixture::type_text(editor, line);
        }
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        }
        for (const QString &key : keys)
            QTest::keySequence(editor, key == QLatin1String("undo") ? QKeySequence::Undo : QKeySequence::Redo);
        QCOMPARE(QApplication::focusWidget(), editor);
        QTest::keyClick(editor, Qt::Key_Tab);
        testkit::settle();
        QCOMPARE(f.list->get_item_string(f.list->get_row(), f.column), saved);
        s.answer({});
        s.click(f.save);
        // A save with nothing changed says nothing.
        QCOMPARE(s.box_texts(), saved == stored ? QStringList() : QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(read), QStringList{hex(saved)});
    }

    // 协议内容 shows a scroll bar only when its text has more lines than the field shows (two),
    // whether they are lines of their own or one line wrapped; the bar comes and goes as the
    // user adds a line and takes it away again.
    void content_field_scroll_bar_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("bar");
        QTest::newRow("one line") << "甲行" << false;
        QTest::newRow("two lines") << "甲行\r\n乙行" << false;
        QTest::newRow("three lines") << "甲行\r\n乙行\r\n丙行" << true;
        QTest::newRow("one line wrapped in two") << QString(60, QChar(0x4E00)) << false;
        QTest::newRow("one line wrapped in three") << QString(100, QChar(0x4E00)) << true;
    }
    void content_field_scroll_bar()
    {
        QFETCH(QString, stored);
        QFETCH(bool, bar);
        QVERIFY(s.start_with_contract({QStringLiteral("UPDATE xyxx SET xynr = '%1'").arg(stored)}));
        s.select_contract();
        auto *editor = qobject_cast<ListTextEdit *>(open_cell(field_named(QStringLiteral("协议内容"))));
        QVERIFY(editor);
        testkit::settle();
        const int lines = editor->document()->documentLayout()->documentSize().height();
        QCOMPARE(lines, stored.startsWith(QStringLiteral("甲")) ? int(stored.count(QLatin1Char('\n'))) + 1
                                                                : (bar ? 3 : 2));
        QCOMPARE(editor->verticalScrollBar()->isVisible(), bar);
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        testkit::SessionFixture::type_text(editor, QStringLiteral("Z"));
        testkit::settle();
        QCOMPARE(editor->verticalScrollBar()->isVisible(), bar);
        if (bar)
            return;
        // A third line, empty or not, and taken away again.
        for (const QString &line : {QString(), QStringLiteral("丙")}) {
            const int breaks = lines == 1 ? 2 : 1;
            for (int i = 0; i < breaks; ++i)
                QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
            testkit::SessionFixture::type_text(editor, line);
            testkit::settle();
            QVERIFY(editor->verticalScrollBar()->isVisible());
            for (int i = 0; i < breaks + line.size(); ++i)
                QTest::keyClick(editor, Qt::Key_Backspace);
            testkit::settle();
            QVERIFY2(!editor->verticalScrollBar()->isVisible(), qPrintable(line));
            QCOMPARE(editor->verticalScrollBar()->value(), 0);
        }
    }

    // In 协议内容 the arrows go from line to line, Enter still moves on like Tab, and a paste
    // takes no more than the column's 255 characters.
    void content_field_keys()
    {
        QVERIFY(s.start_with_contract({QStringLiteral("UPDATE xyxx SET xynr = '甲行' || char(13, 10) || '乙行'")}));
        s.select_contract();
        QWidget *editor = open_cell(field_named(QStringLiteral("协议内容")));
        QVERIFY(qobject_cast<ListTextEdit *>(editor));
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), editor);
        testkit::SessionFixture::type_text(editor, QStringLiteral("Y"));
        QCOMPARE(s.w->dw_7->get_text(), QStringLiteral("甲行Y\r\n乙行"));
        QTest::keyClick(editor, Qt::Key_Return);
        testkit::settle();
        QCOMPARE(s.w->dw_7->get_column_name(), QStringLiteral("xyqs"));
        QCOMPARE(s.w->dw_7->get_item_string(1, QStringLiteral("xynr")), QStringLiteral("甲行Y\r\n乙行"));

        editor = open_cell(field_named(QStringLiteral("协议内容")));
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(QString(300, QChar(0x4E00)));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s.w->dw_7->get_text(), QString(255, QChar(0x4E00)));
        QTest::keyClick(editor, Qt::Key_Tab);
        testkit::settle();
        s.answer({});
        s.click(s.w->cb_22);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(QStringLiteral("SELECT length(xynr) FROM xyxx WHERE xmbh = '20261201'")),
                 QStringList{QStringLiteral("255")});
    }
};

TUVO_TEST(TestLineBreaks);
#include "tst_line_breaks.moc"
