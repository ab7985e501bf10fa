/*
 * Tests the six buttons that post a record from one list into the journal (lsz) or the payables
 * (yftz). button() maps a button name to its page, source list, the button itself and the list
 * that shows the result. pick() selects the record: for receipts and payments it first clicks the
 * parent row. post runs each button three times in order: a refused insert, a successful post, and
 * a second post answered No. The remaining tests cover a click with no record selected, a typed
 * cost category, and a payment posted before it was saved.
 */
#include "pages_fixture.h"
#include "test_registry.h"

#include <QComboBox>
#include <QDate>

// The six posting buttons of the project window, clicked as a user clicks them.
class TestPagesPosting : public QObject {
    Q_OBJECT

    PagesSession s;

    // A receivable with a receipt, a payable with a payment, a cost and a subcontract.
    static QStringList seed()
    {
        // Fixed ids tie the children to their parents: receipt 21 has fromid 11 and payment 22 has
        // fromid 12. The cost has a date and a category; the subcontract has neither.
        return {
            QStringLiteral("INSERT INTO ystz (id, xmbh, xybh, sm, ysje) VALUES (11, '20261201', 'XY-01', '首期款', 1000)"),
            QStringLiteral("INSERT INTO gcss (id, fromid, sssm, je, rq) VALUES (21, 11, '首期到账', 600, '2026-12-03')"),
            QStringLiteral("INSERT INTO yftz (id, xmbh, xybh, sm, yfje) VALUES (12, '20261201', 'XY-01', '钢材款', 300)"),
            QStringLiteral("INSERT INTO gcsf (id, fromid, sssm, je, rq) VALUES (22, 12, '钢材首付', 250, '2026-12-04')"),
            QStringLiteral("INSERT INTO gccb (id, xmbh, xybh, sm, fsrq, je, fl) VALUES (31, '20261201', 'XY-01', '运输费', '2026-12-05', 80, '运杂')"),
            QStringLiteral("INSERT INTO gcfb (id, xmbh, xybh, zxmmc, je) VALUES (41, '20261201', 'XY-01', '水电安装', 900)"),
        };
    }

    // One posting button: the page it sits on, the list its record is picked from, the button, and
    // the list expected to show the new row.
    struct Button {
        QWidget *page;
        u_datawindow *source;
        uo_button_xp *button;
        u_datawindow *target;
    };
    // Only five names are matched; any other name gets cb_37.
    Button button(const QString &name) const
    {
        w_gcgl *w = s.w;
        if (name == QLatin1String("cb_27"))
            return {w->tabpage_4, w->dw_10, w->cb_27, w->dw_6};
        if (name == QLatin1String("cb_28"))
            return {w->tabpage_2, w->dw_11, w->cb_28, w->dw_6};
        if (name == QLatin1String("cb_36"))
            return {w->tabpage_6, w->dw_8, w->cb_36, w->dw_4};
        if (name == QLatin1String("cb_35"))
            return {w->tabpage_6, w->dw_8, w->cb_35, w->dw_6};
        if (name == QLatin1String("cb_38"))
            return {w->tabpage_7, w->dw_9, w->cb_38, w->dw_4};
        return {w->tabpage_7, w->dw_9, w->cb_37, w->dw_6};
    }

    // The user picks the record: a receipt or a payment under its receivable or payable.
    void pick(const Button &b)
    {
        // Receipts in dw_10 and payments in dw_11 hang under a row of dw_1 or dw_4. That parent
        // row is clicked first, and only after it is the source checked for its one row.
        if (b.source == s.w->dw_10)
            GcglSession::click_cell(s.w->dw_1, 1, QStringLiteral("sm"));
        if (b.source == s.w->dw_11)
            GcglSession::click_cell(s.w->dw_4, 1, QStringLiteral("sm"));
        QCOMPARE(b.source->row_count(), 1);
        // The clicked column is zxmmc for subcontracts, sm for costs, and sssm for receipts and
        // payments.
        const char *column = b.source == s.w->dw_9 ? "zxmmc" : b.source == s.w->dw_8 ? "sm" : "sssm";
        GcglSession::click_cell(b.source, 1, QString::fromLatin1(column));
    }

private slots:
    void cleanup() { s.end(); }

