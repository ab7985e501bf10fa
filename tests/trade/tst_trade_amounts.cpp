#include "test_registry.h"
#include "trade_fixture.h"

// Prices and amounts that their columns cannot hold, and negative prices, are refused on the
// purchase and sales sheets and on 应付 / 应收 with the field named; nothing is written.
class TestTradeAmounts : public QObject {
    Q_OBJECT

    TradeSession s;

    // 水泥 holds 10 @ 5.00 and 钢筋 5 @ 3.00 in 一号库.
    static QStringList stock()
    {
        return {QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES "
                               "(1, '01', 10, 5), (2, '01', 5, 3)")};
    }
    QStringList everything()
    {
        return s.rows(QStringLiteral("SELECT seq_id, store_id, dev_count, dev_dj FROM bp_dev_store ORDER BY seq_id"))
               + s.rows(QStringLiteral("SELECT (SELECT count(*) FROM bp_cgrk), (SELECT count(*) FROM bp_xsck), "
                                       "(SELECT count(*) FROM bp_dev_opration_log), (SELECT count(*) FROM qylsz), "
                                       "(SELECT count(*) FROM rkyf), (SELECT count(*) FROM xsys)"));
    }

private slots:
    void cleanup() { s.end(); }

    void document_refusals_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QStringList>("lines");   // material, quantity, price; per line
        QTest::addColumn<QString>("box");
        const QString limit = QStringLiteral("超出范围：绝对值须小于 1,000,000,000,000。");
        QTest::newRow("1e308 onto 10 @ 5.00") << false << QStringList{"水泥", "10", "1e308"}
                                              << QStringLiteral("提示|第1行：单价") + limit;
        QTest::newRow("negative price") << false << QStringList{"水泥", "10", "-0.01"} << "提示|第1行：单价不能为负数";
        QTest::newRow("line amount beyond") << false << QStringList{"水泥", "10", "999999999999"}
                                            << QStringLiteral("提示|第1行：金额") + limit;
        QTest::newRow("beyond the stock price") << false << QStringList{"水泥", "1", "100000000"}
                                                << "提示|第1行：“水泥”的库存单价超出范围：绝对值须小于 100,000,000。";
        QTest::newRow("sale, 1e308") << true << QStringList{"钢筋", "1", "1e308"}
                                     << QStringLiteral("提示|第1行：销售单价") + limit;
        QTest::newRow("sale, negative price") << true << QStringList{"钢筋", "1", "-9"}
                                              << "提示|第1行：销售单价不能为负数";
        QTest::newRow("sale, total beyond") << true
                                            << QStringList{"钢筋", "1", "600000000000", "钢筋", "1", "400000000000"}
                                            << QStringLiteral("错误|销售失败：合计金额") + limit;
    }
    void document_refusals()
    {
        QFETCH(bool, sale);
        QFETCH(QStringList, lines);
        QFETCH(QString, box);
        QVERIFY(s.start_trade(stock()));
        TradeDocumentSheet *w = sale ? s.sale() : s.purchase();
        QVERIFY(w);
        w->sle_3->setText(QStringLiteral("2026121201"));
        w->ddlb_2->setEditText(QStringLiteral("宏达"));
        for (int i = 0; i + 2 < lines.size(); i += 3)
            s.add_line(w, lines.at(i), QStringLiteral("一号库"), lines.at(i + 1), lines.at(i + 2));
        const QStringList before = everything();
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{box});
        QCOMPARE(everything(), before);
        QCOMPARE(w->dw_1->row_count(), lines.size() / 3);
    }

    // A document at the largest amounts the columns hold goes through, to the cent.
    void largest_amounts_pass()
    {
        QVERIFY(s.start_trade(stock()));
        TradeDocumentSheet *w = s.sale();
        QVERIFY(w);
        w->sle_3->setText(QStringLiteral("2026121201"));
        s.add_line(w, QStringLiteral("钢筋"), QStringLiteral("一号库"), QStringLiteral("1"),
                   QStringLiteral("600000000000"));
        s.add_line(w, QStringLiteral("钢筋"), QStringLiteral("一号库"), QStringLiteral("1"),
                   QStringLiteral("399999999999.99"));
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|销售完成")});
        QCOMPARE(w->em_1->text(), QStringLiteral("999999999999.99"));
    }

    // An amount typed beyond its column, or no number at all, is not taken into a new payable;
    // the message names the field.
    void paid_amount_beyond_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        const QString beyond = QStringLiteral("提示|%1超出范围：绝对值须小于 1,000,000,000,000。");
        QTest::newRow("paid 1e308") << "em_2" << "1e308" << beyond.arg(QStringLiteral("实付金额"));
        QTest::newRow("paid 1e400") << "em_2" << "1e400" << beyond.arg(QStringLiteral("实付金额"));
        QTest::newRow("due 1e13") << "em_1" << "1e13" << beyond.arg(QStringLiteral("应付金额"));
        QTest::newRow("paid not a number") << "em_2" << "abc" << QStringLiteral("提示|请输入正确的金额");
    }
    void paid_amount_beyond()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QVERIFY(s.start_trade(stock()));
        TradeDocumentSheet *w = s.purchase();
        QVERIFY(w);
        w->sle_3->setText(QStringLiteral("2026121201"));
        w->ddlb_2->setEditText(QStringLiteral("宏达"));
        s.add_line(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("10"), QStringLiteral("7"));
        s.answer({});
        s.click(w->cb_10);
        (field == QLatin1String("em_1") ? w->em_1 : w->em_2)->setText(typed);
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(), (QStringList{QStringLiteral("提示|入库完成"), box}));
        QCOMPARE(s.rows(QStringLiteral("SELECT (SELECT count(*) FROM rkyf) + (SELECT count(*) FROM rkss)")),
                 QStringList{QStringLiteral("0")});
    }

    // An amount due typed beyond its column on the left list is refused by its 保存.
    void amount_due_beyond_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::newRow("应付") << "rkyf" << "应付金额";
        QTest::newRow("应收") << "xsys" << "应收金额";
    }
    void amount_due_beyond()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QVERIFY(s.start_trade({QStringLiteral("INSERT INTO %1 VALUES ('X1', '甲', 1000, NULL, '2026-12-01')").arg(table)}));
        LedgerSheet *w = s.ledger(table);
        QVERIFY(w);
        TradeSession::type_into(w->dw_2, 1, QStringLiteral("ysje"), QStringLiteral("1e308"));
        s.answer({});
        s.click(w->cb_3);
        QCOMPARE(s.box_texts(),
                 QStringList{QStringLiteral("提示|第1行：%1超出范围：绝对值须小于 1,000,000,000,000。").arg(field)});
        QCOMPARE(s.rows(QStringLiteral("SELECT ysje FROM %1").arg(table)), QStringList{QStringLiteral("1000.00")});
    }

    // Payments that each fit but sum beyond the paid amount's column are refused at 保存.
    void payments_summing_beyond_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("field");
        QTest::newRow("应付") << "rkyf" << "rkss" << "实付金额";
        QTest::newRow("应收") << "xsys" << "xsss" << "实收金额";
    }
    void payments_summing_beyond()
    {
        QFETCH(QString, table);
        QFETCH(QString, rows);
        QFETCH(QString, field);
        QVERIFY(s.start_trade({QStringLiteral("INSERT INTO %1 VALUES ('X1', '甲', 1000, NULL, '2026-12-01')").arg(table)}));
        LedgerSheet *w = s.ledger(table);
        QVERIFY(w);
        for (const char *amount : {"600000000000", "400000000000"}) {
            s.click(w->cb_20);
            TradeSession::type_into(w->dw_1, w->dw_1->get_row(), QStringLiteral("ssje"), QLatin1String(amount));
        }
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(),
                 QStringList{QStringLiteral("警告|存储失败! ,请检查输入的关键数据是否正确\n%1超出范围：绝对值须小于 "
                                            "1,000,000,000,000。")
                                 .arg(field)});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(rows)), QStringList{QStringLiteral("0")});
        QCOMPARE(s.rows(QStringLiteral("SELECT ssje FROM %1").arg(table)), QStringList{QStringLiteral("-")});
        // One payment beyond its own column: the list's own check names it.
        TradeSession::type_into(w->dw_1, 1, QStringLiteral("ssje"), QStringLiteral("1e308"));
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts().size(), 1);
        QVERIFY2(s.box_texts().at(0).contains(QStringLiteral("超出范围")), qPrintable(s.box_texts().at(0)));
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(rows)), QStringList{QStringLiteral("0")});
    }
};

TUVO_TEST(TestTradeAmounts);
#include "tst_trade_amounts.moc"
