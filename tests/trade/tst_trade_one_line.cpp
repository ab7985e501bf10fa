#include "test_registry.h"
#include "trade_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

// Document numbers and names go into text columns one line each: tabs and other control
// characters pasted into the sheets' fields or the lists' cells are dropped, a line break
// between two pieces of text becomes one blank, before anything is stored; a text as the file
// holds it is shown and keeps its line breaks when the user types into it.
class TestTradeOneLine : public QObject {
    Q_OBJECT

    TradeSession s;

    static void paste(QLineEdit *into, const QString &text)
    {
        into->setFocus();
        into->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(into, Qt::Key_V, Qt::ControlModifier);
    }

private slots:
    void cleanup() { s.end(); }

    // The number and the name pasted with line ends and tabs: the lines, the stock log's
    // document and the payable carry them as one line; a blank inside a name stays.
    void document_fields_data()
    {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");   // number/name
        QTest::newRow("purchase, pasted") << false << "2026120101\t\r\n" << "宏达\n建材\r\n" << "2026120101/宏达 建材";
        QTest::newRow("sale, pasted") << true << "\t2026120102" << "城西\u2028小学" << "2026120102/城西 小学";
        QTest::newRow("purchase, clean") << false << "2026120103" << "宏达 建材" << "2026120103/宏达 建材";
    }
    void document_fields()
    {
        QFETCH(bool, sale);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QVERIFY(s.start_trade({QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) "
                                              "VALUES (2, '01', 100, 3)")}));
        TradeDocumentSheet *w = sale ? s.sale() : s.purchase();
        QVERIFY(w);
        paste(w->sle_3, number);
        paste(w->ddlb_2->lineEdit(), name);
        QCOMPARE(w->sle_3->text() + QLatin1Char('/') + w->ddlb_2->currentText(), stored);
        s.add_line(w, QStringLiteral("钢筋"), QStringLiteral("一号库"), QStringLiteral("2"), QStringLiteral("5"));
        s.answer({});
        s.click(w->cb_10);
        QCOMPARE(s.box_texts().size(), 1);
        QVERIFY(w->moved());
        s.answer({});
        s.click(w->cb_1);
        QCOMPARE(s.box_texts().size(), 1);
        const QString lines = sale ? QStringLiteral("bp_xsck") : QStringLiteral("bp_cgrk");
        const QString ledger = sale ? QStringLiteral("xsys") : QStringLiteral("rkyf");
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc FROM %1").arg(lines)), QStringList{stored});
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc FROM %1").arg(ledger)), QStringList{stored});
    }

    // A payable typed into the left list of 应付 (应收): its number and name cells take one
    // line, however it came in.
    void ledger_cells_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("应付") << "rkyf";
        QTest::newRow("应收") << "xsys";
    }
    void ledger_cells()
    {
        QFETCH(QString, table);
        QVERIFY(s.start_trade());
        LedgerSheet *w = s.ledger(table);
        QVERIFY(w);
        s.click(w->cb_1);
        QCOMPARE(w->dw_2->row_count(), 1);
        TradeSession::paste_into(w->dw_2, 1, QStringLiteral("ykdh"), QStringLiteral("X\r\n9"));
        TradeSession::paste_into(w->dw_2, 1, QStringLiteral("gysmc"), QStringLiteral("甲\t乙\n"));
        TradeSession::type_into(w->dw_2, 1, QStringLiteral("ysje"), QStringLiteral("100"));
        s.answer({});
        s.click(w->cb_3);
        QCOMPARE(s.box_texts(), QStringList());
        QCOMPARE(s.rows(QStringLiteral("SELECT ykdh, gysmc, quote(ysje) FROM %1").arg(table)),
                 QStringList{QStringLiteral("X 9/甲乙/100.0")});
    }

    // A name stored with a line break (written by another program) is shown as stored;
    // passing through its cell changes nothing, and a letter typed after it leaves the line
    // break where it was.
    void stored_text_left_until_edited()
    {
        QVERIFY(s.start_trade({QStringLiteral("INSERT INTO rkyf VALUES ('X1', '甲' || char(10) || '乙', 1000, NULL, '2026-12-01')")}));
        LedgerSheet *w = s.ledger(QStringLiteral("rkyf"));
        QVERIFY(w);
        TradeSession::click_cell(w->dw_2, 1, QStringLiteral("gysmc"));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("甲\n乙"));
        QCOMPARE(w->dw_2->accept_text(), 1);
        QCOMPARE(w->dw_2->modified_count(), 0);
        editor->end(false);
        TradeSession::type_text(editor, QStringLiteral("丙"));
        QCOMPARE(w->dw_2->accept_text(), 1);
        s.answer({});
        s.click(w->cb_3);
        QCOMPARE(s.box_texts(), QStringList());
        QCOMPARE(s.rows(QStringLiteral("SELECT gysmc FROM rkyf")), QStringList{QStringLiteral("甲\n乙丙")});
    }
};

TUVO_TEST(TestTradeOneLine);
#include "tst_trade_one_line.moc"
