/*
 * Walks one user session from the menu through the trade sheets: a purchase is stocked twice under
 * one document number, journalled, made a payable with a first payment, then part of the stock is
 * sold, journalled and made a receivable. Each step queues the replies for the boxes the next
 * click raises with s.answer(), clicks a sheet button, then reads back the box texts and the rows
 * the database holds through the same TradeSession. The steps build on one another's rows, so
 * their order matters: the sale's cost price and the checks after the restart rest on everything
 * written before them.
 */
#include "test_registry.h"
#include "trade_fixture.h"

// A purchase and a sale from the menu to the company journal, as a user goes.
class TestTradeRoad : public QObject {
    Q_OBJECT

    TradeSession s;

private slots:
    // Each test slot begins with start_trade(), and s.end() closes that session again after the
    // slot.
    void cleanup() { s.end(); }

    void purchase_then_sale()
    {
        QVERIFY(s.start_trade());
        TradeDocumentSheet *w = s.purchase();
        QVERIFY(w);
        // The first number of the day is the date as eight digits followed by 01, ten characters
        // in all.
        const QString number = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("01");
        QCOMPARE(w->sle_3->text(), number);
        QCOMPARE(w->cb_10->text(), QStringLiteral("入库"));
        QCOMPARE(w->dw_1->row_count(), 0);

        // 10 @ 5 into a warehouse that holds none of it.
        w->ddlb_2->setEditText(QStringLiteral("宏达建材"));
        // add_line fills one line of the sheet's list: item, warehouse, quantity and unit price.
        s.add_line(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("10"), QStringLiteral("5"));
        // An empty answer list: the click is expected to raise only notices, which box_texts()
        // returns with the box's caption before the bar.
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|入库完成")});
        // The document total is quantity times price: 10 × 5 = 50.
        QCOMPARE(w->em_1->text(), QStringLiteral("50"));
        QCOMPARE(w->cb_10->text(), QStringLiteral("继续入库"));
        // The warehouse held none of the item, so the stock row takes the line's quantity and
        // price as they came.
        QCOMPARE(s.rows(QStringLiteral("SELECT seq_id, store_id, dev_count, dev_dj, dev_state FROM bp_dev_store")),
                 QStringList{QStringLiteral("1/01/10/5.00/良好")});
        QCOMPARE(s.rows(QStringLiteral("SELECT seq_id, store_id, store_place, dev_state, dev_count, opration_type, "
                                       "opration_time, opration_name, dev_dj FROM bp_dev_opration_log")),
                 QStringList{QStringLiteral("1/01/aa/良好/10/出库采购入库/%1/张工/5.00").arg(TradeSession::today())});
        // sfscls stays '-' until the journal is written for this document.
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc, dev_count, sfscls FROM bp_cgrk")),
                 QStringList{number + QStringLiteral("/宏达建材/10/-")});

