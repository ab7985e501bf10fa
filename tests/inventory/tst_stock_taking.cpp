#include "inventory_fixture.h"
#include "pdf_reader.h"
#include "printer_stand_in.h"
#include "stock_filter_bar.h"
#include "test_registry.h"
#include "w_sj_bjkc.h"

#include <QFile>
#include <QPushButton>

// Stock-taking: counts corrected by hand and saved, a save that meets a movement made since
// the rows were read, the refusals, and the direct print.
class TestStockTaking : public QObject {
    Q_OBJECT

    InventorySession s;

    static QStringList seed()
    {
        return {QStringLiteral("INSERT INTO bp_store_info VALUES ('01', '一号库'), ('02', '二号库')"),
                QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥'), (2, '螺纹钢')"),
                QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_state, dev_count, dev_dj) VALUES "
                               "(1, '01', '良好', 10, 5), (2, '01', '良好', 3, 8.25)")};
    }
    w_sj_bjkc *open() { return s.open_from_menu<w_sj_bjkc>("m_6", "w_sj_bjkc"); }
    QStringList stock()
    {
        return s.rows(QStringLiteral("SELECT seq_id, store_id, dev_count, dev_dj, '[' || store_place || ']' "
                                     "FROM bp_dev_store ORDER BY seq_id, store_id"));
    }
    static int line(w_sj_bjkc *w, int seq_id, const char *store)
    {
        return w->dw_1->find(QStringLiteral("seq_id = %1 and store_id = '%2'").arg(seq_id).arg(QLatin1String(store)), 1,
                             w->dw_1->row_count());
    }

