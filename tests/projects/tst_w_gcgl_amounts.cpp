#include "gcgl_fixture.h"
#include "test_registry.h"

// The contract's amount and a budget item's amount at the bound of their column, and the
// contract's number and name as one line each, typed or pasted into the project window.
class TestGcglAmounts : public QObject {
    Q_OBJECT

    GcglSession s;

    static QStringList seed()
    {
        return {QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('P1', '滨江花园')"),
                QStringLiteral("INSERT INTO xyxx (xmbh, xybh, xymc, je, jed) VALUES ('P1', 'C1', '土建', 100, '预算')"),
                QStringLiteral("INSERT INTO ysxx (xmbh, yskm, ysje) VALUES ('P1', '人工费', 300)")};
    }

private slots:
    void init()
    {
        QVERIFY(s.start(seed()));
        QVERIFY(s.open_from_menu());
        GcglSession::click_cell(s.w->dw_2, 1, QStringLiteral("xmmc"));
        QCOMPARE(s.w->dw_7->row_count(), 1);
        QCOMPARE(s.w->dw_3->row_count(), 1);
    }
    void cleanup() { s.end(); }

    // What rounds to a cent below the bound is stored to that cent; what rounds onto the
    // bound is refused as it is typed, never stands in the row, and 保存 writes nothing.
    void amount_at_the_bound_data()
    {
        QTest::addColumn<bool>("contract");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");   // empty: refused
        for (const bool contract : {true, false}) {
            const char *list = contract ? "contract" : "budget";
            QTest::addRow("%s .994", list) << contract << "999999999999.994" << "999999999999.99";
            QTest::addRow("%s .995", list) << contract << "999999999999.995" << "";
            QTest::addRow("%s -.994", list) << contract << "-999999999999.994" << "-999999999999.99";
            QTest::addRow("%s -.995", list) << contract << "-999999999999.995" << "";
            QTest::addRow("%s 1e308", list) << contract << "1e308" << "";
            QTest::addRow("%s separators", list) << contract << "1,250,000.5" << "1250000.5";
            QTest::addRow("%s full-width", list) << contract << "１２３．４５" << "123.45";
        }
    }
    void amount_at_the_bound()
    {
        QFETCH(bool, contract);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        w_gcgl *w = s.w;
        u_datawindow *list = contract ? w->dw_7 : w->dw_3;
        const QString column = contract ? QStringLiteral("je") : QStringLiteral("ysje");
        const QString read = contract ? QStringLiteral("SELECT quote(je) FROM xyxx") : QStringLiteral("SELECT quote(ysje) FROM ysxx");
        uo_button_xp *save = contract ? w->cb_22 : w->cb_6;
        const QString before = contract ? QStringLiteral("100.0") : QStringLiteral("300.0");
        s.answer({});
        GcglSession::type_into(list, 1, column, typed);
        if (stored.isEmpty()) {
            const QString refusal = QStringLiteral("提示|金额超出范围：绝对值须小于 1,000,000,000,000。");
            QCOMPARE(s.box_texts(), QStringList{refusal});
            QCOMPARE(list->get_item(1, column).toDouble(), contract ? 100.0 : 300.0);
            QCOMPARE(list->modified_count(), 0);
            s.answer({});
            s.click(save);
            QCOMPARE(s.box_texts(), QStringList{refusal});
            QCOMPARE(s.rows(read), QStringList{before});
            return;
        }
        QCOMPARE(s.box_texts(), QStringList());
        s.click(save);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(read), QStringList{stored});
    }

    // A new contract's number and name take one line: tabs pasted with them are dropped, a
    // line break between two pieces of text is one blank, one at the end nothing.
    void contract_texts_one_line()
    {
        w_gcgl *w = s.w;
        s.click(w->cb_20);
        QCOMPARE(w->dw_7->row_count(), 2);
        GcglSession::paste_into(w->dw_7, 1, QStringLiteral("xybh"), QStringLiteral("XY\r\n-02\t\n"));
        GcglSession::paste_into(w->dw_7, 1, QStringLiteral("xymc"), QStringLiteral("土建\n施工协议"));
        QCOMPARE(w->dw_7->get_item_string(1, QStringLiteral("xybh")), QStringLiteral("XY -02"));
        s.answer({});
        s.click(w->cb_22);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(QStringLiteral("SELECT xybh, xymc FROM xyxx WHERE xybh <> 'C1'")),
                 QStringList{QStringLiteral("XY -02/土建 施工协议")});
        // A budget subject pasted with the line end of a copied cell.
        GcglSession::paste_into(w->dw_3, 1, QStringLiteral("yskm"), QStringLiteral("材料费\r\n"));
        s.answer({});
        s.click(w->cb_6);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(QStringLiteral("SELECT yskm FROM ysxx")), QStringList{QStringLiteral("材料费")});
    }

    // Text pasted into an amount is refused quoting only the head of what was pasted, in a
    // box of a readable width; nothing is stored.
    void long_paste_into_an_amount()
    {
        const QString pasted = QStringLiteral("钢筋").repeated(200);
        const QString refusal =
            QStringLiteral("提示|输入的值“%1…”不符合本栏的要求").arg(QStringLiteral("钢筋").repeated(10));
        s.answer({});
        GcglSession::paste_into(s.w->dw_3, 1, QStringLiteral("ysje"), pasted);
        QCOMPARE(s.box_texts(), QStringList{refusal});
        QCOMPARE(s.w->dw_3->get_item(1, QStringLiteral("ysje")).toDouble(), 300.0);
        s.answer({});
        s.click(s.w->cb_6);
        QCOMPARE(s.box_texts(), QStringList{refusal});
        QCOMPARE(s.rows(QStringLiteral("SELECT quote(ysje) FROM ysxx")), QStringList{QStringLiteral("300.0")});
    }
};

TUVO_TEST(TestGcglAmounts);
#include "tst_w_gcgl_amounts.moc"
