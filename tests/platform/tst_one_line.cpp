#include "one_line.h"
#include "test_registry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

// A one-line field drops control characters and line breaks however they come: pasted,
// committed by an input method or set by the program; a value as stored is shown as it is.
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
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "宏达建材 01" << "宏达建材 01";
        QTest::newRow("line end of a copied cell") << "宏达建材\r\n" << "宏达建材";
        QTest::newRow("lines") << "第一行\n第二行" << "第一行第二行";
        QTest::newRow("tab") << "2026\t1201" << "20261201";
        QTest::newRow("other controls") << QStringLiteral("a\u0000b\u001bc\u007fd\u0085e") << "abcde";
        QTest::newRow("line and paragraph separators") << QStringLiteral("甲\u2028乙\u2029丙") << "甲乙丙";
        QTest::newRow("full-width blank stays") << "甲　乙" << "甲　乙";
    }
    void text()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(one_line_text(text), kept);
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
        QCOMPARE(e.text(), QStringLiteral("A宏达建材B"));
        QCOMPARE(e.cursorPosition(), 5);
        // A text with none is taken as pasted.
        paste(&e, QStringLiteral("甲"));
        QCOMPARE(e.text(), QStringLiteral("A宏达建材甲B"));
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
        QCOMPARE(e.text(), QStringLiteral("供应商"));
        e.setText(QStringLiteral("2026\n120101"));
        QCOMPARE(e.text(), QStringLiteral("2026120101"));
        // Shown as stored: nothing cleaned until the user edits it.
        set_text_as_stored(&e, QStringLiteral("旧\n值"));
        QCOMPARE(e.text(), QStringLiteral("旧\n值"));
        e.end(false);
        QTest::keyClicks(&e, "x");
        QCOMPARE(e.text(), QStringLiteral("旧值x"));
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
    }
};

TUVO_TEST(TestOneLine);
#include "tst_one_line.moc"