private slots:
    void cleanup()
    {
        set_save_file_responder(nullptr);
        set_printer_backend(nullptr);
        s.end();
    }

    // A corrected count and price are saved without a message, written as typed (6 places),
    // and are there after the program starts again.
    void edit_saved_and_kept()
    {
        QVERIFY(s.start(seed()));
        w_sj_bjkc *w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("库存盘点"));
        QCOMPARE(w->dw_1->row_count(), 2);
        const int r = line(w, 1, "01");
        InventorySession::type_into(w->dw_1, r, QStringLiteral("dev_count"), QStringLiteral("12"));
        InventorySession::type_into(w->dw_1, r, QStringLiteral("bp_dev_store_dev_dj"), QStringLiteral("2.50"));
        QCOMPARE(InventorySession::shown(w->dw_1, r, QStringLiteral("bp_dev_store_dev_dj")), QStringLiteral("2.50"));
        InventorySession::click(w->cb_4);
        QCOMPARE(s.box_texts(), QStringList());
        // A row added here: material and warehouse picked, no place, no log row.
        InventorySession::click(w->cb_1);
        const int n = w->dw_1->row_count();
        InventorySession::pick_in_cell(w->dw_1, n, QStringLiteral("seq_id"), QStringLiteral("水泥"));
        InventorySession::pick_in_cell(w->dw_1, n, QStringLiteral("store_id"), QStringLiteral("二号库"));
        InventorySession::type_into(w->dw_1, n, QStringLiteral("dev_count"), QStringLiteral("4"));
        InventorySession::type_into(w->dw_1, n, QStringLiteral("bp_dev_store_dev_dj"), QStringLiteral("1.235"));
        InventorySession::click(w->cb_4);
        QCOMPARE(s.box_texts(), QStringList());
        QCOMPARE(InventorySession::shown(w->dw_1, n, QStringLiteral("bp_dev_store_dev_dj")), QStringLiteral("1.24"));
        const QStringList want{QStringLiteral("1/01/12/2.50/[]"), QStringLiteral("1/02/4/1.235/[]"),
                               QStringLiteral("2/01/3/8.25/[]")};
        QCOMPARE(stock(), want);
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM bp_dev_opration_log")), QStringList{QStringLiteral("0")});
        QVERIFY(s.restart());
        QCOMPARE(stock(), want);
        w = open();
        QVERIFY(w);
        QCOMPARE(InventorySession::shown(w->dw_1, line(w, 1, "01"), QStringLiteral("dev_count")), QStringLiteral("12"));
    }

    // The price is the stock price: kept to 6 places and shown with 2, rounded half up from
    // its decimal value; one its column cannot hold is refused and nothing is written. A
    // count corrected on a row whose price has 6 places is saved (the update finds the row by
    // the price it read).
    void prices_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("count only") << "" << "1/01/12/2.009804/[]" << "2.01";
        QTest::newRow("2.675") << "2.675" << "1/01/12/2.675/[]" << "2.68";
        QTest::newRow("1.025") << "1.025" << "1/01/12/1.025/[]" << "1.03";
        QTest::newRow("0.125") << "0.125" << "1/01/12/0.125/[]" << "0.13";
        QTest::newRow("7 places") << "1.2345675" << "1/01/12/1.234568/[]" << "1.23";
        QTest::newRow("1e308") << "1e308" << "" << "";
        QTest::newRow("at the bound") << "100000000" << "" << "";
        QTest::newRow("rounds to the bound") << "99999999.9999995" << "" << "";
        QTest::newRow("rounds below the bound") << "99999999.9999994" << "1/01/12/99999999.999999/[]" << "100000000.00";
        QTest::newRow("below the bound") << "-99999999.999999" << "1/01/12/-99999999.999999/[]" << "-100000000.00";
    }
    void prices()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QVERIFY(s.start({QStringLiteral("INSERT INTO bp_store_info VALUES ('01', '一号库')"),
                         QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (1, '水泥')"),
                         QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_state, dev_count, dev_dj) "
                                        "VALUES (1, '01', '良好', 10, 2.009804)")}));
        w_sj_bjkc *w = open();
        QVERIFY(w);
        QCOMPARE(InventorySession::shown(w->dw_1, 1, QStringLiteral("bp_dev_store_dev_dj")), QStringLiteral("2.01"));
        InventorySession::type_into(w->dw_1, 1, QStringLiteral("dev_count"), QStringLiteral("12"));
        s.answer({});
        if (!typed.isEmpty())
            InventorySession::type_into(w->dw_1, 1, QStringLiteral("bp_dev_store_dev_dj"), typed);
        if (stored.isEmpty()) {
            // Refused as it is typed, and again as the save takes the cell; the price as read stays.
            const QString refusal = QStringLiteral("提示|单价超出范围：绝对值须小于 100,000,000。");
            QCOMPARE(s.box_texts(), QStringList{refusal});
            QCOMPARE(w->dw_1->get_item(1, QStringLiteral("bp_dev_store_dev_dj")).toDouble(), 2.009804);
            s.answer({});
            InventorySession::click(w->cb_4);
            QCOMPARE(s.box_texts(), QStringList{refusal});
            QCOMPARE(stock(), QStringList{QStringLiteral("1/01/10/2.009804/[]")});
            return;
        }
        s.answer({});
        InventorySession::click(w->cb_4);
        QCOMPARE(s.box_texts(), QStringList());
        QCOMPARE(stock(), QStringList{stored});
        QCOMPARE(InventorySession::shown(w->dw_1, 1, QStringLiteral("bp_dev_store_dev_dj")), shown);
    }

    // A movement since the rows were read: the save fails and overwrites nothing; the typed
    // count stays to be looked at again.
    void concurrent_change_fails()
    {
        QVERIFY(s.start(seed()));
        w_sj_bjkc *w = open();
        QVERIFY(w);
        const int r = line(w, 1, "01");
        InventorySession::type_into(w->dw_1, r, QStringLiteral("dev_count"), QStringLiteral("12"));
        QVERIFY(sqlca.exec(QStringLiteral("UPDATE bp_dev_store SET dev_count = 6 WHERE seq_id = 1")));
        InventorySession::click(w->cb_4);
        QCOMPARE(s.box_texts().size(), 1);
        QVERIFY2(s.box_texts().at(0).startsWith(QStringLiteral("警告|存储失败! 该行已被其他用户或另一个程序更改或删除")),
                 qPrintable(s.box_texts().at(0)));
        QCOMPARE(stock(), (QStringList{QStringLiteral("1/01/6/5.00/[]"), QStringLiteral("2/01/3/8.25/[]")}));
        QCOMPARE(w->dw_1->get_item_string(r, QStringLiteral("dev_count")), QStringLiteral("12"));
        // Deleting a row that moved since fails the same way.
        InventorySession::click(w->cb_3);
        QVERIFY(sqlca.exec(QStringLiteral("UPDATE bp_dev_store SET dev_dj = 9 WHERE seq_id = 2")));
        InventorySession::click_cell(w->dw_1, line(w, 2, "01"), QStringLiteral("dev_count"));
        InventorySession::click(w->cb_2);
        s.answer({});
        InventorySession::click(w->cb_4);
        QCOMPARE(s.box_texts().size(), 1);
        QCOMPARE(stock().size(), 2);
    }

    // A row without material or warehouse, or a pair that has a row, is refused; nothing is
    // written.
    void refusals_data()
    {
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("message");
        QTest::newRow("no material") << "" << "二号库" << "提示|第 3 行没有选择物料或仓库";
        QTest::newRow("no warehouse") << "水泥" << "" << "提示|第 3 行没有选择物料或仓库";
        QTest::newRow("pair in the list") << "水泥" << "一号库" << "提示|“水泥”在“一号库”已有库存记录";
        QTest::newRow("pair not listed") << "螺纹钢" << "二号库" << "提示|“螺纹钢”在“二号库”已有库存记录";
    }
    void refusals()
    {
        QFETCH(QString, material);
        QFETCH(QString, warehouse);
        QFETCH(QString, message);
        QStringList rows = seed();
        rows << QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_count, dev_dj) VALUES (2, '02', 1, 1)");
        QVERIFY(s.start(rows));
        w_sj_bjkc *w = open();
        QVERIFY(w);
        // Only the rows of 一号库 are listed.
        InventorySession::pick(w->bar->ddlb_1, QStringLiteral("一号库"));
        InventorySession::click(w->bar->cb_6);
        QCOMPARE(w->dw_1->row_count(), 2);
        const QStringList before = stock();
        InventorySession::click(w->cb_1);
        if (!material.isEmpty())
            InventorySession::pick_in_cell(w->dw_1, 3, QStringLiteral("seq_id"), material);
        if (!warehouse.isEmpty())
            InventorySession::pick_in_cell(w->dw_1, 3, QStringLiteral("store_id"), warehouse);
        InventorySession::type_into(w->dw_1, 3, QStringLiteral("dev_count"), QStringLiteral("7"));
        s.answer({});
        InventorySession::click(w->cb_4);
        QCOMPARE(s.box_texts().size(), 1);
        QVERIFY2(s.box_texts().at(0).startsWith(message), qPrintable(s.box_texts().at(0)));
        QCOMPARE(stock(), before);
    }

    // 删除物料 deletes at once; 放弃操作 brings the row back; a save removes it.
    void delete_and_discard()
    {
        QVERIFY(s.start(seed()));
        w_sj_bjkc *w = open();
        QVERIFY(w);
        InventorySession::click_cell(w->dw_1, line(w, 2, "01"), QStringLiteral("dev_count"));
        InventorySession::click(w->cb_2);
        QCOMPARE(w->dw_1->row_count(), 1);
        InventorySession::click(w->cb_3);
        QCOMPARE(w->dw_1->row_count(), 2);
        InventorySession::click_cell(w->dw_1, line(w, 2, "01"), QStringLiteral("dev_count"));
        InventorySession::click(w->cb_2);
        InventorySession::click(w->cb_4);
        QCOMPARE(s.box_texts(), QStringList());
        QCOMPARE(stock(), QStringList{QStringLiteral("1/01/10/5.00/[]")});
        InventorySession::click(w->cb_5);
        QVERIFY(!window_ref(QStringLiteral("w_sj_bjkc")));
    }

    // 打印 prints at once; with no printer, into the PDF file the user names, whose text
    // holds every name as printed: a run of characters in the radicals' order (split over two
    // names, as a name's cell holds), Latin with digits, punctuation.
    void direct_print_to_pdf()
    {
        const QString run = testpdf::radical_run();
        const QStringList names = QStringList{run.left(12), run.mid(12)} + testpdf::mixed_texts();
        QStringList sql = seed();
        for (int i = 0; i < names.size(); ++i)
            sql << QStringLiteral("INSERT INTO bp_dev_info (seq_id, dev_name) VALUES (%1, '%2')").arg(i + 3).arg(names[i])
                << QStringLiteral("INSERT INTO bp_dev_store (seq_id, store_id, dev_state, dev_count, dev_dj) "
                                  "VALUES (%1, '02', '良好', 1, 1)").arg(i + 3);
        QVERIFY(s.start(sql));
        w_sj_bjkc *w = open();
        QVERIFY(w);
        const QString pdf = s.dir.filePath(QStringLiteral("pd.pdf"));
        set_save_file_responder([&](const SaveFileCall &, QString &path) {
            path = pdf;
            return 1;
        });
        InventorySession::click(w->cb_22);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page>") + bytes.count("/Type/Page") >= 1);
        QCOMPARE(s.box_texts(), QStringList());
        // The text layer holds what was printed.
        const QString printed = testpdf::pdf_text(pdf);
        for (const QString &name : names + QStringList{QStringLiteral("螺纹钢"), QStringLiteral("第1页")})
            QVERIFY2(printed.contains(name), qPrintable(name + QStringLiteral(" in ") + printed.left(300)));
        for (const QChar c : printed)
            QVERIFY2(c.unicode() < 0x2E80 || c.unicode() > 0x2FDF, qPrintable(QString(c)));
    }

    // A printer queue that refuses the job: the print is said to have failed, with its answer.
    void a_refused_print_is_said()
    {
        auto printers = std::make_unique<FakePrinters>();
        printers->names = QStringList{QStringLiteral("仓库打印机")};
        printers->default_name = printers->names.first();
        printers->refusing = printers->names;
        FakePrinters *queue = printers.get();
        set_printer_backend(std::move(printers));
        QVERIFY(s.start(seed()));
        w_sj_bjkc *w = open();
        QVERIFY(w);
        InventorySession::click(w->cb_22);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral(
                     "错误|打印失败\n打印机“仓库打印机”没有接受这个打印任务：Destination \"仓库打印机\" is not accepting jobs.")});
        QCOMPARE(queue->refused.size(), 1);
        QVERIFY(queue->jobs.isEmpty());
    }
};

TUVO_TEST(TestStockTaking);
#include "tst_stock_taking.moc"
