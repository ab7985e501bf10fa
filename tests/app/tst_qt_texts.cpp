/*
 * Checks that the texts Qt draws in the program's windows hold no Latin words, using the expected
 * Chinese as a positive check. Each test makes a database in the temporary folder and starts a
 * session, then gathers the visible texts and checks them with english(). cleanup() ends the
 * session after every slot. The save test drives modal dialogs from zero-delay timers, because
 * get_file_save_name() blocks inside the dialog's own event loop.
 */
#include "app_testkit.h"
#include "dialog_service.h"
#include "test_registry.h"
#include "w_main.h"
#include "window_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Texts a user reads that hold a Latin word: Qt's own English left untranslated.
QStringList english(const QStringList &texts)
{
    // Two or more Latin letters in a row make a word, so a lone mnemonic letter passes: "关闭(&C)"
    // becomes "关闭(C)", which holds only one letter.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    // The loop variable t is a copy, so removing '&' leaves the caller's list unchanged.
    QStringList out;
    for (QString t : texts)
        if (t.remove(QLatin1Char('&')).contains(word))
            out << t;
    return out;
}

// Only visible labels and buttons with non-empty text are taken, labels first, because only those
// are read by the user.
QStringList shown_texts(QWidget *dialog)
{
    QStringList out;
    for (QLabel *l : dialog->findChildren<QLabel *>())
        if (l->isVisible() && !l->text().isEmpty())
            out << l->text();
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        if (b->isVisible() && !b->text().isEmpty())
            out << b->text();
    return out;
}

} // namespace

// What Qt itself shows in the program's windows (the save-file dialog, its question before a
// file is replaced, a sheet's system menu) is Chinese, as every text of the system is.
class TestQtTexts : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void cleanup() { testkit::end_session(); }

    void sheet_system_menu_is_chinese()
    {
        const QString file = testkit::make_database(m_dir.filePath(QStringLiteral("menu")));
        QVERIFY(testkit::start_session(file));
        QMainWindow *frame = testkit::log_in(QStringLiteral("sys"), QStringLiteral("qoruv"));
        QVERIFY(frame);
        QWidget *w = open_sheet(QStringLiteral("w_szqx"), frame, 1);
        QVERIFY(w);
        testkit::settle();
        // The sheet's parent must be the MDI sub-window whose system menu is checked; if the cast
        // fails, the test stops here.
        auto *sheet = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sheet);
        QStringList items;
        for (QAction *a : sheet->systemMenu()->actions())
            if (a->isVisible() && !a->isSeparator())
                items << a->text();
        // Requiring at least three items keeps an empty menu from passing the English check by
        // having nothing in it.
        QVERIFY(items.size() >= 3);
        QVERIFY2(english(items).isEmpty(), qPrintable(items.join(QLatin1Char('|'))));
        QVERIFY2(items.join(QString()).contains(QStringLiteral("关闭")), qPrintable(items.join(QLatin1Char('|'))));
    }

    // Printing to a PDF file: the dialog that asks for the file, and the question before an
    // existing file is replaced; answered yes, the file named is the one chosen.
    void save_dialog_and_its_question_are_chinese()
    {
        const QString file = testkit::make_database(m_dir.filePath(QStringLiteral("save")));
        QVERIFY(testkit::start_session(file));
        const QString existing = m_dir.filePath(QStringLiteral("清单.pdf"));
        {
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        QStringList dialog_texts, question_texts;
        QString question;
        // A zero timer runs on the first pass of the event loop, which is the file dialog's modal
        // loop started by get_file_save_name() below.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            dialog_texts = shown_texts(d);
            QLineEdit *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(existing);
            // This timer is queued before Save is clicked, because the click on an existing file
            // opens the message box's own modal loop and does not return until the box closes; the
            // timer then runs inside that loop.
            QTimer::singleShot(0, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                question = box->text();
                question_texts = shown_texts(box);
                // Answering Yes accepts the replacement, so the dialog closes with the existing
                // path.
                box->button(QMessageBox::Yes)->click();
            });
            auto *buttons = d->findChild<QDialogButtonBox *>();
            QVERIFY(buttons && buttons->button(QDialogButtonBox::Save));
            buttons->button(QDialogButtonBox::Save)->click();
        });
        SaveFileCall call;
        call.title = QStringLiteral("打印到文件");
        call.initial_name = QStringLiteral("dw_bjkcpd.pdf");
        call.extension = QStringLiteral("pdf");
        call.filter = QStringLiteral("PDF文件 (*.pdf)");
        QString path;
        // A result of 1 means a name was chosen, and that name is written to path.
        QCOMPARE(get_file_save_name(call, path), 1);
        QCOMPARE(path, existing);
        // The filter's "PDF" and "pdf" are the system's own words.
        dialog_texts.removeAll(call.filter);
        QVERIFY(dialog_texts.size() >= 4);
        QVERIFY2(english(dialog_texts).isEmpty(), qPrintable(dialog_texts.join(QLatin1Char('|'))));
        QVERIFY2(question.contains(QStringLiteral("清单.pdf")) && question.contains(QStringLiteral("已存在")),
                 qPrintable(question));
        // The question is removed because it holds the file name, whose "pdf" is Latin; the
        // remaining texts, the box's buttons, must still be Chinese.
        question_texts.removeAll(question);
        QVERIFY(!question_texts.isEmpty());
        QVERIFY2(english(question_texts).isEmpty(), qPrintable(question_texts.join(QLatin1Char('|'))));
    }
};

TUVO_TEST(TestQtTexts);
#include "tst_qt_texts.moc"
