#include "test_registry.h"
#include "trade_fixture.h"

#include <QComboBox>
#include <QLineEdit>

// 生成台帐 whose payment would take the paid amount, the sum of the payments, beyond what its
// column holds is refused with the field named by its caption, in the words and under the
// title of a paid amount typed beyond its column (as 应付 / 应收 refuse such a sum); nothing
// is written.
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
        // Both sheets caption the field 实付金额.
        QTest::newRow("采购入库") << false << QStringLiteral("提示|实付金额") + limit;
        QTest::newRow("销售出库") << true << QStringLiteral("提示|实付金额") + limit;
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
        QVERIFY(box.startsWith(QStringLiteral("提示|") + w->st_1->text() + QStringLiteral("超出范围")));
        // The field itself typed beyond its column: the same words.
        w->em_2->setText(QStringLiteral("1e13"));
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(), QStringList{box});
        QCOMPARE(s.rows(QStringLiteral("SELECT ysje, ssje FROM %1").arg(ledger)),
                 QStringList{QStringLiteral("1000.00/900000000000.00")});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(payments)), QStringList{QStringLiteral("1")});
    }

    // A cent either side of the bound: a payment that takes the sum a cent beyond is refused
    // and the field keeps it; one that takes it a cent back goes through.
    void a_cent_either_side_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("payable");   // due/paid after the click
        const QString beyond = QStringLiteral("提示|%1超出范围：绝对值须小于 1,000,000,000,000。");
        QTest::newRow("应付, 0.01 more") << false << "0.01" << beyond.arg(QStringLiteral("实付金额"))
                                         << "100.0/999999999999.99";
        QTest::newRow("应收, 0.01 more") << true << "0.01" << beyond.arg(QStringLiteral("实付金额"))
                                         << "100.0/999999999999.99";
        QTest::newRow("应付, 0.01 back")
            << false << "-0.01"
            << QStringLiteral("提示|单号D1的应付台帐已更新：应付金额100，本次付款-0.01，实付金额共999999999999.98。"
                              "\r\n点击菜单【物料管理\\应付】可进一步办理应付业务")
            << "100.0/999999999999.98";
        QTest::newRow("应收, 0.01 back")
            << true << "-0.01"
            << QStringLiteral("提示|单号D1的应收台帐已更新：应收金额100，本次收款-0.01，实收金额共999999999999.98。"
                              "\r\n点击菜单【物料管理\\应收】可进一步办理应收业务")
            << "100.0/999999999999.98";
    }
    void a_cent_either_side()
    {
        QFETCH(bool, sale);
        QFETCH(QString, paid);
        QFETCH(QString, box);
        QFETCH(QString, payable);
        const QString ledger = sale ? QStringLiteral("xsys") : QStringLiteral("rkyf");
        const QString rows = sale ? QStringLiteral("xsss") : QStringLiteral("rkss");
        QVERIFY(s.start_trade({QStringLiteral("INSERT INTO %1 VALUES ('D1', '宏达', 100, 999999999999.99, '2026-12-01')")
                                   .arg(ledger),
                               QStringLiteral("INSERT INTO %1 (ykdh, ssje, sj) VALUES ('D1', 999999999999.99, '2026-12-01')")
                                   .arg(rows)}));
        TradeDocumentSheet *w = sale ? s.sale() : s.purchase();
        QVERIFY(w);
        w->sle_3->setText(QStringLiteral("D1"));
        w->ddlb_2->setEditText(QStringLiteral("宏达"));
        w->em_2->setText(paid);
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(), QStringList{box});
        QCOMPARE(s.rows(QStringLiteral("SELECT quote(ysje), quote(ssje) FROM %1").arg(ledger)), QStringList{payable});
        const bool refused = box.contains(QStringLiteral("超出范围"));
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(rows)),
                 QStringList{refused ? QStringLiteral("1") : QStringLiteral("2")});
        QCOMPARE(w->em_2->text(), refused ? paid : QString());
    }
};

TUVO_TEST(TestTradePaidSum);
#include "tst_trade_paid_sum.moc"
