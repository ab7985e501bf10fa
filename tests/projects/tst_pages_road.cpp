/*
 * Follows one receipt from a generated receivable to the journal through the window's buttons. The
 * receipt is typed, saved (which updates the receivable's received amount) and posted (which marks
 * it as posted). The journal page is then checked twice, the second time after restart, so what it
 * shows must come from the database.
 */
#include "pages_fixture.h"
#include "test_registry.h"

#include <QDate>

// From a contract's receivable to the journal: a receipt is booked, saved and posted, and
// the journal page shows it, also after the program started again.
class TestPagesRoad : public QObject {
    Q_OBJECT

    PagesSession s;

private slots:
    void cleanup() { s.end(); }

    void receipt_to_journal()
    {
        QVERIFY(s.start_with_contract());
        s.select_contract();
        w_gcgl *w = s.w;
        s.answer({});
        // The contract starts with no receivable; this click creates the one row dw_1 shows.
        s.click(w->cb_23);   // 生成应收
        s.show_page(w->tabpage_4);
        QCOMPARE(w->dw_1->row_count(), 1);

        GcglSession::click_cell(w->dw_1, 1, QStringLiteral("sm"));
        s.click(w->cb_29);   // 增加收款
        GcglSession::type_into(w->dw_10, 1, QStringLiteral("sssm"), QStringLiteral("首期进度款"));
        GcglSession::type_into(w->dw_10, 1, QStringLiteral("je"), QStringLiteral("5000"));
        s.answer({});
        s.click(w->cb_31);   // 保存收款
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        // Saving the receipt puts its 5000 into the receivable's received amount.
        QCOMPARE(w->dw_1->get_item_string(1, QStringLiteral("ssje")), QStringLiteral("5000"));

        s.answer({});
        s.click(w->cb_27);   // 生成流水
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|已生成流水")});
        QCOMPARE(w->dw_10->get_item_string(1, QStringLiteral("sfscls")), QStringLiteral("是"));

        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // Cells as displayed: the amount 5000 is formatted as 5,000.00 and the empty spending
        // column as 0.00.
        const QString shown = QStringLiteral("土建施工协议/%1/现金/应收收款/5,000.00/0.00").arg(today);
        // Pass 0 checks the running window, then restarts and selects the contract again; pass 1
        // repeats the same checks.
        for (int pass = 0; pass < 2; ++pass) {
            s.show_page(s.w->tabpage_5);
            u_datawindow *dw_6 = s.w->dw_6;
            QCOMPARE(dw_6->row_count(), 1);
            QStringList cells;
            for (const char *c : {"xyxx_xymc", "rq", "lsz_lx", "zy", "sr", "zc"})
                cells << dw_6->store()->display_text(1, QString::fromLatin1(c));
            QCOMPARE(cells.join(QLatin1Char('/')), shown);
            // Row 0 holds the totals line; the balance is 5000 income minus 0 spending.
            QCOMPARE(dw_6->store()->display_text(0, QStringLiteral("compute_1")),
                     QStringLiteral("       余额： 5,000.00"));
            if (pass == 0) {
                QVERIFY(s.restart());
                s.select_contract();
            }
        }
    }
};

TUVO_TEST(TestPagesRoad);
#include "tst_pages_road.moc"
