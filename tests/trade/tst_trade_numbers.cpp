#include "test_registry.h"
#include "trade_fixture.h"

#include "trade_rules.h"

#include <QComboBox>
#include <QLineEdit>

// A document number kept for several documents, or used by two copies of the program, has
// one payable (receivable) that holds every amount and payment; numbers and names no longer
// than their columns.
class TestTradeNumbers : public QObject {
    Q_OBJECT

    TradeSession s;

    static QString ledger(bool sale) { return sale ? QStringLiteral("xsys") : QStringLiteral("rkyf"); }
    static QString instalments(bool sale) { return sale ? QStringLiteral("xsss") : QStringLiteral("rkss"); }

    // One document of one line of 钢筋 in 一号库, moved; the amount now paid typed in.
    void document(TradeDocumentSheet *w, const QString &party, const QString &count, const QString &price,
                  const QString &paid)
    {
        if (w->moved()) {
            s.answer({1});
            s.click(w->cb_10);
        }
        w->ddlb_2->setEditText(party);
        s.add_line(w, QStringLiteral("钢筋"), QStringLiteral("一号库"), count, price);
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.boxes.calls.size(), 1);
        QVERIFY(w->moved());
        w->em_2->setText(paid);
    }

    static QStringList stock() { return {QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES (2, '01', 100, 3)")}; }

private slots:
    void cleanup() { s.end(); }

    // 10 @ 7, its payable with 20 paid; then under the same number 20 @ 3 with 60 paid.
    void a_second_document_under_a_kept_number_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("payable");    // name/due/paid
        QTest::addColumn<QStringList>("payments");
        const QString n = default_document_number(QDate::currentDate());
        const QString updated = QStringLiteral("提示|单号%1的应付台帐已更新：应付金额130，本次付款60，实付金额共80。"
                                               "\r\n点击菜单【物料管理\\应付】可进一步办理应付业务").arg(n);
        const QString sold = QStringLiteral("提示|单号%1的应收台帐已更新：应收金额130，本次收款60，实收金额共80。"
                                            "\r\n点击菜单【物料管理\\应收】可进一步办理应收业务").arg(n);
        const QStringList both{"20.00", "60.00"};
        QTest::newRow("same supplier") << false << "宏达" << "宏达" << QList<int>{} << QStringList{updated}
                                       << "宏达/130.00/80.00" << both;
        QTest::newRow("other supplier, yes")
            << false << "宏达" << "远大" << QList<int>{1}
            << QStringList{QStringLiteral("提示|单号%1的应付台帐记在供应商“宏达”名下，本单的供应商是“远大”。"
                                          "\r\n仍将本单计入该应付台帐吗？").arg(n), updated}
            << "宏达/130.00/80.00" << both;
        QTest::newRow("other supplier, no")
            << false << "宏达" << "远大" << QList<int>{2}
            << QStringList{QStringLiteral("提示|单号%1的应付台帐记在供应商“宏达”名下，本单的供应商是“远大”。"
                                          "\r\n仍将本单计入该应付台帐吗？").arg(n)}
            << "宏达/70.00/20.00" << QStringList{"20.00"};
        QTest::newRow("sale, same buyer") << true << "城东" << "城东" << QList<int>{} << QStringList{sold}
                                          << "城东/130.00/80.00" << both;
        QTest::newRow("sale, other buyer, yes")
            << true << "城东" << "城西" << QList<int>{1}
            << QStringList{QStringLiteral("提示|单号%1的应收台帐记在购买人“城东”名下，本单的购买人是“城西”。"
                                          "\r\n仍将本单计入该应收台帐吗？").arg(n), sold}
            << "城东/130.00/80.00" << both;
        QTest::newRow("sale, no buyer first") << true << "" << "城西" << QList<int>{} << QStringList{sold}
                                              << "城西/130.00/80.00" << both;
    }
    void a_second_document_under_a_kept_number()
    {
        QFETCH(bool, sale);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QString, payable);
        QFETCH(QStringList, payments);
        QVERIFY(s.start_trade(stock()));
        TradeDocumentSheet *w = sale ? s.sale() : s.purchase();
        QVERIFY(w);
        const QString n = default_document_number(QDate::currentDate());

        document(w, first, QStringLiteral("10"), QStringLiteral("7"), QStringLiteral("20"));
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.boxes.calls.size(), 1);
        QCOMPARE(w->em_2->text(), QString());

        document(w, second, QStringLiteral("20"), QStringLiteral("3"), QStringLiteral("60"));
        QCOMPARE(w->sle_3->text(), n);
        QCOMPARE(w->em_1->text(), QStringLiteral("130"));
        s.answer(answers);
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(), boxes);
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc, ysje, ssje FROM %1").arg(ledger(sale))),
                 QStringList{n + QLatin1Char('/') + payable});
        QStringList stored;
        for (const QString &p : payments)
            stored << n + QLatin1Char('/') + p + QLatin1Char('/') + TradeSession::today();
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, ssje, sj FROM %1 ORDER BY id").arg(instalments(sale))), stored);
        // Whatever was booked, the paid amount is the sum of the payments.
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1 AS l WHERE l.ssje = "
                                       "(SELECT sum(i.ssje) FROM %2 AS i WHERE i.ykdh = l.ykdh)")
                            .arg(ledger(sale), instalments(sale))),
                 QStringList{"1"});
    }

    // Two copies of the program open with the day's number: copy A here (the sheet on the
    // session's connection), copy B on a connection of its own to the same file, running the
    // same rules. a: A moves 10 @ 7 and shows its total; A: A generates, 20 paid. b: B stores
    // 20 @ 3 and reads its total; B: B generates, 60 paid. In every order one payable holds
    // the whole 130 and both payments.
    void two_connections_on_one_number_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("A before b") << "aAbB";
        QTest::newRow("both moved, A first") << "abAB";
        QTest::newRow("both moved, B first") << "abBA";
        QTest::newRow("B before a") << "bBaA";
    }
    void two_connections_on_one_number()
    {
        QFETCH(QString, steps);
        QVERIFY(s.start_trade(stock()));
        TradeDocumentSheet *w = s.purchase();
        QVERIFY(w);
        const QString n = default_document_number(QDate::currentDate());
        Transaction b;
        QVERIFY(b.connect(s.file));
        double b_total = 0;
        bool b_stored = false;
        for (const QChar step : steps) {
            if (step == QLatin1Char('a')) {
                document(w, QStringLiteral("宏达"), QStringLiteral("10"), QStringLiteral("7"), QStringLiteral("20"));
            } else if (step == QLatin1Char('A')) {
                s.answer({});
                s.click(w->cb_1);
                QCOMPARE(s.boxes.calls.size(), 1);
                QCOMPARE(s.boxes.calls.first().title, QStringLiteral("提示"));
                // The payable takes B's lines once they are stored, and the field shows it.
                QCOMPARE(w->em_1->text(), b_stored ? QStringLiteral("130") : QStringLiteral("70"));
            } else if (step == QLatin1Char('b')) {
                UnitOfWork work(b);
                QVERIFY(b.exec(QStringLiteral("INSERT INTO bp_cgrk (ykdh, gysmc, seq_id, store_id, dev_count, dev_dj) "
                                              "VALUES (?, '宏达', 2, '01', 20, 3)"),
                               {n}));
                QVERIFY(document_total(b, purchase_kind(), n, &b_total));
                QVERIFY(work.finish());
                b_stored = true;
            } else {
                LedgerRequest r;
                r.number = n;
                r.name = QStringLiteral("宏达");
                r.due = b_total;
                r.due_is_total = true;
                r.paid = 60;
                r.today = QDate::currentDate();
                LedgerRow row;
                UnitOfWork work(b);
                const LedgerOutcome got = generate_ledger(b, purchase_kind(), r, &row);
                QVERIFY(got == LedgerOutcome::Created || got == LedgerOutcome::Updated);
                QVERIFY(work.finish());
            }
        }
        b.disconnect();
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc, ysje, ssje FROM rkyf")),
                 QStringList{n + QStringLiteral("/宏达/130.00/80.00")});
        QCOMPARE(s.rows(QStringLiteral("SELECT ssje FROM rkss ORDER BY ssje")), (QStringList{"20.00", "60.00"}));
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM rkss WHERE ykdh = '%1'").arg(n)), QStringList{"2"});
    }

    // The number and the name take no more than their columns hold as they are typed, and
    // what is shown is what the lines store.
    void texts_fit_their_columns_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("party");
        const QString n21 = QStringLiteral("123456789012345678901");
        const QString p51 = QString(51, QChar(0x5efa));   // 建 × 51
        QTest::newRow("purchase, 21-character number") << false << n21 << QStringLiteral("宏达");
        QTest::newRow("purchase, 10000-character number") << false << QString(10000, QLatin1Char('9')) << QStringLiteral("宏达");
        QTest::newRow("purchase, 51-character supplier") << false << QStringLiteral("A1") << p51;
        QTest::newRow("sale, 21-character number") << true << n21 << QStringLiteral("城东");
        QTest::newRow("sale, 51-character buyer") << true << QStringLiteral("A1") << p51;
    }
    void texts_fit_their_columns()
    {
        QFETCH(bool, sale);
        QFETCH(QString, number);
        QFETCH(QString, party);
        QVERIFY(s.start_trade(stock()));
        TradeDocumentSheet *w = sale ? s.sale() : s.purchase();
        QVERIFY(w);
        w->sle_3->selectAll();
        QTest::keyClick(w->sle_3, Qt::Key_Delete);
        if (number.size() > 100)
            w->sle_3->insert(number);   // pasted
        else
            TradeSession::type_text(w->sle_3, number);
        QVERIFY(w->ddlb_2->lineEdit());
        TradeSession::type_text(w->ddlb_2->lineEdit(), party);
        QCOMPARE(w->sle_3->text(), number.left(20));
        QCOMPARE(w->ddlb_2->currentText(), party.left(50));

        s.add_line(w, QStringLiteral("钢筋"), QStringLiteral("一号库"), QStringLiteral("2"), QStringLiteral("5"));
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{sale ? QStringLiteral("提示|销售完成") : QStringLiteral("提示|入库完成")});
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc FROM %1").arg(sale ? "bp_xsck" : "bp_cgrk")),
                 QStringList{number.left(20) + QLatin1Char('/') + party.left(50)});
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc, ysje FROM %1").arg(ledger(sale))),
                 QStringList{number.left(20) + QLatin1Char('/') + party.left(50) + QStringLiteral("/10.00")});
    }
};

TUVO_TEST(TestTradeNumbers);
#include "tst_trade_numbers.moc"
