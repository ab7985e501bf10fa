#include "test_registry.h"
#include "trade_fixture.h"

#include <QComboBox>
#include <QLineEdit>

// 生成台帐 whose payment would take the paid amount, the sum of the payments, beyond what its
// column holds is refused with the field named; nothing is written.
class TestTradePaidSum : public QObject {
    Q_OBJECT

    TradeSession s;

private slots:
    void cleanup() { s.end(); }

    void payment_summing_beyond_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QString>("box");
        const QString limit = QStringLiteral("超出范围：绝对值须小于 1,000,000,000,000。");
        QTest::newRow("应付") << false << QStringLiteral("错误|生成应付台帐失败：实付金额") + limit;
        QTest::newRow("应收") << true << QStringLiteral("错误|生成应收台帐失败：实收金额") + limit;
    }
    void payment_summing_beyond()
    {
        QFETCH(bool, sale);
        QFETCH(QString, box);
        const QString ledger = sale ? QStringLiteral("xsys") : QStringLiteral("rkyf");
        const QString payments = sale ? QStringLiteral("xsss") : QStringLiteral("rkss");
        QVERIFY(s.start_trade(
            {QStringLiteral("INSERT INTO %1 VALUES ('X1', '宏达', 1000, 900000000000, '2026-12-01')").arg(ledger),
             QStringLiteral("INSERT INTO %1 (ykdh, ssje, sj) VALUES ('X1', 900000000000, '2026-12-01')").arg(payments)}));
        TradeDocumentSheet *w = sale ? s.sale() : s.purchase();
        QVERIFY(w);
        w->sle_3->setText(QStringLiteral("X1"));
        w->ddlb_2->setEditText(QStringLiteral("宏达"));
        w->em_1->setText(QStringLiteral("1000"));
        w->em_2->setText(QStringLiteral("200000000000"));
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(), QStringList{box});
        QCOMPARE(s.rows(QStringLiteral("SELECT ysje, ssje FROM %1").arg(ledger)),
                 QStringList{QStringLiteral("1000.00/900000000000.00")});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(payments)), QStringList{QStringLiteral("1")});
    }
};

TUVO_TEST(TestTradePaidSum);
#include "tst_trade_paid_sum.moc"
