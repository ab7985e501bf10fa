#include "test_registry.h"
#include "trade_fixture.h"

#include <QMdiSubWindow>

// The document sheets laid out for a larger size, as when the user maximizes one.
class TestTradeLayout : public QObject {
    Q_OBJECT

    TradeSession s;

private slots:
    void cleanup() { s.end(); }

    // The grey bands stay where they were drawn while the line list stretches over their
    // place: the list is seen above them, never covered.
    void the_lines_stay_above_the_bands_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::newRow("采购入库") << false;
        QTest::newRow("销售出库") << true;
    }
    void the_lines_stay_above_the_bands()
    {
        QFETCH(bool, sale);
        QVERIFY(s.start_trade());
        s.frame->resize(1600, 1100);
        TradeDocumentSheet *w = sale ? s.sale() : s.purchase();
        QVERIFY(w);
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub);
        sub->showMaximized();
        testkit::settle();
        const QRect over = w->r_2->geometry() & w->dw_1->geometry();
        QVERIFY2(!over.isEmpty(), "the list does not reach the lower band's place");
        QWidget *seen = w->childAt(over.center());
        QVERIFY(seen);
        QVERIFY2(seen == w->dw_1 || w->dw_1->isAncestorOf(seen), qPrintable(seen->objectName()));
    }
};

TUVO_TEST(TestTradeLayout);
#include "tst_trade_layout.moc"