    void post_data()
    {
        QTest::addColumn<QString>("button");
        // For example, "gcss.sfscls" is split by post into table gcss and flag column sfscls.
        QTest::addColumn<QString>("source");    // table.flag of the record
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");  // the new row; TODAY stands for today
        const QString journal = QStringLiteral("SELECT xmbh, xybh, zy, rq, sr, zc, bz, lx, id FROM lsz");
        // The seeded payable 12 is left out, so the query returns only the row the posting writes.
        const QString payables =
            QStringLiteral("SELECT xmbh, xybh, sm, yfrq, yfje, bz, sfje, id FROM yftz WHERE id <> 12");
        // Each expected row leaves out the id, the last column. A receipt of 600 goes to income
        // and a payment of 250 to spending. A cost keeps its date fsrq, and its category goes into
        // the remark when posted to the journal. The subcontract has no date, so its row is dated
        // today.
        QTest::newRow("receipt") << "cb_27" << "gcss.sfscls" << journal
                                 << "20261201/XY-01/应收收款/2026-12-03/600/0//现金";
        QTest::newRow("payment") << "cb_28" << "gcsf.sfscls" << journal
                                 << "20261201/XY-01/应付支出/2026-12-04/0/250//现金";
        QTest::newRow("cost to payables") << "cb_36" << "gccb.sfscyf" << payables
                                          << "20261201/XY-01/运输费/2026-12-05/80/成本转入/-";
        QTest::newRow("cost to journal") << "cb_35" << "gccb.sfscls" << journal
                                         << "20261201/XY-01/运输费/2026-12-05/0/80/成本分类：运杂/现金";
        QTest::newRow("subcontract to payables") << "cb_38" << "gcfb.sfscyf" << payables
                                                 << "20261201/XY-01/水电安装/TODAY/900/分包转入/-";
        QTest::newRow("subcontract to journal") << "cb_37" << "gcfb.sfscls" << journal
                                                << "20261201/XY-01/水电安装/TODAY/0/900//现金";
    }
    void post()
    {
        QFETCH(QString, button);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, expected);
        expected.replace(QLatin1String("TODAY"), QDate::currentDate().toString(Qt::ISODate));
        // The part before the dot is the table; the part after is the flag column.
        const QString table = source.section(QLatin1Char('.'), 0, 0);
        const QString flag = source.section(QLatin1Char('.'), 1, 1);
        // The target table is read from the target SQL text, and the insert trigger below is
        // placed on it.
        const QString target_table = target.contains(QLatin1String("lsz")) ? QStringLiteral("lsz")
                                                                          : QStringLiteral("yftz");
        const bool journal = target_table == QLatin1String("lsz");
        const QString flag_sql = QStringLiteral("SELECT %1 FROM %2").arg(flag, table);
        QVERIFY(s.start_with_contract(seed()));
        s.select_contract();
        const Button b = this->button(button);
        s.show_page(b.page);
        pick(b);

