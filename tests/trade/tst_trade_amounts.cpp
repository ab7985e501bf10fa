#include "dw/host_format.h"
#include "test_registry.h"
#include "trade_fixture.h"
#include "trade_rules.h"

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

    // The purchase (sales) sheet on stock(), the number 2026121201 typed and, where `name` is
    // not empty, the supplier (buyer); null when it did not open.
    TradeDocumentSheet *document(bool sale, const QString &name = QStringLiteral("宏达"))
    {
        if (!s.start_trade(stock()))
            return nullptr;
        TradeDocumentSheet *w = sale ? s.sale() : s.purchase();
        if (!w)
            return nullptr;
        w->sle_3->setText(QStringLiteral("2026121201"));
        if (!name.isEmpty())
            w->ddlb_2->setEditText(name);
        return w;
    }

    // `typed` in the cell is refused as it is typed, in the one box `refusal`: the cell keeps
    // its value, and its editor the keyboard and the text as typed, to be mended.
    void refused_as_typed(ListControl *list, int row, const QString &column, const QString &typed,
                          const QString &refusal)
    {
        const QVariant before = list->get_item(row, column);
        s.answer({});
        TradeSession::type_into(list, row, column, typed);
        QCOMPARE(s.box_texts(), QStringList{refusal});
        QCOMPARE(list->get_item(row, column), before);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), typed);
    }

