/*
 * Drives the five list pages of the project window the way a user does, through a PagesSession.
 * page_of maps a table name to that table's tab page, list and add and save buttons. Each test
 * starts a session, selects the contract, shows the page and clicks. It then checks three things:
 * the message boxes shown, the rows read back from the database with rows(), and the list's own
 * state. The journal rows pass "lsz", which falls through to the last return of page_of.
 */
#include "pages_fixture.h"
#include "test_registry.h"

#include <QDate>

namespace {

// The widgets of one table's page: the page to show, its list, and the buttons that add a row and
// save the list.
struct Page {
    QWidget *page;
    u_datawindow *list;
    uo_button_xp *add, *save;
};

// Only four names are matched; any other name, "lsz" among them, gets the tabpage_5 set.
Page page_of(w_gcgl *w, const QString &table)
{
    if (table == QLatin1String("ystz"))
        return {w->tabpage_4, w->dw_1, w->cb_10, w->cb_12};
    if (table == QLatin1String("yftz"))
        return {w->tabpage_2, w->dw_4, w->cb_14, w->cb_16};
    if (table == QLatin1String("gccb"))
        return {w->tabpage_6, w->dw_8, w->cb_7, w->cb_9};
    if (table == QLatin1String("gcfb"))
        return {w->tabpage_7, w->dw_9, w->cb_26, w->cb_24};
    return {w->tabpage_5, w->dw_6, w->cb_17, w->cb_19};
}

} // namespace

// The five list pages of a contract: adding, saving and the order of their rows.
class TestPagesLists : public QObject {
    Q_OBJECT

    PagesSession s;

private slots:
    // QtTest runs this after each test function and after each data row, so every
    // start_with_contract begins a fresh session.
    void cleanup() { s.end(); }