        // The new row cannot be written: nothing is kept, the record is not marked.
        QVERIFY(PagesSession::exec(
            QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, '磁盘已满'); END")
                .arg(target_table)));
        s.answer({});
        s.click(b.button);
        QCOMPARE(s.box_texts(), QStringList{journal ? QStringLiteral("错误|生成流水失败：磁盘已满")
                                                    : QStringLiteral("错误|生成应付失败：磁盘已满")});
        // The refusal is shown with the StopSign icon.
        QCOMPARE(s.boxes.calls.value(0).icon, MsgIcon::StopSign);
        QCOMPARE(s.rows(target), QStringList());
        // The flag stays NULL both in the database and in the source list.
        QCOMPARE(s.rows(flag_sql), QStringList{QStringLiteral("-")});
        QVERIFY(b.source->store()->is_null(1, flag));
        QVERIFY(PagesSession::exec(QStringLiteral("DROP TRIGGER refuse")));

        // Posted: one row with the record's values, the flag "是", committed.
        s.answer({});
        s.click(b.button);
        QCOMPARE(s.box_texts(), QStringList{journal ? QStringLiteral("提示|已生成流水")
                                                    : QStringLiteral("提示|已生成应付")});
        const QStringList written = s.rows(target);
        QCOMPARE(written.size(), 1);
        // section(0, -2) drops the trailing id before comparing with the expected text.
        QCOMPARE(written.first().section(QLatin1Char('/'), 0, -2), expected);
        QCOMPARE(s.rows(flag_sql), QStringList{QStringLiteral("是")});
        // The flag shows in the list with no pending change, so the mark was committed and not
        // only set on screen.
        QCOMPARE(b.source->get_item_string(1, flag), QStringLiteral("是"));
        QCOMPARE(b.source->modified_count(), 0);
        // The journal or payables list shows the new row.
        const QVariant id = written.first().section(QLatin1Char('/'), -1).toLongLong();
        QVERIFY(PagesSession::row_of(b.target, QStringLiteral("id"), id) > 0);

        // Posted again: the question, and No writes nothing.
        s.answer({2});
        s.click(b.button);
        QCOMPARE(s.box_texts(), QStringList{journal ? QStringLiteral("提示|已生成流水了，您确认还要生成吗？")
                                                    : QStringLiteral("提示|已生成应付了，您确认还要生成吗？")});
        QCOMPARE(s.boxes.calls.value(0).buttons, MsgButtons::YesNo);
        QCOMPARE(s.boxes.calls.value(0).default_button, 2);
        // Still one row, so the repeated post wrote nothing.
        QCOMPARE(s.rows(target).size(), 1);
    }

    // Without a record the button says what to select, and writes nothing.
    void post_without_a_record()
    {
        QVERIFY(s.start_with_contract());
        s.select_contract();
        s.show_page(s.w->tabpage_6);
        s.answer({});
        // cb_35 posts a cost to the journal, and no cost row exists or is selected.
        s.click(s.w->cb_35);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|请选中需要转化为流水的成本记录")});
        QCOMPARE(s.rows(QStringLiteral("SELECT id FROM lsz")), QStringList());
    }

    // A category nobody used yet is typed into the drop-down, saved, offered from then on,
    // and goes into the journal with the posting.
    void cost_category_is_typed_saved_and_offered()
    {
        QVERIFY(s.start_with_contract());
        s.select_contract();
        w_gcgl *w = s.w;
        s.show_page(w->tabpage_6);
        s.answer({});
        s.click(w->cb_7);   // 增加成本
        QCOMPARE(w->dw_8->row_count(), 1);
        // Clicking the fl cell opens an editable combo box, which takes the focus.
        GcglSession::click_cell(w->dw_8, 1, QStringLiteral("fl"));
        auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(combo);
        QVERIFY(combo->isEditable());
        // Each character is sent as its own key press, as typing would send it.
        for (QChar c : QStringLiteral("脚手架")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(combo, &press);
        }
        QCOMPARE(combo->currentText(), QStringLiteral("脚手架"));
        // Tab leaves the editor, and settle lets the pending events run so the value reaches the
        // row.
        QTest::keyClick(combo, Qt::Key_Tab);
        testkit::settle();
        QCOMPARE(w->dw_8->get_item_string(1, QStringLiteral("fl")), QStringLiteral("脚手架"));
        GcglSession::type_into(w->dw_8, 1, QStringLiteral("je"), QStringLiteral("120"));
        s.click(w->cb_9);   // 保存成本
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(QStringLiteral("SELECT fl, je FROM gccb")), QStringList{QStringLiteral("脚手架/120")});

        // The next cost is offered the stored category and takes it as picked.
        s.click(w->cb_7);
        QCOMPARE(w->dw_8->row_count(), 2);
        GcglSession::click_cell(w->dw_8, 1, QStringLiteral("fl"));
        combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(combo);
        const int at = combo->findText(QStringLiteral("脚手架"));
        QVERIFY(at >= 0);
        combo->setCurrentIndex(at);
        // QComboBox does not emit activated for setCurrentIndex, so the signal is emitted here as
        // a user's pick would emit it.
        emit combo->activated(at);
        QTest::keyClick(combo, Qt::Key_Tab);
        testkit::settle();
        QCOMPARE(w->dw_8->get_item_string(1, QStringLiteral("fl")), QStringLiteral("脚手架"));
        s.answer({});
        s.click(w->cb_9);
        QCOMPARE(s.rows(QStringLiteral("SELECT fl FROM gccb ORDER BY id")),
                 (QStringList{QStringLiteral("脚手架"), QStringLiteral("脚手架")}));

        // 生成流水 of the first cost.
        GcglSession::click_cell(w->dw_8, 2, QStringLiteral("sm"));
        s.answer({});
        s.click(w->cb_35);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|已生成流水")});
        // The 120 spent and the remark with the typed category come from the first cost.
        QCOMPARE(s.rows(QStringLiteral("SELECT zc, bz FROM lsz")),
                 QStringList{QStringLiteral("120/成本分类：脚手架")});
    }

    // A payment typed and posted without 保存付款: its own list is saved first.
    void payment_is_saved_before_it_is_posted()
    {
        QVERIFY(s.start_with_contract(seed()));
        s.select_contract();
        s.show_page(s.w->tabpage_2);
        // Clicking payable 12 fills dw_11 with its seeded payment 22.
        GcglSession::click_cell(s.w->dw_4, 1, QStringLiteral("sm"));
        s.click(s.w->cb_32);
        // The new payment is row 1 and the seeded payment row 2.
        QCOMPARE(s.w->dw_11->row_count(), 2);
        GcglSession::type_into(s.w->dw_11, 1, QStringLiteral("je"), QStringLiteral("120"));
        s.answer({});
        s.click(s.w->cb_28);
        // Two boxes in order: the payment list is saved, then posted.
        QCOMPARE(s.box_texts(), (QStringList{QStringLiteral("提示|成功保存"), QStringLiteral("提示|已生成流水")}));
        QCOMPARE(s.rows(QStringLiteral("SELECT fromid, je, ssr, sfscls FROM gcsf WHERE id <> 22")),
                 QStringList{QStringLiteral("12/120/张工/是")});
        QCOMPARE(s.rows(QStringLiteral("SELECT zy, sr, zc FROM lsz")),
                 QStringList{QStringLiteral("应付支出/0/120")});
        // Saved with it: the payable's paid amount.
        QCOMPARE(s.rows(QStringLiteral("SELECT sfje FROM yftz")), QStringList{QStringLiteral("370")});
        QCOMPARE(s.w->dw_4->get_item_string(1, QStringLiteral("sfje")), QStringLiteral("370"));
    }
};

TUVO_TEST(TestPagesPosting);
#include "tst_pages_posting.moc"
