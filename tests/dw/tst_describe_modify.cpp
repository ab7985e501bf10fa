/*
 * Tests the text interfaces of ListStore: describe, which answers property requests, and modify,
 * which changes the list. They run on d_test_item, bound to a new SQLite file holding three item
 * rows. describe takes one or more requests separated by blanks and answers each on its own line,
 * with "!" for an unknown object or property. modify takes clauses that set properties, create or
 * destroy objects, or replace the SELECT, and returns empty text on success. A refused modify
 * applies none of its clauses, and a changed SELECT is what the next retrieve reads.
 */
#include "dw_fixture.h"
#include "test_registry.h"

#include "dialog_service.h"
#include "dw/list_store.h"

class TestDescribeModify : public QObject {
    Q_OBJECT

    DwDatabase m_db;
    // Made in init and deleted in cleanup, so each test function and each data row starts from the
    // list as defined.
    ListStore *m_store = nullptr;

private slots:
    // Opens a new database file for each test (DwDatabase numbers them), answers every message box
    // with 1 so no dialog waits, and retrieves the three rows.
    void init()
    {
        QVERIFY(m_db.open());
        set_message_box_responder([](const MessageBoxCall &) { return 1; });
        m_store = new ListStore;
        QCOMPARE(m_store->set_dataobject("d_test_item"), 1);
        m_store->set_trans_object(&m_db.sqlca);
        QCOMPARE(m_store->retrieve(), 3);
    }
    // The store is deleted before the responder is cleared, so anything it shows while going still
    // gets an answer.
    void cleanup()
    {
        delete m_store;
        set_message_box_responder(nullptr);
    }

