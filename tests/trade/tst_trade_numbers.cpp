/*
 * Drives the purchase and sale document sheets through the TradeSession fixture and checks the
 * payable (receivable) that a document number books. The helpers seed the database rows and fill
 * in a sheet. Clicking cb_10 moves a document and clicking cb_1 books its payable; the tests then
 * compare the message-box texts with the rows read back from the ledger and instalment tables.
 * Some tests call generate_ledger and document_total directly, one of them on a second Transaction
 * opened on the same file. All tests share the one session `s`, which cleanup ends after each test
 * function; each data function feeds rows to the test of the same name.
 */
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

    // Purchases book into rkyf and sales into xsys. The rows read back show ykdh as the number,
    // gysmc as the name, ysje as the amount due and ssje as the amount paid, e.g.
    // "n/宏达/130.00/80.00".
    static QString ledger(bool sale) { return sale ? QStringLiteral("xsys") : QStringLiteral("rkyf"); }
    // One row per payment, joined to the ledger by ykdh, with ssje as the amount and sj as the
    // date. The tests expect a ledger's ssje to equal the sum of its rows here.
    static QString instalments(bool sale) { return sale ? QStringLiteral("xsss") : QStringLiteral("rkss"); }

    // One document of one line of 钢筋 in 一号库, moved; the amount now paid typed in.
    void document(TradeDocumentSheet *w, const QString &party, const QString &count, const QString &price,
                  const QString &paid)
    {
        // A sheet that already shows a moved document gets one cb_10 click with the first button
        // queued as the answer before the next document is typed. The number field keeps its value
        // across this, as the callers check.
        if (w->moved()) {
            s.answer({1});
            s.click(w->cb_10);
        }
        w->ddlb_2->setEditText(party);
        s.add_line(w, QStringLiteral("钢筋"), QStringLiteral("一号库"), count, price);
        // answer() comes just before the click and the box count is read just after it, so this
        // click must show exactly one box.
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.boxes.calls.size(), 1);
        QVERIFY(w->moved());
        // The paid amount is typed after the move, so it is what the next cb_1 click books.
        w->em_2->setText(paid);
    }

    // The payable D1 of 宏达: 83 due, one payment of 40.
    static QStringList payable_d1(bool sale)
    {
        // The payable's paid 40 equals its single instalment of 40, so the paid-equals-sum rule
        // already holds before any test books into D1.
        return {QStringLiteral("INSERT INTO %1 VALUES ('D1', '宏达', 83, 40, '2026-12-01')").arg(ledger(sale)),
                QStringLiteral("INSERT INTO %1 (ykdh, ssje, sj) VALUES ('D1', 40, '2026-12-01')").arg(instalments(sale))};
    }

    // The number, 宏达 as the supplier (buyer), the amount due and the amount paid now.
    static void fields(TradeDocumentSheet *w, const QString &number, const QString &due, const QString &paid)
    {
        w->sle_3->setText(number);
        w->ddlb_2->setEditText(QStringLiteral("宏达"));
        w->em_1->setText(due);
        w->em_2->setText(paid);
    }

    // 100 units at price 3 in store '01', which covers every sale these tests move (at most 10 +
    // 20 = 30).
    static QStringList stock() { return {QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES (2, '01', 100, 3)")}; }

private slots:
    // Ending the session after every test function lets each test start from the rows it seeds
    // itself.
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
        // Neither document types a number, so both go under the number the sheet proposes for
        // today; the messages embed it.
        const QString n = default_document_number(QDate::currentDate());
        const QString updated = QStringLiteral("提示|单号%1的应付台帐已更新：应付金额130，本次付款60，实付金额共80。"
                                               "\r\n点击菜单【物料管理\\应付】可进一步办理应付业务").arg(n);
        const QString sold = QStringLiteral("提示|单号%1的应收台帐已更新：应收金额130，本次收款60，实收金额共80。"
                                            "\r\n点击菜单【物料管理\\应收】可进一步办理应收业务").arg(n);
        // The first document's 20 and the second's 60, booked in that order.
        const QStringList both{"20.00", "60.00"};
        QTest::newRow("same supplier") << false << "宏达" << "宏达" << QList<int>{} << QStringList{updated}
                                       << "宏达/130.00/80.00" << both;
        QTest::newRow("other supplier, yes")
            << false << "宏达" << "远大" << QList<int>{1}
            << QStringList{QStringLiteral("提示|单号%1的应付台帐记在供应商“宏达”名下，本单的供应商是“远大”。"
                                          "\r\n仍将本单计入该应付台帐吗？").arg(n), updated}
            << "宏达/130.00/80.00" << both;
        // Answering 否 books nothing from the second document: neither its 60 of lines nor its 60
        // paid reach the payable, which stays at the first document's 70 and 20.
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
        // When the first document had no name, the payable takes the second document's name and no
        // question is asked.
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

        // First document: 10 @ 7 = 70 due, 20 paid.
        document(w, first, QStringLiteral("10"), QStringLiteral("7"), QStringLiteral("20"));
        s.answer({});
        // The booking leaves one box and clears the paid field, so the 20 cannot be booked twice.
        s.click(w->cb_1);
        QCOMPARE(s.boxes.calls.size(), 1);
        QCOMPARE(w->em_2->text(), QString());

        // Second document: 20 @ 3 = 60. The due field shows 130 = 70 + 60, the total of every
        // stored line under the number, not only this document's lines.
        document(w, second, QStringLiteral("20"), QStringLiteral("3"), QStringLiteral("60"));
        QCOMPARE(w->sle_3->text(), n);
        QCOMPARE(w->em_1->text(), QStringLiteral("130"));
        s.answer(answers);
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(), boxes);
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc, ysje, ssje FROM %1").arg(ledger(sale))),
                 QStringList{n + QLatin1Char('/') + payable});
        QStringList stored;
        // Each payment is stored with today's date in the format TradeSession::today() gives.
        for (const QString &p : payments)
            stored << n + QLatin1Char('/') + p + QLatin1Char('/') + TradeSession::today();
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, ssje, sj FROM %1 ORDER BY id").arg(instalments(sale))), stored);
        // Whatever was booked, the paid amount is the sum of the payments.
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1 AS l WHERE l.ssje = "
                                       "(SELECT sum(i.ssje) FROM %2 AS i WHERE i.ykdh = l.ykdh)")
                            .arg(ledger(sale), instalments(sale))),
                 QStringList{"1"});
    }

    // A payable of a kept number is lowered only on the user's 是; 否 keeps it and still books
    // the payment typed. How the payable came to stand above the new amount:
    // overtyped: 10 @ 7 generated with 应付金额 overtyped to 100 and 40 paid, then 5 @ 2 under
    //   the same number, whose stored lines come to 80;
    // edited: 10 @ 7 generated (70, 40 paid), then its amount raised to 100 in 应付 (应收);
    // typed: a payable of 83 with 40 paid, and 3 typed as this document's amount.
    void a_lower_amount_is_asked_for_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("paying");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("payable");    // due/paid
        QTest::addColumn<QStringList>("payments");
        const QString n = default_document_number(QDate::currentDate());
        // Holds the wording that differs between 应付 and 应收, so one set of message builders serves
        // both.
        struct Words {
            QString ledger, due, paid, pay, menu;
        };
        const Words buy{"应付台帐", "应付", "付", "付款", "\r\n点击菜单【物料管理\\应付】可进一步办理应付业务"};
        const Words sell{"应收台帐", "应收", "收", "收款", "\r\n点击菜单【物料管理\\应收】可进一步办理应收业务"};
        // Builds the question shown when the amount asked for is below the stored one. `below`
        // adds the sentence about the paid sum, and `paying` adds the note that this payment is
        // booked anyway.
        auto question = [](const Words &w, const QString &number, const QString &stored, const QString &asked,
                           const QString &below, const QString &paying) {
            return QStringLiteral("提示|单号%1的%2现有%3金额%4，本次%3金额为%5，低于现有金额。")
                       .arg(number, w.ledger, w.due, stored, asked)
                   + below
                   + QStringLiteral("\r\n是否将%1金额降为%2？选“否”则保留%3").arg(w.due, asked, stored)
                   + (paying.isEmpty() ? QString() : QStringLiteral("，本次%1%2照常记入").arg(w.pay, paying))
                   + QStringLiteral("。");
        };
        // Builds the message shown after booking; the sentence about this payment appears only
        // when something was paid now.
        auto updated = [](const Words &w, const QString &number, const QString &due, const QString &paying,
                          const QString &paid) {
            return QStringLiteral("提示|单号%1的%2已更新：%3金额%4，").arg(number, w.ledger, w.due, due)
                   + (paying.isEmpty() ? QString() : QStringLiteral("本次%1%2，").arg(w.pay, paying))
                   + QStringLiteral("实%1金额共%2。").arg(w.paid, paid) + w.menu;
        };
        // Builds the message shown when the payable already holds the amount and nothing is
        // written.
        auto kept = [](const Words &w, const QString &number, const QString &due) {
            return QStringLiteral("提示|单号%1的%2已是%3金额%4，没有改动").arg(number, w.ledger, w.due, due);
        };
        const QStringList first{"40.00"};
        const QStringList second{"40.00", "10.00"};
        for (const bool sale : {false, true}) {
            const Words &w = sale ? sell : buy;
            const QString tag = sale ? QStringLiteral("应收, ") : QStringLiteral("应付, ");
            // Overtyped route: the payable holds 100 and the lines total 80; 是 lowers the due to
            // 80 and leaves the paid 40 as it was.
            QTest::newRow(qPrintable(tag + "overtyped, 是")) << sale << "overtyped" << "" << 1
                << QStringList{question(w, n, "100", "80", "", ""), updated(w, n, "80", "", "40")} << "80.00/40.00"
                << first;
            QTest::newRow(qPrintable(tag + "overtyped, 否")) << sale << "overtyped" << "" << 2
                << QStringList{question(w, n, "100", "80", "", ""), kept(w, n, "100")} << "100.00/40.00" << first;
            // With 否 and 10 paid now, the due stays 100, the paid sum becomes 40 + 10 = 50, and a
            // second instalment is stored.
            QTest::newRow(qPrintable(tag + "overtyped, 否, paying")) << sale << "overtyped" << "10" << 2
                << QStringList{question(w, n, "100", "80", "", "10"), updated(w, n, "100", "10", "50")}
                << "100.00/50.00" << second;
            QTest::newRow(qPrintable(tag + "edited, 是, paying")) << sale << "edited" << "10" << 1
                << QStringList{question(w, n, "100", "70", "", "10"), updated(w, n, "70", "10", "50")}
                << "70.00/50.00" << second;
            QTest::newRow(qPrintable(tag + "edited, 否")) << sale << "edited" << "" << 2
                << QStringList{question(w, n, "100", "70", "", ""), kept(w, n, "100")} << "100.00/40.00" << first;
            // Typed route without a payment: 3 due against 40 already paid leaves a balance of 3 −
            // 40 = −37.
            const QString below = QStringLiteral("\r\n本次%1金额还低于已%2金额40，降低后余额将为-37。").arg(w.due, w.paid);
            QTest::newRow(qPrintable(tag + "typed below the paid sum, 是")) << sale << "typed" << "" << 1
                << QStringList{question(w, "D1", "83", "3", below, ""), updated(w, "D1", "3", "", "40")}
                << "3.00/40.00" << first;
            // With 10 paid now, the question compares 3 with 40 + 10 = 50, giving 3 − 50 = −47.
            QTest::newRow(qPrintable(tag + "typed below the paid sum, 否, paying")) << sale << "typed" << "10" << 2
                << QStringList{question(w, "D1", "83", "3",
                                        QStringLiteral("\r\n本次%1金额还低于已%2金额40与本次%2款10之和50，降低后余额将为-47。")
                                            .arg(w.due, w.paid),
                                        "10"),
                               updated(w, "D1", "83", "10", "50")}
                << "83.00/50.00" << second;
        }
    }
    void a_lower_amount_is_asked_for()
    {
        QFETCH(bool, sale);
        QFETCH(QString, road);
        QFETCH(QString, paying);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(QString, payable);
        QFETCH(QStringList, payments);
        // Only the typed route needs the D1 payable beforehand; the other routes create their
        // payable through the sheet.
        QVERIFY(s.start_trade(road == QLatin1String("typed") ? stock() + payable_d1(sale) : stock()));
        TradeDocumentSheet *w = sale ? s.sale() : s.purchase();
        QVERIFY(w);
        QString number = default_document_number(QDate::currentDate());
        if (road == QLatin1String("typed")) {
            number = QStringLiteral("D1");
            // Number D1 and due 3 are typed by hand with nothing paid; the payment, if any, is set
            // below.
            fields(w, number, QStringLiteral("3"), QString());
        } else {
            document(w, QStringLiteral("宏达"), QStringLiteral("10"), QStringLiteral("7"), QStringLiteral("40"));
            // Overtyping the due field before booking makes the payable hold 100 while the lines
            // store only 70.
            if (road == QLatin1String("overtyped"))
                w->em_1->setText(QStringLiteral("100"));
            s.answer({});
            s.click(w->cb_1);
            QCOMPARE(s.boxes.calls.size(), 1);
            if (road == QLatin1String("overtyped")) {
                // 5 @ 2 = 10 more under the same number, so the field shows 70 + 10 = 80, below
                // the payable's 100.
                document(w, QStringLiteral("宏达"), QStringLiteral("5"), QStringLiteral("2"), QString());
                QCOMPARE(w->em_1->text(), QStringLiteral("80"));
            } else {
                LedgerSheet *l = s.ledger(ledger(sale));
                QVERIFY(l);
                // Raises the due of the list's first row to 100 and saves it with cb_3 without a
                // box. The document's field still shows 70, the total of its lines.
                TradeSession::type_into(l->dw_2, 1, QStringLiteral("ysje"), QStringLiteral("100"));
                s.answer({});
                s.click(l->cb_3);
                QCOMPARE(s.box_texts(), QStringList{});
                QCOMPARE(w->em_1->text(), QStringLiteral("70"));
            }
        }
        // Precondition: before the question, the payable holds 83 (typed route) or 100 (the
        // others).
        QCOMPARE(s.rows(QStringLiteral("SELECT ysje FROM %1").arg(ledger(sale))),
                 QStringList{road == QLatin1String("typed") ? QStringLiteral("83.00") : QStringLiteral("100.00")});
        w->em_2->setText(paying);
        s.answer({answer});
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(), boxes);
        // The question offers 是 and 否, with 否 (button 2) as the default, so a plain confirm keeps
        // the higher amount.
        QCOMPARE(s.boxes.calls.first().buttons, MsgButtons::YesNo);
        QCOMPARE(s.boxes.calls.first().default_button, 2);
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc, ysje, ssje FROM %1").arg(ledger(sale))),
                 QStringList{number + QStringLiteral("/宏达/") + payable});
        QStringList stored;
        for (const QString &p : payments)
            stored << number + QLatin1Char('/') + p;
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, ssje FROM %1 ORDER BY id").arg(instalments(sale))), stored);
        // The field shows the amount the payable holds; the next click finds nothing to do.
        const QString due = payable.section(QLatin1Char('/'), 0, 0).chopped(3);
        QCOMPARE(w->em_1->text(), due);
        QCOMPARE(w->em_2->text(), QString());
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.boxes.calls.size(), 1);
        // After booking, the field matches the payable, so the next click shows only the "already
        // holds, no change" message.
        QVERIFY2(s.boxes.calls.first().text.endsWith(due + QStringLiteral("，没有改动")), qPrintable(s.boxes.calls.first().text));
    }

    // 是 to the lower amount, and then the payment refused: the payable keeps its amount.
    void a_lowering_stands_or_falls_with_the_payment_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::newRow("应付") << false;
        QTest::newRow("应收") << true;
    }
    void a_lowering_stands_or_falls_with_the_payment()
    {
        QFETCH(bool, sale);
        QVERIFY(s.start_trade(payable_d1(sale)));
        // A trigger on the session's connection makes every insert into the instalment table fail,
        // so booking the payment fails.
        QVERIFY(sqlca.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON %1 "
                                          "BEGIN SELECT RAISE(ABORT, '拒绝'); END").arg(instalments(sale))));
        TradeDocumentSheet *w = sale ? s.sale() : s.purchase();
        QVERIFY(w);
        fields(w, QStringLiteral("D1"), QStringLiteral("60"), QStringLiteral("10"));
        // 是 agrees to lower the due from 83 to 60 before the payment insert is refused.
        s.answer({1});
        s.click(w->cb_1);
        // Two boxes: the question, then an error titled 错误.
        QCOMPARE(s.boxes.calls.size(), 2);
        QCOMPARE(s.boxes.calls.last().title, QStringLiteral("错误"));
        // The lowering is undone along with the refused payment: the payable keeps 83 due and 40
        // paid, with only the old instalment.
        QCOMPARE(s.rows(QStringLiteral("SELECT ysje, ssje FROM %1").arg(ledger(sale))), QStringList{"83.00/40.00"});
        QCOMPARE(s.rows(QStringLiteral("SELECT ssje FROM %1").arg(instalments(sale))), QStringList{"40.00"});
        // Both fields keep what was typed, so the user can try again.
        QCOMPARE(w->em_1->text(), QStringLiteral("60"));
        QCOMPARE(w->em_2->text(), QStringLiteral("10"));
    }

    // The user's answer holds for the amount he was shown: once another copy of the program
    // has changed the payable, he is asked again, and a raise needs no answer.
    void an_answer_holds_for_the_amount_shown_data()
    {
        // Which answer the request carries: not yet asked, 是 or 否.
        QTest::addColumn<int>("lowering");   // LedgerRequest::Lowering
        QTest::addColumn<QString>("stored");
        // The value that generate_ledger is expected to return.
        QTest::addColumn<int>("outcome");    // LedgerOutcome
        QTest::addColumn<QString>("after");
        const int ask = int(LedgerRequest::Lowering::Ask), lower = int(LedgerRequest::Lowering::Lower),
                  keep = int(LedgerRequest::Lowering::Keep);
        const int lower_due = int(LedgerOutcome::LowerDue);
        // Asked to go from 100 to 80 with no answer yet: LowerDue, and nothing is written.
        QTest::newRow("not asked yet") << ask << "100" << lower_due << "100.00";
        QTest::newRow("是 on 100") << lower << "100" << int(LedgerOutcome::Updated) << "80.00";
        QTest::newRow("否 on 100") << keep << "100" << int(LedgerOutcome::Unchanged) << "100.00";
        // The answer was given on 100, but the payable now holds 130, so the question is due again
        // whatever the answer was.
        QTest::newRow("是 on 100, now 130") << lower << "130" << lower_due << "130.00";
        QTest::newRow("否 on 100, now 130") << keep << "130" << lower_due << "130.00";
        // A stored 60 is below the 80 asked for, so the raise to 80 is written whichever answer
        // was given.
        QTest::newRow("是 on 100, now 60") << lower << "60" << int(LedgerOutcome::Updated) << "80.00";
        QTest::newRow("否 on 100, now 60") << keep << "60" << int(LedgerOutcome::Updated) << "80.00";
        // A stored 80.001 is treated as equal to the 80 asked for, so nothing is asked and nothing
        // is written.
        QTest::newRow("not asked, 80.001 on 80") << ask << "80.001" << int(LedgerOutcome::Unchanged) << "80.001";
    }
    void an_answer_holds_for_the_amount_shown()
    {
        QFETCH(int, lowering);
        QFETCH(QString, stored);
        QFETCH(int, outcome);
        QFETCH(QString, after);
        // The stored due is varied per row and the paid amount starts at 0.
        QVERIFY(s.start_trade({QStringLiteral("INSERT INTO rkyf VALUES ('D1', '宏达', %1, 0, '2026-12-01')").arg(stored)}));
        LedgerRequest r;
        r.number = QStringLiteral("D1");
        r.name = QStringLiteral("宏达");
        r.due = 80;
        r.today = QDate::currentDate();
        r.lowering = LedgerRequest::Lowering(lowering);
        // The amount the user was shown when he answered; the stored value is compared with it.
        r.lowering_from = 100;
        LedgerRow row;
        {
            // generate_ledger runs inside a unit of work on the session's connection, and finish()
            // must succeed whatever the outcome.
            UnitOfWork work(sqlca);
            QCOMPARE(int(generate_ledger(sqlca, purchase_kind(), r, &row)), outcome);
            QVERIFY(work.finish());
        }
        // The row reports the 80 asked for in every case, even when a different amount is kept.
        QCOMPARE(row.requested_due, 80.0);
        QCOMPARE(s.rows(QStringLiteral("SELECT ysje FROM rkyf")), QStringList{after});
    }

    // A payment typed with no amount due is booked under the number's payable; without a
    // payable it is refused, and nothing is written.
    void a_payment_without_an_amount_due_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("payable");
        QTest::addColumn<QStringList>("payments");
        const QString paid = QStringLiteral("提示|单号D1的应付台帐已更新：应付金额83，本次付款10，实付金额共50。"
                                            "\r\n点击菜单【物料管理\\应付】可进一步办理应付业务");
        const QString received = QStringLiteral("提示|单号D1的应收台帐已更新：应收金额83，本次收款10，实收金额共50。"
                                                "\r\n点击菜单【物料管理\\应收】可进一步办理应收业务");
        const QStringList booked{"D1/40.00", "D1/10.00"};
        // An empty due with a payment of 10 books the payment under D1, whose due stays 83 and
        // whose paid sum becomes 40 + 10 = 50.
        QTest::newRow("应付, empty") << false << "D1" << "" << paid << QStringList{"D1/83.00/50.00"} << booked;
        QTest::newRow("应付, 0") << false << "D1" << "0" << paid << QStringList{"D1/83.00/50.00"} << booked;
        // D2 has no payable, so the payment is refused with the zero-amount message and D1 is left
        // as it was.
        QTest::newRow("应付, no payable") << false << "D2" << "" << QStringLiteral("提示|应付金额为0，没有生成应付台帐")
                                          << QStringList{"D1/83.00/40.00"} << QStringList{"D1/40.00"};
        QTest::newRow("应收, empty") << true << "D1" << "" << received << QStringList{"D1/83.00/50.00"} << booked;
        // "0.00" counts as no amount due, the same as an empty field.
        QTest::newRow("应收, 0.00") << true << "D1" << "0.00" << received << QStringList{"D1/83.00/50.00"} << booked;
        QTest::newRow("应收, no receivable") << true << "D2" << "0" << QStringLiteral("提示|应收金额为0，没有生成应收台帐")
                                             << QStringList{"D1/83.00/40.00"} << QStringList{"D1/40.00"};
    }
    void a_payment_without_an_amount_due()
    {
        QFETCH(bool, sale);
        QFETCH(QString, number);
        QFETCH(QString, due);
        QFETCH(QString, box);
        QFETCH(QStringList, payable);
        QFETCH(QStringList, payments);
        QVERIFY(s.start_trade(payable_d1(sale)));
        TradeDocumentSheet *w = sale ? s.sale() : s.purchase();
        QVERIFY(w);
        fields(w, number, due, QStringLiteral("10"));
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(), QStringList{box});
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, ysje, ssje FROM %1").arg(ledger(sale))), payable);
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, ssje FROM %1 ORDER BY id").arg(instalments(sale))), payments);
    }

    // Two copies of the program open with the day's number: copy A here (the sheet on the
    // session's connection), copy B on a connection of its own to the same file, running the
    // same rules. a: A moves 10 @ 7 and shows its total; A: A generates, 20 paid. b: B stores
    // 20 @ 3 and reads its total; B: B generates, 60 paid. In every order one payable holds
    // the whole 130 and both payments.
    // A's message names the amount it wrote, also where that is not the total its sheet showed.
    void two_connections_on_one_number_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("said");
        const QString n = default_document_number(QDate::currentDate());
        const QString menu = QStringLiteral("点击菜单【物料管理\\应付】可进一步办理应付业务");
        const QString booked = QStringLiteral("提示|单号%1的应付台帐已更新：应付金额130，本次付款20，实付金额共80。\r\n").arg(n) + menu;
        QTest::newRow("A before b") << "aAbB" << QStringLiteral("提示|成功生成应付台帐，") + menu;
        QTest::newRow("both moved, A first")
            << "abAB" << QStringLiteral("提示|成功生成应付台帐（应付金额130，含本单号其他已入库的明细），") + menu;
        QTest::newRow("both moved, B first") << "abBA" << booked;
        QTest::newRow("B before a") << "bBaA" << booked;
    }
    void two_connections_on_one_number()
    {
        QFETCH(QString, steps);
        QFETCH(QString, said);
        QVERIFY(s.start_trade(stock()));
        TradeDocumentSheet *w = s.purchase();
        QVERIFY(w);
        const QString n = default_document_number(QDate::currentDate());
        // Copy B: a second connection to the session's file, running the same rules.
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
                QCOMPARE(s.box_texts(), QStringList{said});
                // The payable takes B's lines once they are stored, and the field shows it.
                QCOMPARE(w->em_1->text(), b_stored ? QStringLiteral("130") : QStringLiteral("70"));
            } else if (step == QLatin1Char('b')) {
                UnitOfWork work(b);
                // Step b: copy B stores a 20 @ 3 = 60 line under the same number and reads the
                // number's total in the same unit of work.
                QVERIFY(b.exec(QStringLiteral("INSERT INTO bp_cgrk (ykdh, gysmc, seq_id, store_id, dev_count, dev_dj) "
                                              "VALUES (?, '宏达', 2, '01', 20, 3)"),
                               {n}));
                // b_total is 60 if A has not moved yet, or 130 if it has. In "bBaA", B therefore
                // creates a payable of 60 that A later raises to 130.
                QVERIFY(document_total(b, purchase_kind(), n, &b_total));
                QVERIFY(work.finish());
                b_stored = true;
            } else {
                LedgerRequest r;
                r.number = n;
                r.name = QStringLiteral("宏达");
                // due_is_total marks the due as the number's whole total rather than this
                // document's share.
                r.due = b_total;
                r.due_is_total = true;
                r.paid = 60;
                r.today = QDate::currentDate();
                LedgerRow row;
                UnitOfWork work(b);
                const LedgerOutcome got = generate_ledger(b, purchase_kind(), r, &row);
                // B creates the payable when it comes first and otherwise updates A's.
                QVERIFY(got == LedgerOutcome::Created || got == LedgerOutcome::Updated);
                QVERIFY(work.finish());
            }
        }
        // B is closed before the checks, so the rows are read only through the session's
        // connection.
        b.disconnect();
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc, ysje, ssje FROM rkyf")),
                 QStringList{n + QStringLiteral("/宏达/130.00/80.00")});
        QCOMPARE(s.rows(QStringLiteral("SELECT ssje FROM rkss ORDER BY ssje")), (QStringList{"20.00", "60.00"}));
        // Both payments sit under the one number: no second payable and no lost instalment.
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM rkss WHERE ykdh = '%1'").arg(n)), QStringList{"2"});
    }

    // The number and the name take no more than their columns hold as they are typed, and
    // what is shown is what the lines store.
    void texts_fit_their_columns_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("party");
        // One character over the number's 20.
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
        // The proposed number is cleared first, so the field holds only what is entered here.
        w->sle_3->selectAll();
        QTest::keyClick(w->sle_3, Qt::Key_Delete);
        // Text longer than 100 characters is inserted in one go, as a paste, instead of one key at
        // a time.
        if (number.size() > 100)
            w->sle_3->insert(number);   // pasted
        else
            TradeSession::type_text(w->sle_3, number);
        QVERIFY(w->ddlb_2->lineEdit());
        TradeSession::type_text(w->ddlb_2->lineEdit(), party);
        // The fields stop at 20 characters for the number and 50 for the name, whether the text
        // was typed or pasted.
        QCOMPARE(w->sle_3->text(), number.left(20));
        QCOMPARE(w->ddlb_2->currentText(), party.left(50));

        s.add_line(w, QStringLiteral("钢筋"), QStringLiteral("一号库"), QStringLiteral("2"), QStringLiteral("5"));
        s.answer({});
        s.click(w->cb_10);
        // The single box confirms the move: 入库完成 for a purchase, 销售完成 for a sale.
        QCOMPARE(s.box_texts(), QStringList{sale ? QStringLiteral("提示|销售完成") : QStringLiteral("提示|入库完成")});
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc FROM %1").arg(sale ? "bp_xsck" : "bp_cgrk")),
                 QStringList{number.left(20) + QLatin1Char('/') + party.left(50)});
        s.answer({});
        s.click(w->cb_1);
        // The payable carries the same cut texts, with 2 @ 5 = 10 due.
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc, ysje FROM %1").arg(ledger(sale))),
                 QStringList{number.left(20) + QLatin1Char('/') + party.left(50) + QStringLiteral("/10.00")});
    }
};

TUVO_TEST(TestTradeNumbers);
#include "tst_trade_numbers.moc"