    // An amount its column cannot hold once rounded is refused as it is typed, the column
    // named; it never stands in the row, nothing is written, and the cell keeps the text to
    // be mended.
    void amount_beyond_its_column_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        // The refusal text gives the limit as an absolute value below 1,000,000,000,000.
        // 999999999999.995 rounded to the cent is 1000000000000.00, which is not below it, so it
        // is refused; -1000000000000 equals the limit and is refused too.
        QTest::newRow("receivables") << "ystz" << "ysje" << "1e308" << "应收金额";
        QTest::newRow("receivables, .995") << "ystz" << "ysje" << "999999999999.995" << "应收金额";
        QTest::newRow("payables") << "yftz" << "yfje" << "-1000000000000" << "应付金额";
        QTest::newRow("payables, -.995") << "yftz" << "yfje" << "-999999999999.995" << "应付金额";
        QTest::newRow("costs") << "gccb" << "je" << "1e13" << "金额";
        QTest::newRow("subcontracts") << "gcfb" << "je" << "1e308" << "金额";
        QTest::newRow("journal") << "lsz" << "zc" << "1e308" << "支出";
    }
    void amount_beyond_its_column()
    {
        QFETCH(QString, table);
        QFETCH(QString, amount);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        // No seed rows, so the table starts empty and a count of 0 after the refused save shows
        // nothing was written.
        QVERIFY(s.start_with_contract({}));
        s.select_contract();
        const Page p = page_of(s.w, table);
        s.show_page(p.page);
        s.click(p.add);
        // The new row is row 1, the one typed into below.
        QCOMPARE(p.list->row_count(), 1);
        // The column's label from the data row goes into the message, so each row checks that the
        // right column is named.
        const QString refusal = QStringLiteral("提示|%1超出范围：绝对值须小于 1,000,000,000,000。").arg(field);
        s.answer({});
        GcglSession::type_into(p.list, 1, amount, typed);
        // The box comes up while typing, before any save.
        QCOMPARE(s.box_texts(), QStringList{refusal});
        // is_null reads the stored value: the refused amount never reached the row's data.
        QVERIFY(p.list->store()->is_null(1, amount));
        s.answer({});
        s.click(p.save);
        // Saving with the text still in the cell gives the same refusal again instead of writing
        // the row.
        QCOMPARE(s.box_texts(), QStringList{refusal});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(table)), QStringList{QStringLiteral("0")});
        QCOMPARE(p.list->row_count(), 1);
        // Mended to what rounds inside the column, it is saved to the cent.
        GcglSession::type_into(p.list, 1, amount, QStringLiteral("999999999999.994"));
        s.click(p.save);
        // 999999999999.994 rounds down to 999999999999.99, inside the limit, and is stored with
        // two decimals.
        QCOMPARE(s.rows(QStringLiteral("SELECT %1 FROM %2").arg(amount, table)), QStringList{QStringLiteral("999999999999.99")});
    }

    // Each row holds a table; the prompt shown when adding without a contract; the text column
    // typed into; one seed row under project 20261201, contract XY-01; and the columns read back
    // with their expected values joined by "/". A "-" marks a NULL there, for example the paid
    // amount of a fresh receivable or payable.
    void add_and_save_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("no_contract");
        QTest::addColumn<QString>("typed_column");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("stored");     // columns read back from the new row
        QTest::addColumn<QString>("expected");   // TODAY stands for today's date
        QTest::newRow("receivables") << "ystz" << "请首先选择需要添加应收的协议" << "sm"
                                     << "INSERT INTO ystz (xmbh, xybh, sm, ysje) VALUES ('20261201', 'XY-01', '首期款', 1000)"
                                     << "xmbh, xybh, sm, ssje" << "20261201/XY-01/新的一行/-";
        QTest::newRow("payables") << "yftz" << "请首先选择需要添加应付的协议" << "sm"
                                  << "INSERT INTO yftz (xmbh, xybh, sm, yfje) VALUES ('20261201', 'XY-01', '钢材款', 300)"
                                  << "xmbh, xybh, sm, sfje" << "20261201/XY-01/新的一行/-";
        QTest::newRow("costs") << "gccb" << "请首先选择需要添加成本的协议" << "sm"
                               << "INSERT INTO gccb (xmbh, xybh, sm, je) VALUES ('20261201', 'XY-01', '运输', 80)"
                               << "xmbh, xybh, sm, fsrq, jsr, sfscls, sfscyf"
                               << "20261201/XY-01/新的一行/TODAY/-/-/-";
        QTest::newRow("subcontracts") << "gcfb" << "请首先选择需要添加分包的协议" << "zxmmc"
                                      << "INSERT INTO gcfb (xmbh, xybh, zxmmc, je) VALUES ('20261201', 'XY-01', '水电', 900)"
                                      << "xmbh, xybh, zxmmc, sfscls, sfscyf" << "20261201/XY-01/新的一行/-/-";
        QTest::newRow("journal") << "lsz" << "请首先选择需要添加流水的协议" << "zy"
                                 << "INSERT INTO lsz (xmbh, xybh, zy, sr, lx) VALUES ('20261201', 'XY-01', '预付款', 500, '现金')"
                                 << "xmbh, xybh, zy, rq, lx" << "20261201/XY-01/新的一行/TODAY/-";
    }
    void add_and_save()
    {
        QFETCH(QString, table);
        QFETCH(QString, no_contract);
        QFETCH(QString, typed_column);
        QFETCH(QString, seed);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // The seed row is the only row of this table under the contract that select_contract
        // picks.
        QVERIFY(s.start_with_contract({seed}));
        const Page p = page_of(s.w, table);
        s.show_page(p.page);

        s.answer({});
        s.click(p.add);
        // Before a contract is selected, adding only shows the prompt and the list stays empty.
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|") + no_contract});
        QCOMPARE(p.list->row_count(), 0);

        // The other project's contract has the same number: its rows are not listed.
        s.select_contract();
        // Only the seed row is listed.
        QCOMPARE(p.list->row_count(), 1);
        s.answer({});
        s.click(p.add);
        // The new row goes in at row 1 and becomes the current row, pushing the seed row down to
        // row 2.
        QCOMPARE(p.list->row_count(), 2);
        QCOMPARE(p.list->get_row(), 1);
        // The project number of the selected contract is filled into the new row.
        QCOMPARE(p.list->get_item_string(1, QStringLiteral("xmbh")), QStringLiteral("20261201"));
        // Journal rows also show the contract's name, taken from xyxx.
        if (table == QLatin1String("lsz"))
            QCOMPARE(p.list->get_item_string(1, QStringLiteral("xyxx_xymc")), QStringLiteral("土建施工协议"));
        GcglSession::type_into(p.list, 1, typed_column, QStringLiteral("新的一行"));

        s.click(p.save);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        // ORDER BY id DESC LIMIT 1 reads the row just written. TODAY becomes the ISO date, because
        // fsrq of a cost and rq of a journal row default to the current date.
        QCOMPARE(s.rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY id DESC LIMIT 1").arg(stored, table)),
                 QStringList{QString(expected).replace(QLatin1String("TODAY"),
                                                       QDate::currentDate().toString(Qt::ISODate))});
        // Read again, newest first.
        QCOMPARE(p.list->row_count(), 2);
        // After the save the list is read again and holds no pending changes.
        QCOMPARE(p.list->modified_count(), 0);
        QCOMPARE(p.list->get_item_string(1, typed_column), QStringLiteral("新的一行"));
        // The higher id is on row 1, so the list is ordered newest first.
        QVERIFY(p.list->get_item(1, QStringLiteral("id")).toLongLong()
                > p.list->get_item(2, QStringLiteral("id")).toLongLong());
        if (table == QLatin1String("lsz"))
            QCOMPARE(p.list->get_item_string(1, QStringLiteral("xyxx_xymc")), QStringLiteral("土建施工协议"));
    }

    // A contract typed and not saved yet: its journal rows are listed all the same.
    void journal_of_an_unsaved_contract()
    {
        // No seed rows: the journal starts empty.
        QVERIFY(s.start_with_contract());
        s.select_contract();
        w_gcgl *w = s.w;
        // The new contract is typed into dw_7 and not saved before the journal page is used.
        s.click(w->cb_20);   // 增加协议
        GcglSession::type_into(w->dw_7, 1, QStringLiteral("xybh"), QStringLiteral("XY-02"));
        GcglSession::click_cell(w->dw_7, 1, QStringLiteral("xymc"));
        s.show_page(w->tabpage_5);
        s.answer({});
        // cb_17 and cb_19 are the journal's add and save buttons, the same ones page_of gives for
        // "lsz".
        s.click(w->cb_17);
        GcglSession::type_into(w->dw_6, 1, QStringLiteral("zy"), QStringLiteral("临时借支"));
        s.click(w->cb_19);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        // The journal row carries the unsaved contract's number XY-02 under the selected project.
        QCOMPARE(s.rows(QStringLiteral("SELECT xmbh, xybh, zy FROM lsz")),
                 QStringList{QStringLiteral("20261201/XY-02/临时借支")});
        // After the save the list is read again and shows the row, although the contract itself
        // was never saved.
        QCOMPARE(w->dw_6->row_count(), 1);
        QCOMPARE(w->dw_6->get_item_string(1, QStringLiteral("zy")), QStringLiteral("临时借支"));
    }

    // A save the database refuses keeps what was typed, to be mended and saved again.
    void failed_save_keeps_the_typed_row()
    {
        QVERIFY(s.start_with_contract());
        s.select_contract();
        // tabpage_6, cb_7, dw_8 and cb_9 are the gccb page, its add button, its list and its save
        // button.
        s.show_page(s.w->tabpage_6);
        s.click(s.w->cb_7);
        GcglSession::type_into(s.w->dw_8, 1, QStringLiteral("sm"), QStringLiteral("脚手架租赁"));
        // A temporary trigger aborts every insert into gccb, so the save fails with the database's
        // message.
        QVERIFY(PagesSession::exec(QStringLiteral(
            "CREATE TEMP TRIGGER refuse BEFORE INSERT ON gccb BEGIN SELECT RAISE(ABORT, '拒绝'); END")));
        s.answer({});
        s.click(s.w->cb_9);
        // The warning ends with the database's own message after a line break.
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("警告|存储失败! ,请检查输入的关键数据是否正确\n拒绝")});
        QCOMPARE(s.w->dw_8->row_count(), 1);
        QCOMPARE(s.w->dw_8->get_item_string(1, QStringLiteral("sm")), QStringLiteral("脚手架租赁"));
        // With the trigger dropped, the same click saves the row still held in the list.
        QVERIFY(PagesSession::exec(QStringLiteral("DROP TRIGGER refuse")));
        s.answer({});
        s.click(s.w->cb_9);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        // Exactly one row: the failed attempt kept nothing.
        QCOMPARE(s.rows(QStringLiteral("SELECT sm FROM gccb")), QStringList{QStringLiteral("脚手架租赁")});
    }
};

TUVO_TEST(TestPagesLists);
#include "tst_pages_lists.moc"