    void describe_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("answer");
        // Each row is named by its request, so a failing case shows what was asked.
        auto row = [](const QString &q, const QString &a) { QTest::newRow(qPrintable(q)) << q << a; };
        // The SELECT comes back with every column qualified by its table.
        row("DataWindow.Table.Select",
            "SELECT item.id, item.code, item.name, item.qty, item.price, item.rq, item.kind FROM item ORDER BY item.id");
        row("datawindow.column.count", "7");
        // Every object name, separated by tabs: the columns, their header texts ending in _t, the
        // computes, and t_1.
        row("DataWindow.Objects",
            "id\tcode\tname\tqty\tprice\trq\tkind\tt_1\tid_t\tcode_t\tname_t\tqty_t\tprice_t\trq_t\tkind_t"
            "\tc_amount\tc_total");
        row("DataWindow.ReadOnly", "no");
        row("DataWindow.Table.UpdateTable", "item");
        row("DataWindow.Nonsense", "!");
        // #n names a column by its place counted from 1: #2 is code and #5 is price; #9 is past
        // the seven columns, so it is unknown.
        row("#2.dbname", "item.code");
        row("#2.coltype", "char(10)");
        row("#5.coltype", "decimal(2)");
        row("#2.Name", "code");
        row("#9.name", "!");
        // Object and property names match in any case, as CODE.Width shows.
        row("code.x", "160");
        row("CODE.Width", "200");
        row("code.band", "detail");
        row("code.type", "column");
        row("code.visible", "1");
        row("id.visible", "0");
        // "?" marks a tag that is not set, against the set tag of name in the next row.
        row("code.tag", "?");
        row("name.tag", "物品名称");
        row("code_t.text", "编码");
        row("code_t.band", "header");
        row("code_t.type", "text");
        // A header text has no coltype, so the request is unknown rather than empty.
        row("code_t.coltype", "!");
        row("c_amount.type", "compute");
        row("c_amount.coltype", "decimal(2)");
        row("c_total.band", "summary");
        row("c_amount.text", "!");
        row("nosuch.x", "!");
        row("code.nosuch", "!");
        row("kind.dddw.datacolumn", "kind_code");
        row("kind.dddw.displaycolumn", "kind_name");
        row("kind.dddw.name", "d_test_kind");
        row("code.dddw.datacolumn", "?");
        row("rq.editmask.mask", "yyyy-mm-dd");
        row("code.values", "");
        row("price.format", "###,###,##0.00");
        // Several requests in one string are answered line by line; "!" stands only in the place
        // of the one that fails.
        row("code.x code.width nosuch.x", "160\n200\n!");
        row("Evaluate('LookupDisplay(kind)', 1)", "材料");
        // The second argument of Evaluate is the row; an aggregate over all rows works from row 0:
        // qty 1+2+3 gives 6. Row 99 is past the three rows and gives "!".
        row("Evaluate('sum(qty for all)', 0)", "6");
        row("Evaluate('qty +', 1)", "!");
        row("Evaluate('qty', 99)", "!");
        row("DataWindow.Print.Margin.Top", "113");   // about 0.75 cm where the list names none
        row("DataWindow.Zoom", "100");
    }
    void describe()
    {
        QFETCH(QString, request);
        QFETCH(QString, answer);
        QCOMPARE(m_store->describe(request), answer);
    }

    // Each row: the Modify text, whether it is accepted, then a Describe and its answer
    // afterwards. A refused Modify changes nothing, not even its good clauses.
    void modify_data()
    {
        // Each row runs on a freshly retrieved list, so no change carries over from an earlier
        // row.
        QTest::addColumn<QString>("clauses");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("answer");
        // Attribute values inside create may be quoted or bare, as name=p_sort is.
        const QString arrow = QStringLiteral(
            "create bitmap(band=foreground filename=\".\\sysbmp\\up.bmp\" x=\"1290\" y=\"17\" height=\"65\" width=\"65\" border=\"0\" name=p_sort visible=\"1\")");
        QTest::newRow("create bitmap")
            << arrow << true << "p_sort.filename p_sort.band p_sort.x p_sort.width p_sort.type"
            << ".\\sysbmp\\up.bmp\nforeground\n1290\n65\nbitmap";
        // A clause after the create, in the same modify text, already sees the new object.
        QTest::newRow("create then change the picture")
            << arrow + " p_sort.filename='.\\sysbmp\\down.bmp'" << true << "p_sort.filename"
            << ".\\sysbmp\\down.bmp";
        QTest::newRow("create then destroy") << arrow + " destroy p_sort" << true << "p_sort.x" << "!";
        // Destroying an object that is not there is refused, and so is destroying a column: code.x
        // keeps 160.
        QTest::newRow("destroy what is not there") << "destroy p_sort" << false << "p_sort.x" << "!";
        QTest::newRow("destroy a column is refused") << "destroy code" << false << "code.x" << "160";
        // Blanks around = and after the last clause are accepted, and property names in any case.
        QTest::newRow("orientation with blanks around =")
            << "DataWindow.Print.Orientation = 1  datawindow.print.preview=yes " << true
            << "DataWindow.Print.Orientation DataWindow.Print.Preview" << "1\nyes";
        QTest::newRow("margins, any case")
            << "DataWindow.Print.Margin.Top=302 DataWindow.Print.Margin.left=346" << true
            << "datawindow.print.margin.top DataWindow.Print.Margin.Left" << "302\n346";
        QTest::newRow("paper, copies, range, zoom")
            << "DataWindow.Print.Paper.Size=9 DataWindow.Print.Copies=2 DataWindow.Print.Page.Range='1-3' "
               "DataWindow.Zoom=80 DataWindow.Print.Preview.Zoom=120 DataWindow.Print.Preview.Rulers=yes"
            << true
            << "DataWindow.Print.Paper.Size DataWindow.Print.Copies DataWindow.Print.Page.Range "
               "DataWindow.Zoom DataWindow.Print.Preview.Zoom DataWindow.Print.Preview.Rulers"
            << "9\n2\n1-3\n80\n120\nyes";
        QTest::newRow("read-only") << "DataWindow.ReadOnly=Yes" << true << "DataWindow.ReadOnly" << "yes";
        // Inside a quoted value ~' stands for a quote, so the stored SELECT ends WHERE name = '甲'.
        QTest::newRow("select with escaped quotes")
            << "DataWindow.Table.Select='SELECT id, code, name, qty, price, rq, kind FROM item "
               "WHERE name = ~'甲~''"
            << true << "DataWindow.Table.Select"
            << "SELECT id, code, name, qty, price, rq, kind FROM item WHERE name = '甲'";
        // The new SELECT is checked against the database; its refusal also undoes code.x=5 before
        // it, so code.x stays 160.
        QTest::newRow("select the database refuses")
            << "code.x=5 DataWindow.Table.Select='SELEC id FROM item'" << false << "code.x" << "160";
        // The clause that fails may come after a good one; the good one is still undone.
        QTest::newRow("unknown object in a later clause")
            << "code.x=5 nosuch.x=5" << false << "code.x" << "160";
        QTest::newRow("bad number") << "code.x=abc" << false << "code.x" << "160";
        QTest::newRow("read-only attribute") << "code.coltype='long'" << false << "code.coltype"
                                             << "char(10)";
        QTest::newRow("unbalanced quote") << "code_t.text='abc" << false << "code_t.text" << "编码";
        QTest::newRow("column by number, text, visibility")
            << "#2.x=40 code_t.text=\"新标题\" id.visible=1 code.tag='x y'" << true
            << "code.x code_t.text id.visible code.tag" << "40\n新标题\n1\nx y";
        QTest::newRow("code table")
            << "code.values='甲~tA/乙~tB/'" << true << "code.values" << "甲\tA/乙\tB/";
        // A compute that uses page() and pagecount() is accepted even though no page is being
        // printed.
        QTest::newRow("page numbers are known when printing")
            << "create compute(band=footer expression=\"'页' + string(page()) + '/' + string(pagecount())\" name=c_page)"
            << true << "c_page.band" << "footer";
        // A compute whose expression does not parse is refused, and no object c_bad is made.
        QTest::newRow("compute that does not parse") << "create compute(expression='qty +' name=c_bad)"
                                                     << false << "c_bad.x" << "!";
        // The new compute can be evaluated at once: qty on row 3 is 3, so qty*2 gives 6.
        QTest::newRow("create compute") << "create compute(band=detail expression='qty*2' name=c_two x=\"5\")"
                                        << true << "Evaluate('c_two', 3)" << "6";
    }
    // Success is an empty result text; any text at all means the modify was refused.
    void modify()
    {
        QFETCH(QString, clauses);
        QFETCH(bool, accepted);
        QFETCH(QString, request);
        QFETCH(QString, answer);
        const QString result = m_store->modify(clauses);
        QCOMPARE(result.isEmpty(), accepted);
        QCOMPARE(m_store->describe(request), answer);
    }

    // A changed SELECT drives the next retrieve: leaving out code B keeps 2 of the 3 rows, and
    // get_sqlselect reports the same text as describe.
    void modify_select_then_retrieve()
    {
        QCOMPARE(m_store->modify("DataWindow.Table.Select='SELECT id, code, name, qty, price, rq, kind "
                                 "FROM item WHERE code <> ~'B~' ORDER BY id'"),
                 QString());
        QCOMPARE(m_store->retrieve(), 2);
        QCOMPARE(m_store->get_sqlselect(), m_store->describe("DataWindow.Table.Select"));
    }
};

TUVO_TEST(TestDescribeModify);
#include "tst_describe_modify.moc"