        // The moved line goes into the company journal on its day.
        s.answer({});
        // cb_28 writes the journal row for the document's moved lines.
        s.click(w->cb_28);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|已生成流水")});
        // A purchase is booked as money going out: zc 50.00, sr 0.00.
        QCOMPARE(s.rows(QStringLiteral("SELECT zy, rq, sr, zc, bz FROM qylsz")),
                 QStringList{QStringLiteral("采购入库 支出/%1/0.00/50.00/-").arg(TradeSession::today())});
        // The flag turns to 是 both in the sheet's line and in its saved row.
        QCOMPARE(w->dw_1->get_item_string(1, QStringLiteral("sfscls")), QStringLiteral("是"));
        QCOMPARE(s.rows(QStringLiteral("SELECT sfscls FROM bp_cgrk")), QStringList{QStringLiteral("是")});
        // Again: asked first, No writes nothing.
        s.answer({2});
        // Answer 2 declines the repeat question, so the journal keeps its one row.
        s.click(w->cb_28);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|已生成流水了，您确认还要生成吗？")});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM qylsz")), QStringList{QStringLiteral("1")});

        // The next document under the same number: 10 @ 7 averages to 6.
        s.answer({1});
        // Answer 1 accepts going on: the lines are cleared and the button caption reset, while the
        // document number is kept.
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|继续办理下一笔入库业务吗？")});
        QCOMPARE(w->dw_1->row_count(), 0);
        QCOMPARE(w->cb_10->text(), QStringLiteral("入库"));
        s.add_line(w, QStringLiteral("水泥"), QStringLiteral("一号库"), QStringLiteral("10"), QStringLiteral("7"));
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|入库完成")});
        // Weighted average price: (10 × 5 + 10 × 7) / 20 = 120 / 20 = 6, and the total covers both
        // documents: 50 + 70 = 120.
        QCOMPARE(w->em_1->text(), QStringLiteral("120"));
        QCOMPARE(s.rows(QStringLiteral("SELECT dev_count, dev_dj FROM bp_dev_store")),
                 QStringList{QStringLiteral("20/6.00")});

        // The payable, with a first payment.
        w->em_1->setText(QStringLiteral("150"));
        // The due amount is typed over with 150, so the payable takes the typed figure rather than
        // the computed 120.
        w->em_2->setText(QStringLiteral("50"));
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(),
                 QStringList{QStringLiteral("提示|成功生成应付台帐，点击菜单【物料管理\\应付】可进一步办理应付业务")});
        // The payment is booked: a second click books it no more and changes nothing.
        QCOMPARE(w->em_2->text(), QString());
        // Once booked, em_2 is empty, so this click carries no payment; with the due unchanged the
        // sheet reports no change and rkss keeps one row.
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|单号%1的应付台帐已是应付金额150，没有改动").arg(number)});
        // Both expected row lists are kept to be checked again after the restart.
        const QStringList payable{QStringLiteral("%1/宏达建材/150.00/50.00/%2").arg(number, TradeSession::today())};
        const QStringList payment{QStringLiteral("%1/50.00/%2").arg(number, TradeSession::today())};
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc, ysje, ssje, sj FROM rkyf")), payable);
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, ssje, sj FROM rkss")), payment);

        // A sale of 5 @ 9: the cost price comes from the stock, which keeps its price.
        TradeDocumentSheet *x = s.sale();
        QVERIFY(x);
        // The sale's customer box already lists the purchase's counterpart name as its first
        // entry.
        QCOMPARE(x->ddlb_2->findText(QStringLiteral("宏达建材")), 0);
        x->ddlb_2->setEditText(QStringLiteral("城东工地"));
        s.click(x->cb_20);
        TradeSession::pick_cell(x->dw_1, 1, QStringLiteral("seq_id"), QStringLiteral("水泥"));
        // The cost price stays 0 while only the item is chosen; once the warehouse is chosen too
        // it is that stock's average price, 6.
        QCOMPARE(x->dw_1->get_item(1, QStringLiteral("dev_dj")).toDouble(), 0.0);
        TradeSession::pick_cell(x->dw_1, 1, QStringLiteral("store_id"), QStringLiteral("一号库"));
        QCOMPARE(x->dw_1->get_item(1, QStringLiteral("dev_dj")).toDouble(), 6.0);
        TradeSession::type_into(x->dw_1, 1, QStringLiteral("dev_count"), QStringLiteral("5"));
        TradeSession::type_into(x->dw_1, 1, QStringLiteral("dev_xsj"), QStringLiteral("9"));
        s.answer({});
        s.click(x->cb_10);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|销售完成")});
        // The sale's total uses the selling price: 5 × 9 = 45, while the saved line keeps the cost
        // price 6.00 in dev_dj.
        QCOMPARE(x->em_1->text(), QStringLiteral("45"));
        QCOMPARE(x->cb_10->text(), QStringLiteral("继续销售"));
        // Selling leaves 20 − 5 = 15 in stock at an unchanged average price.
        QCOMPARE(s.rows(QStringLiteral("SELECT dev_count, dev_dj FROM bp_dev_store")),
                 QStringList{QStringLiteral("15/6.00")});
        // The sale's log row records the selling price, 9.00, not the cost price.
        QCOMPARE(s.rows(QStringLiteral("SELECT opration_type, dev_count, dev_dj FROM bp_dev_opration_log "
                                       "WHERE opration_type = '销售出库'")),
                 QStringList{QStringLiteral("销售出库/5/9.00")});
        // Its journal row, then its flag edited nowhere else: the saved line keeps "是".
        s.answer({});
        s.click(x->cb_28);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|已生成流水")});
        // A sale is booked as money coming in: sr 45.00, zc 0.00.
        QCOMPARE(s.rows(QStringLiteral("SELECT zy, rq, sr, zc FROM qylsz WHERE zy = '销售出库 收入'")),
                 QStringList{QStringLiteral("销售出库 收入/%1/45.00/0.00").arg(TradeSession::today())});
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc, dev_count, dev_dj, dev_xsj, sfscls FROM bp_xsck")),
                 QStringList{number + QStringLiteral("/城东工地/5/6.00/9.00/是")});

        // The receivable and its first receipt.
        x->em_2->setText(QStringLiteral("20"));
        // em_1 still holds the sale total 45, which becomes the receivable, with 20 as its first
        // receipt.
        s.answer({});
        s.click(x->cb_1);
        QCOMPARE(s.box_texts(),
                 QStringList{QStringLiteral("提示|成功生成应收台帐。\r\n点击菜单【物料管理\\应收】可进一步办理应收业务")});

        // Everything is there after a restart.
        QVERIFY(s.restart());
        // After the restart the same queries must return what was written before it, not what the
        // sheets held.
        QCOMPARE(s.rows(QStringLiteral("SELECT dev_count, dev_dj FROM bp_dev_store")),
                 QStringList{QStringLiteral("15/6.00")});
        // Three log rows: the two purchase documents and the sale.
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM bp_dev_opration_log")), QStringList{QStringLiteral("3")});
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc, ysje, ssje, sj FROM rkyf")), payable);
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, ssje, sj FROM rkss")), payment);
        // The receivable holds the sale total 45 and the receipt of 20.
        QCOMPARE(s.rows(QStringLiteral("SELECT ysje, ssje FROM xsys")), QStringList{QStringLiteral("45.00/20.00")});
        QCOMPARE(s.rows(QStringLiteral("SELECT ssje FROM xsss")), QStringList{QStringLiteral("20.00")});
        // Journal rows in the order written: the purchase's outgoing 50, then the sale's income
        // 45.
        QCOMPARE(s.rows(QStringLiteral("SELECT zc, sr FROM qylsz ORDER BY id")),
                 (QStringList{QStringLiteral("50.00/0.00"), QStringLiteral("0.00/45.00")}));
        // Two purchase lines under one number: 10 × 5 + 10 × 7 = 120.
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*), sum(dev_count * dev_dj) FROM bp_cgrk")),
                 QStringList{QStringLiteral("2/120.00")});
    }
};

TUVO_TEST(TestTradeRoad);
#include "tst_trade_road.moc"
