#include "inventory_fixture.h"
#include "target_warehouse_list.h"
#include "test_registry.h"
#include "uo_button_xp.h"
#include "w_sbss_wldb.h"
#include "w_sbss_wlfk.h"

#include <QAbstractItemView>

// The target-warehouse lists of 返库 and 调拨 open with nothing that looks chosen: no row
// highlighted and no cell with a focus frame, also with the keyboard in the list, until the
// user picks a warehouse by mouse or keys.
class TestTargetList : public QObject {
    Q_OBJECT

    InventorySession s;

    TargetWarehouseList *open(bool transfer)
    {
        if (!s.start({QStringLiteral("INSERT INTO bp_store_info VALUES ('01', '一号库'), ('02', '二号库')"),
                      QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥')")}))
            return nullptr;
        if (transfer) {
            auto *w = s.open_from_menu<w_sbss_wldb>("m_wldb", "w_sbss_wldb");
            return w ? w->dw_6 : nullptr;
        }
        auto *w = s.open_from_menu<w_sbss_wlfk>("m_wlfk", "w_sbss_wlfk");
        return w ? w->dw_6 : nullptr;
    }

    // What the first row's number cell shows at its right end, away from its text: the list's
    // plain background unless something marks the cell.
    static QColor cell_ground(QAbstractItemView *v)
    {
        v->viewport()->repaint();
        const QRect cell = v->visualRect(v->model()->index(0, 0));
        const QImage shot = v->viewport()->grab().toImage();
        return shot.pixelColor(cell.right() - 4, cell.center().y());
    }

private slots:
    void cleanup() { s.end(); }

    void opens_with_nothing_chosen_data()
    {
        QTest::addColumn<bool>("transfer");
        QTest::newRow("返库") << false;
        QTest::newRow("调拨") << true;
    }
    void opens_with_nothing_chosen()
    {
        QFETCH(bool, transfer);
        TargetWarehouseList *list = open(transfer);
        QVERIFY(list);
        QCOMPARE(list->row_count(), 2);
        QAbstractItemView *v = InventorySession::view(list);
        QVERIFY(v);
        const QColor plain = v->palette().color(QPalette::Base);

        // The keyboard in the list, as Tab brings it there.
        v->setFocus(Qt::TabFocusReason);
        testkit::settle();
        QVERIFY(v->hasFocus());
        QVERIFY(InventorySession::highlighted(list).isEmpty());
        QVERIFY(!v->currentIndex().isValid());
        QCOMPARE(cell_ground(v), plain);
        QCOMPARE(list->target(), QString());

        // The first key into the rows picks the first warehouse; the next moves the pick.
        QTest::keyClick(v, Qt::Key_Down);
        testkit::settle();
        QCOMPARE(InventorySession::highlighted(list), QList<int>{1});
        QCOMPARE(list->target(), QStringLiteral("01"));
        QTest::keyClick(v, Qt::Key_Down);
        testkit::settle();
        QCOMPARE(InventorySession::highlighted(list), QList<int>{2});
        QCOMPARE(list->target(), QStringLiteral("02"));
    }

    // A click on the first row, the one the retrieve left current, picks it.
    void click_on_the_first_row_picks_it_data() { opens_with_nothing_chosen_data(); }
    void click_on_the_first_row_picks_it()
    {
        QFETCH(bool, transfer);
        TargetWarehouseList *list = open(transfer);
        QVERIFY(list);
        InventorySession::click_cell(list, 1, QStringLiteral("store_name"));
        QCOMPARE(InventorySession::highlighted(list), QList<int>{1});
        QCOMPARE(list->target(), QStringLiteral("01"));
    }
};

TUVO_TEST(TestTargetList);
#include "tst_target_list.moc"