private slots:
    void cleanup() { s.end(); }

    void document_refusals_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QStringList>("lines");   // material, quantity, price; per line
        QTest::addColumn<QString>("box");
        const QString limit = QStringLiteral("超出范围：绝对值须小于 1,000,000,000,000。");
        QTest::newRow("negative price") << false << QStringList{"水泥", "10", "-0.01"} << "提示|第1行：单价不能为负数";
        QTest::newRow("line amount beyond") << false << QStringList{"水泥", "10", "999999999999"}
                                            << QStringLiteral("提示|第1行：金额") + limit;
        QTest::newRow("beyond the stock price") << false << QStringList{"水泥", "1", "100000000"}
                                                << "提示|第1行：“水泥”的库存单价超出范围：绝对值须小于 100,000,000。";
        QTest::newRow("sale, negative price") << true << QStringList{"钢筋", "1", "-9"}
                                              << "提示|第1行：销售单价不能为负数";
        // Lines that each fit but add up beyond an amount: refused as a line beyond it is.
        QTest::newRow("sale, total beyond") << true
                                            << QStringList{"钢筋", "1", "600000000000", "钢筋", "1", "400000000000"}
                                            << QStringLiteral("提示|合计金额") + limit;
        QTest::newRow("total beyond") << false
                                      << QStringList{"水泥", "10000", "60000000", "钢筋", "10000", "40000000"}
                                      << QStringLiteral("提示|合计金额") + limit;
    }
    void document_refusals()
    {
        QFETCH(bool, sale);
        QFETCH(QStringList, lines);
        QFETCH(QString, box);
        TradeDocumentSheet *w = document(sale);
        QVERIFY(w);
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
        TradeDocumentSheet *w = document(true, QString());
        QVERIFY(w);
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
        const QString no_number = QStringLiteral("提示|请输入正确的金额");
        QTest::newRow("paid 1e308") << "em_2" << "1e308" << beyond.arg(QStringLiteral("实付金额"));
        QTest::newRow("due 1e13") << "em_1" << "1e13" << beyond.arg(QStringLiteral("应付金额"));
        // The bound holds for the amount as kept, in cents.
        QTest::newRow("due .995") << "em_1" << "999999999999.995" << beyond.arg(QStringLiteral("应付金额"));
        QTest::newRow("paid -.995") << "em_2" << "-999999999999.995" << beyond.arg(QStringLiteral("实付金额"));
        QTest::newRow("paid not a number") << "em_2" << "abc" << no_number;
        // No double holds these: they are no amounts, not amounts beyond the column.
        QTest::newRow("paid 1e400") << "em_2" << "1e400" << no_number;
        QTest::newRow("paid 1e999") << "em_2" << "1e999" << no_number;
        QTest::newRow("due nan") << "em_1" << "nan" << no_number;
        QTest::newRow("due NaN") << "em_1" << "NaN" << no_number;
        QTest::newRow("paid inf") << "em_2" << "inf" << no_number;
        QTest::newRow("paid -inf") << "em_2" << "-inf" << no_number;
        QTest::newRow("due infinity") << "em_1" << "infinity" << no_number;
        // A comma that groups no thousands is no separator.
        QTest::newRow("paid 1,00") << "em_2" << "1,00" << no_number;
    }
    void paid_amount_beyond()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        TradeDocumentSheet *w = document(false);
        QVERIFY(w);
        s.add_line(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("10"), QStringLiteral("7"));
        s.answer({});
        s.click(w->cb_10);
        (field == QLatin1String("em_1") ? w->em_1 : w->em_2)->setText(typed);
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(), (QStringList{QStringLiteral("提示|入库完成"), box}));
        QCOMPARE(s.rows(QStringLiteral("SELECT (SELECT count(*) FROM rkyf) + (SELECT count(*) FROM rkss)")),
                 QStringList{QStringLiteral("0")});
    }

    // The lines' total that 生成应付台帐 takes again, as another copy of the program stored
    // more lines under the number, beyond an amount: refused as a total beyond it at 入库 is,
    // and no payable is created.
    void total_beyond_at_ledger()
    {
        TradeDocumentSheet *w = document(false);
        QVERIFY(w);
        s.add_line(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("10000"),
                   QStringLiteral("60000000"));
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(w->em_1->text(), QStringLiteral("600000000000"));
        QVERIFY(testkit::exec_on(s.file, {QStringLiteral("INSERT INTO bp_cgrk (ykdh, gysmc, seq_id, store_id, dev_count, "
                                                         "dev_dj) VALUES ('2026121201', '宏达', 2, '01', 10000, 40000000)")}));
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(),
                 QStringList{QStringLiteral("提示|合计金额超出范围：绝对值须小于 1,000,000,000,000。")});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM rkyf")), QStringList{QStringLiteral("0")});
    }

    // An amount due typed beyond its column (once rounded to cents) on the left list is
    // refused as it is typed, the field named; 保存 writes nothing until it is mended, and
    // the largest amount is stored to the cent.
    void amount_due_beyond_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        for (const char *typed : {"1e308", "999999999999.995"}) {
            QTest::addRow("应付 %s", typed) << "rkyf" << "应付金额" << typed;
            QTest::addRow("应收 %s", typed) << "xsys" << "应收金额" << typed;
        }
    }
    void amount_due_beyond()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QVERIFY(s.start_trade({QStringLiteral("INSERT INTO %1 VALUES ('X1', '甲', 1000, NULL, '2026-12-01')").arg(table)}));
        LedgerSheet *w = s.ledger(table);
        QVERIFY(w);
        const QString refusal = QStringLiteral("提示|%1超出范围：绝对值须小于 1,000,000,000,000。").arg(field);
        refused_as_typed(w->dw_2, 1, QStringLiteral("ysje"), typed, refusal);
        if (QTest::currentTestFailed())
            return;
        // Never in the row.
        QCOMPARE(w->dw_2->get_item(1, QStringLiteral("ysje")).toDouble(), 1000.0);
        QCOMPARE(w->dw_2->modified_count(), 0);
        QWidget *editor = QApplication::focusWidget();
        // Each press of 保存 says it once: as the cell is left, not again as the save reads it;
        // the cell keeps the keyboard to be mended.
        for (int press = 1; press <= 2; ++press) {
            s.answer({});
            s.click(w->cb_3);
            QCOMPARE(s.box_texts(), QStringList{refusal});
            QCOMPARE(QApplication::focusWidget(), editor);
        }
        QCOMPARE(s.rows(QStringLiteral("SELECT quote(ysje) FROM %1").arg(table)), QStringList{QStringLiteral("1000.0")});
        TradeSession::type_into(w->dw_2, 1, QStringLiteral("ysje"), QStringLiteral("999999999999.994"));
        s.answer({});
        s.click(w->cb_3);
        QCOMPARE(s.box_texts(), QStringList());
        QCOMPARE(s.rows(QStringLiteral("SELECT quote(ysje) FROM %1").arg(table)),
                 QStringList{QStringLiteral("999999999999.99")});
    }

    // Payments that each fit but sum beyond the paid amount's column are refused at 保存 in
    // the words and under the title of one payment typed beyond its column; nothing stays.
    void payments_summing_beyond_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("row_field");
        QTest::newRow("应付") << "rkyf" << "rkss" << "实付金额" << "付款金额";
        QTest::newRow("应收") << "xsys" << "xsss" << "实收金额" << "实收金额";
    }
    void payments_summing_beyond()
    {
        QFETCH(QString, table);
        QFETCH(QString, rows);
        QFETCH(QString, field);
        QFETCH(QString, row_field);
        QVERIFY(s.start_trade({QStringLiteral("INSERT INTO %1 VALUES ('X1', '甲', 1000, NULL, '2026-12-01')").arg(table)}));
        LedgerSheet *w = s.ledger(table);
        QVERIFY(w);
        for (const char *amount : {"600000000000", "400000000000"}) {
            s.click(w->cb_20);
            TradeSession::type_into(w->dw_1, w->dw_1->get_row(), QStringLiteral("ssje"), QLatin1String(amount));
        }
        s.answer({});
        s.click(w->cb_10);
        // Said as an amount typed beyond its column is: a refusal of the input, not a failed save.
        const QString beyond = QStringLiteral("提示|%1超出范围：绝对值须小于 1,000,000,000,000。");
        QCOMPARE(s.box_texts(), QStringList{beyond.arg(field)});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(rows)), QStringList{QStringLiteral("0")});
        QCOMPARE(s.rows(QStringLiteral("SELECT ssje FROM %1").arg(table)), QStringList{QStringLiteral("-")});
        QCOMPARE(w->dw_1->modified_count(), 2);
        // One payment beyond its own column: the same words and title, naming its column.
        refused_as_typed(w->dw_1, 1, QStringLiteral("ssje"), QStringLiteral("1e308"), beyond.arg(row_field));
        if (QTest::currentTestFailed())
            return;
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{beyond.arg(row_field)});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(rows)), QStringList{QStringLiteral("0")});
        // Mended to sums that fit, the payments and their sum are stored to the cent.
        TradeSession::type_into(w->dw_1, 1, QStringLiteral("ssje"), QStringLiteral("599999999999.994"));
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList());
        QCOMPARE(s.rows(QStringLiteral("SELECT quote(ssje) FROM %1").arg(table)),
                 QStringList{QStringLiteral("999999999999.99")});
    }

    // A price beyond its column (once rounded to cents) is refused as it is typed, the
    // column named; it never stands in the line, the cell keeps the text as typed to be
    // mended, and a mended price goes through to the cent.
    void price_refused_as_typed_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mended");
        QTest::addColumn<QString>("stored");   // the line's prices as stored: cost / sale (purchase: price)
        QTest::newRow("单价 1e308") << false << "dev_dj" << "单价" << "1e308" << "7" << "7.0";
        QTest::newRow("单价 -1e13") << false << "dev_dj" << "单价" << "-1e13" << "7" << "7.0";
        QTest::newRow("销售单价 1e308") << true << "dev_xsj" << "销售单价" << "1e308" << "999999999999.994"
                                        << "3.0/999999999999.99";
        QTest::newRow("销售单价 .995") << true << "dev_xsj" << "销售单价" << "999999999999.995"
                                       << "１，２３４．５" << "3.0/1234.5";
        QTest::newRow("成本价 .995") << true << "dev_dj" << "成本价" << "999999999999.995" << "999999999999.994"
                                     << "999999999999.99/9.0";
    }
    void price_refused_as_typed()
    {
        QFETCH(bool, sale);
        QFETCH(QString, column);
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, mended);
        QFETCH(QString, stored);
        TradeDocumentSheet *w = document(sale);
        QVERIFY(w);
        s.add_line(w, QStringLiteral("钢筋"), QStringLiteral("一号库"), QStringLiteral("1"), sale ? QStringLiteral("9") : QString());
        const QString refusal = QStringLiteral("提示|%1超出范围：绝对值须小于 1,000,000,000,000。").arg(caption);
        refused_as_typed(w->dw_1, 1, column, typed, refusal);
        if (QTest::currentTestFailed())
            return;
        // 销售 takes the cell's text first: refused again, nothing moves.
        const QStringList unmoved = everything();
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{refusal});
        QCOMPARE(everything(), unmoved);
        TradeSession::type_into(w->dw_1, 1, column, mended);
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|") + (sale ? QStringLiteral("销售完成") : QStringLiteral("入库完成"))});
        QCOMPARE(s.rows(sale ? QStringLiteral("SELECT quote(dev_dj), quote(dev_xsj) FROM bp_xsck")
                             : QStringLiteral("SELECT quote(dev_dj) FROM bp_cgrk")),
                 QStringList{stored});
    }

    // A cost price below 0 is refused like a negative sale price: nothing is saved, moved or
    // logged and the line stays; 0 and above go through as typed.
    void cost_price_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("stored");
        QTest::newRow("-5") << "-5" << "提示|第1行：成本价不能为负数" << "";
        QTest::newRow("-0.01") << "-0.01" << "提示|第1行：成本价不能为负数" << "";
        QTest::newRow("0") << "0" << "提示|销售完成" << "0.0";
        QTest::newRow("0.01") << "0.01" << "提示|销售完成" << "0.01";
        QTest::newRow("as the stock holds") << "" << "提示|销售完成" << "3.0";
    }
    void cost_price()
    {
        QFETCH(QString, cost);
        QFETCH(QString, box);
        QFETCH(QString, stored);
        TradeDocumentSheet *w = document(true, QString());
        QVERIFY(w);
        s.add_line(w, QStringLiteral("钢筋"), QStringLiteral("一号库"), QStringLiteral("1"), QStringLiteral("9"));
        if (!cost.isEmpty())
            TradeSession::type_into(w->dw_1, 1, QStringLiteral("dev_dj"), cost);
        const QStringList before = everything();
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{box});
        if (stored.isEmpty()) {
            QCOMPARE(everything(), before);
            QCOMPARE(w->dw_1->row_count(), 1);
            QCOMPARE(w->cb_10->text(), QStringLiteral("销售"));
            return;
        }
        QCOMPARE(s.rows(QStringLiteral("SELECT quote(dev_dj) FROM bp_xsck")), QStringList{stored});
    }

    // The amount fields of 生成应付台帐 take what a list cell takes, to the cent: the largest
    // amount, thousands separators, full-width digits.
    void amount_fields_taken_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("stored");   // payable: due / paid
        QTest::newRow("largest") << "999999999999.994" << "0.005" << "999999999999.99/0.01";
        QTest::newRow("separators") << "12,345.60" << "1,000" << "12345.6/1000.0";
        QTest::newRow("full-width") << "１２，３４５．６" << "　１０００　" << "12345.6/1000.0";
    }
    void amount_fields_taken()
    {
        QFETCH(QString, due);
        QFETCH(QString, paid);
        QFETCH(QString, stored);
        TradeDocumentSheet *w = document(false);
        QVERIFY(w);
        w->em_1->setText(due);
        w->em_2->setText(paid);
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(),
                 QStringList{QStringLiteral("提示|成功生成应付台帐，点击菜单【物料管理\\应付】可进一步办理应付业务")});
        QCOMPARE(s.rows(QStringLiteral("SELECT quote(ysje), quote(ssje) FROM rkyf")), QStringList{stored});
        QCOMPARE(s.rows(QStringLiteral("SELECT quote(ssje) FROM rkss")), QStringList{stored.section(QLatin1Char('/'), 1)});
    }

    // One rule for a typed number: a list cell and an amount field take the same texts as
    // the same numbers, and refuse the same.
    void one_rule_for_cells_and_fields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << " 1234.5 " << true << 1234.5;
        QTest::newRow("sign") << "+7" << true << 7.0;
        QTest::newRow("exponent") << "1.5e3" << true << 1500.0;
        QTest::newRow("separators") << "-1,234,567.891" << true << -1234567.89;
        QTest::newRow("full-width") << "－１，０００．５" << true << -1000.5;
        QTest::newRow("comma of decimals") << "1,5" << false << 0.0;
        QTest::newRow("group of four") << "1,0000" << false << 0.0;
        QTest::newRow("leading comma") << ",100" << false << 0.0;
        QTest::newRow("comma in the fraction") << "1.000,5" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("-infinity") << "-infinity" << false << 0.0;
        QTest::newRow("1e999") << "1e999" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("currency") << "¥100" << false << 0.0;
        QTest::newRow("yuan") << "100元" << false << 0.0;
    }
    void one_rule_for_cells_and_fields()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(double, value);
        bool cell_ok = false;
        const QVariant cell = host_parse(text, HostType::Decimal, &cell_ok);
        double field = -1;
        const QString why = parse_amount(QStringLiteral("应付金额"), text, &field);
        QCOMPARE(cell_ok, taken);
        QCOMPARE(why.isEmpty(), taken);
        if (!taken) {
            QCOMPARE(why, QStringLiteral("请输入正确的金额"));
            return;
        }
        QCOMPARE(round_half_up(cell.toDouble(), 2), value);
        QCOMPARE(field, value);
    }
};

TUVO_TEST(TestTradeAmounts);
#include "tst_trade_amounts.moc"
