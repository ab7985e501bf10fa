/*
 * Tests the please-wait box w_tipsabc. Data rows check that both text labels show the given text,
 * or a fallback text when it is empty or not passed. They also check that the box is frameless,
 * ignores Escape and is gone from the window registry once closed. A second test counts paints
 * through an application-wide event filter, proving the text is drawn before the open call
 * returns.
 */
#include "app_windows.h"
#include "test_registry.h"
#include "w_tipsabc.h"
#include "window_registry.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

// Counts the paint events the please-wait box's text receives.
class TextPaints : public QObject {
public:
    int count = 0;
    // Installed on the application, so events for every object pass through it until the
    // destructor removes it.
    TextPaints() { qApp->installEventFilter(this); }
    ~TextPaints() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Matches only a label two levels below the box. The parent check keeps top-level objects
        // from being dereferenced.
        auto *tips = qobject_cast<w_tipsabc *>(o->parent() ? o->parent()->parent() : nullptr);
        if (e->type() == QEvent::Paint && tips && o == tips->st_text)
            ++count;
        // Never consumes an event, so painting goes on as usual.
        return false;
    }
};

class TestTipsabc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_app_windows(); }

    void shows_its_text_data()
    {
        QTest::addColumn<bool>("with_parm");
        QTest::addColumn<QString>("parm");
        QTest::addColumn<QString>("shown");
        const QString fallback = QStringLiteral("正在进行数据处理，请稍候.........");
        QTest::newRow("given text") << true << "正在生成Excel文件,请稍候....." << "正在生成Excel文件,请稍候.....";
        QTest::newRow("empty text") << true << "" << fallback;
        // Opens without any parameter; this row's parm is not used.
        QTest::newRow("no parameter") << false << "" << fallback;
        QTest::newRow("text with a quote") << true << "'它'" << "'它'";
    }
    void shows_its_text()
    {
        QFETCH(bool, with_parm);
        QFETCH(QString, parm);
        QFETCH(QString, shown);
        QWidget *w = with_parm ? open_window_with_parm(QStringLiteral("w_tipsabc"), parm)
                               : open_window(QStringLiteral("w_tipsabc"));
        auto *tips = qobject_cast<w_tipsabc *>(w);
        QVERIFY(tips && tips->isVisible());
        QCOMPARE(tips->st_text->text(), shown);
        QCOMPARE(tips->st_text1->text(), shown);
        QVERIFY(!tips->st_1->isVisible());
        QVERIFY(tips->windowFlags() & Qt::FramelessWindowHint);
        QTest::keyClick(tips, Qt::Key_Escape);   // reacts to no key
        QVERIFY(tips->isVisible());
        QVERIFY(close_window(QStringLiteral("w_tipsabc")));
        // Runs pending deferred deletions now, because the event loop never turns in this test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window_ref(QStringLiteral("w_tipsabc")));
    }

    // Whoever opens the box starts a long job at once and gives the event loop no turn: the
    // text must be on the screen when the call returns.
    void paints_before_the_opener_goes_on()
    {
        TextPaints paints;
        auto *tips = qobject_cast<w_tipsabc *>(open_window_with_parm(
            QStringLiteral("w_tipsabc"), QStringLiteral("正在生成Excel文件,请稍候.....")));
        QVERIFY(tips);
        // Counted during the open call itself, since nothing in between lets queued paints run.
        QVERIFY(paints.count > 0);
        QVERIFY(tips->windowHandle() && tips->windowHandle()->isExposed());
        QVERIFY(close_window(QStringLiteral("w_tipsabc")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TUVO_TEST(TestTipsabc);
#include "tst_tipsabc.moc"
