/*
 * Tests handing material back from the materials page, for a contract with three issued xmwl rows.
 * Two of those rows belong to the selected project; the third has the same contract number under
 * another project. Quantities typed into xmwl_dev_num are checked against each row's dev_count
 * before anything is written. If any row asks for too much, the whole return is refused. Otherwise
 * each typed row gets its own xmwlfk row, its issued count is lowered, and the list is read again.
 */
#include "pages_fixture.h"
#include "test_registry.h"

#include <QDate>

// The materials page: handing material back queues it for the return into stock.
class TestPagesMaterials : public QObject {
    Q_OBJECT

    PagesSession s;

private slots:
    void cleanup() { s.end(); }

    void return_material()
    {
        // bp_dev_info gives the material's name, which appears in the refusal. Row 51 issued 10 at
        // 320.5 and row 52 issued 3 at 300; row 53 belongs to project 20261202.
        QVERIFY(s.start_with_contract({
            QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name, dev_factory) VALUES (1, '水泥', '海螺')"),
            QStringLiteral("INSERT INTO xmwl (id, xmbh, xybh, seq_id, dev_count, dev_dj) VALUES (51, '20261201', 'XY-01', 1, 10, 320.5)"),
            QStringLiteral("INSERT INTO xmwl (id, xmbh, xybh, seq_id, dev_count, dev_dj) VALUES (52, '20261201', 'XY-01', 1, 3, 300)"),
            // The other project's contract of the same number.
            QStringLiteral("INSERT INTO xmwl (id, xmbh, xybh, seq_id, dev_count, dev_dj) VALUES (53, '20261202', 'XY-01', 1, 8, 310)"),
        }));
        s.show_page(s.w->tabpage_3);
        s.answer({});
        s.click(s.w->cb_13);
        // Clicking before a contract is selected only asks for one.
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|请首先选择协议")});

        s.select_contract();
        u_datawindow *dw_5 = s.w->dw_5;
        // Only rows 51 and 52 are listed. row_of finds each row by its id, since the test does not
        // fix the list order.
        QCOMPARE(dw_5->row_count(), 2);
        const int r51 = PagesSession::row_of(dw_5, QStringLiteral("xmwl_id"), 51);
        const int r52 = PagesSession::row_of(dw_5, QStringLiteral("xmwl_id"), 52);
        const QString issued = QStringLiteral("SELECT id, dev_count FROM xmwl ORDER BY id");

        // More than was issued: refused, nothing written, the typed quantities stay.
        GcglSession::type_into(dw_5, r52, QStringLiteral("xmwl_dev_num"), QStringLiteral("2"));
        // 12 is more than the 10 issued on row 51. Row 52's 2 is within its 3, but it is not
        // written either: the check covers all rows before any write.
        GcglSession::type_into(dw_5, r51, QStringLiteral("xmwl_dev_num"), QStringLiteral("12"));
        s.answer({});
        s.click(s.w->cb_13);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|“水泥”的返库数量 12 大于已出库数量 10，不能返库。")});
        QCOMPARE(s.rows(QStringLiteral("SELECT id FROM xmwlfk")), QStringList());
        QCOMPARE(s.rows(issued), (QStringList{QStringLiteral("51/10"), QStringLiteral("52/3"), QStringLiteral("53/8")}));
        QCOMPARE(dw_5->get_item_string(r52, QStringLiteral("xmwl_dev_num")), QStringLiteral("2"));

        // Now 4 ≤ 10 and 2 ≤ 3, so both typed rows pass.
        GcglSession::type_into(dw_5, r51, QStringLiteral("xmwl_dev_num"), QStringLiteral("4"));
        s.answer({});
        s.click(s.w->cb_13);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|返库完成，请在物料管理处进行进一步的物料返库操作")});
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // Ordered by price, row 52 gives 2 at 300 and row 51 gives 4 at 320.5. The returned
        // quantity goes into dev_count, dev_num stays NULL, and optime is today.
        QCOMPARE(s.rows(QStringLiteral("SELECT xmbh, xybh, seq_id, optime, dev_count, dev_dj, dev_num FROM xmwlfk ORDER BY dev_dj")),
                 (QStringList{QStringLiteral("20261201/XY-01/1/%1/2/300/-").arg(today),
                              QStringLiteral("20261201/XY-01/1/%1/4/320.5/-").arg(today)}));
        // 10 − 4 = 6 and 3 − 2 = 1; row 53 of the other project keeps its 8.
        QCOMPARE(s.rows(issued), (QStringList{QStringLiteral("51/6"), QStringLiteral("52/1"), QStringLiteral("53/8")}));
        // Read again: the lowered quantities, no typed ones.
        QCOMPARE(dw_5->row_count(), 2);
        // After the list is read again, no row still holds a typed quantity.
        for (int r = 1; r <= 2; ++r)
            QVERIFY(dw_5->store()->is_null(r, QStringLiteral("xmwl_dev_num")));
        QCOMPARE(dw_5->get_item_string(PagesSession::row_of(dw_5, QStringLiteral("xmwl_id"), 51),
                                       QStringLiteral("dev_count")),
                 QStringLiteral("6"));
    }
};

TUVO_TEST(TestPagesMaterials);
#include "tst_pages_materials.moc"
