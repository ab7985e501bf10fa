#include "one_line.h"
#include "test_registry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

// A one-line field cleans what comes into it, however it comes (pasted, committed by an input
// method, set by the program): control characters dropped, a line break one blank between
// two pieces of text; a value as stored keeps its line breaks when the user types after it.
class TestOneLine : public QObject {
    Q_OBJECT

    static void paste(QWidget *into, const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(into, Qt::Key_V, Qt::ControlModifier);
    }

private slots:
    void text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("before");   // text stands before it in the field
        QTest::addColumn<bool>("after");    // and after it
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "宏达建材 01" << false << false << "宏达建材 01";
        QTest::newRow("line end of a copied cell") << "宏达建材\r\n" << false << false << "宏达建材";
        QTest::newRow("line end before more text") << "宏达建材\r\n" << false << true << "宏达建材 ";
        QTest::newRow("lines") << "第一行\n第二行" << false << false << "第一行 第二行";
        QTest::newRow("a blank line between") << "第一行\r\n\r\n第二行" << false << false << "第一行 第二行";
        QTest::newRow("line break first, after text") << "\n第二行" << true << false << " 第二行";
        QTest::newRow("line break first, at the start") << "\n第二行" << false << true << "第二行";
        QTest::newRow("only a line break, between texts") << "\r\n" << true << true << " ";
        QTest::newRow("tab") << "2026\t1201" << false << false << "20261201";
        QTest::newRow("other controls") << QStringLiteral("a\u0000b\u001bc\u007fde") << false << false << "abcde";
        QTest::newRow("line and paragraph separators") << QStringLiteral("甲\u2028乙\u2029丙\u0085丁")
                                                       << false << false << "甲 乙 丙 丁";
        QTest::newRow("full-width blank stays") << "甲　乙" << false << false << "甲　乙";
    }
    void text()
    {
        QFETCH(QString, text);
        QFETCH(bool, before);
        QFETCH(bool, after);
        QFETCH(QString, kept);
        QCOMPARE(one_line_text(text, before, after), kept);
    }

    void paste_into_an_edit()
    {
        QLineEdit e;
        keep_one_line(&e);
        e.show();
        e.setFocus();
        QTest::keyClicks(&e, "AB");
        e.setCursorPosition(1);
        paste(&e, QStringLiteral("宏达\r\n建材\t"));
        QCOMPARE(e.text(), QStringLiteral("A宏达 建材B"));
        QCOMPARE(e.cursorPosition(), 6);
        // A text with none is taken as pasted.
        paste(&e, QStringLiteral("甲"));
        QCOMPARE(e.text(), QStringLiteral("A宏达 建材甲B"));
        // Lines pasted at the end: the break before them separates, the last one ends nothing.
        e.end(false);
        paste(&e, QStringLiteral("\n乙\n"));
        QCOMPARE(e.text(), QStringLiteral("A宏达 建材甲B 乙"));
    }

    void input_method_and_program()
    {
        QLineEdit e;
        keep_one_line(&e);
        e.show();
        e.setFocus();
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("供应\n商"));
        QApplication::sendEvent(&e, &commit);
        QCOMPARE(e.text(), QStringLiteral("供应 商"));
        e.setText(QStringLiteral("2026\t120101\n"));
        QCOMPARE(e.text(), QStringLiteral("2026120101"));
        // Shown as stored: its line breaks stay when the user types, pastes or deletes
        // elsewhere in it.
        set_text_as_stored(&e, QStringLiteral("旧\r\n值"));
        QCOMPARE(e.text(), QStringLiteral("旧\r\n值"));
        e.end(false);
        QTest::keyClicks(&e, "x");
        QCOMPARE(e.text(), QStringLiteral("旧\r\n值x"));
        e.home(false);
        paste(&e, QStringLiteral("新\n"));
        QCOMPARE(e.text(), QStringLiteral("新 旧\r\n值x"));
        e.end(false);
        QTest::keyClick(&e, Qt::Key_Backspace);
        QCOMPARE(e.text(), QStringLiteral("新 旧\r\n值"));
        // A paste beside a stored line break cleans only what was pasted.
        e.setCursorPosition(3);
        paste(&e, QStringLiteral("\n"));
        QCOMPARE(e.text(), QStringLiteral("新 旧 \r\n值"));
    }

    void editable_box()
    {
        QComboBox box;
        box.setEditable(true);
        keep_one_line(&box);
        box.show();
        box.lineEdit()->setFocus();
        paste(box.lineEdit(), QStringLiteral("宏达\r\n"));
        QCOMPARE(box.currentText(), QStringLiteral("宏达"));
        box.setEditText(QStringLiteral("乙\t方"));
        QCOMPARE(box.currentText(), QStringLiteral("乙方"));
        set_text_as_stored(box.lineEdit(), QStringLiteral("甲\n乙"));
        box.lineEdit()->end(false);
        QTest::keyClicks(box.lineEdit(), "z");
        QCOMPARE(box.currentText(), QStringLiteral("甲\n乙z"));
    }
};

TUVO_TEST(TestOneLine);
#include "tst_one_line.moc"
