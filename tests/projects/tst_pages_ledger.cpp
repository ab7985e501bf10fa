#include "pages_fixture.h"
#include "test_registry.h"

#include <QDate>
#include <QLocale>

namespace {

// The receivables page and its twin, the payables page.
struct Ledger {
    QWidget *page;
    u_datawindow *parent, *child;
    uo_button_xp *add_parent, *delete_parent, *save_parent, *add_child, *save_child;
    QString parent_table, child_table, amount, sum, name;
};

Ledger ledger_of(w_gcgl *w, const QString &table)
{
    if (table == QLatin1String("ystz"))
        return {w->tabpage_4, w->dw_1, w->dw_10, w->cb_10, w->cb_11, w->cb_12, w->cb_29, w->cb_31,
                QStringLiteral("ystz"), QStringLiteral("gcss"), QStringLiteral("ssje"),
                QStringLiteral("ysje"), QStringLiteral("应收")};
    return {w->tabpage_2, w->dw_4, w->dw_11, w->cb_14, w->cb_15, w->cb_16, w->cb_32, w->cb_34,
            QStringLiteral("yftz"), QStringLiteral("gcsf"), QStringLiteral("sfje"),
            QStringLiteral("yfje"), QStringLiteral("应付")};
}

} // namespace

// Receivables with their receipts, payables with their payments.
class TestPagesLedger : public QObject {
    Q_OBJECT

    PagesSession s;

    // Two parent rows of the contract (11 and 13), each with one row booked against it.
    static QStringList seed(const QString &table)
    {
        const bool ystz = table == QLatin1String("ystz");
        const QString child = ystz ? QStringLiteral("gcss") : QStringLiteral("gcsf");
        const QString sum = ystz ? QStringLiteral("ysje") : QStringLiteral("yfje");
        const QString parent_row =
            QStringLiteral("INSERT INTO %1 (id, xmbh, xybh, sm, %2) VALUES (%3, '20261201', 'XY-01', '%4', %5)");
        const QString child_row = QStringLiteral("INSERT INTO %1 (id, fromid, sssm, je, rq) VALUES (%2, %3, '%4', %5, '2026-12-01')");
        return {parent_row.arg(table, sum, QStringLiteral("11"), QStringLiteral("首期"), QStringLiteral("1234.5")),
                parent_row.arg(table, sum, QStringLiteral("13"), QStringLiteral("二期"), QStringLiteral("500")),
                child_row.arg(child, QStringLiteral("21"), QStringLiteral("11"), QStringLiteral("甲"), QStringLiteral("10")),
                child_row.arg(child, QStringLiteral("23"), QStringLiteral("13"), QStringLiteral("乙"), QStringLiteral("20"))};
    }

    static QStringList child_texts(const Ledger &l)
    {
        QStringList out;
        for (int r = 1; r <= l.child->row_count(); ++r)
            out << l.child->get_item_string(r, QStringLiteral("sssm"));
        return out;
    }

    // The contract's page of `table` with its first parent row current and `amounts` typed
    // into new rows under it; no page when the session did not start.
    Ledger rows_typed_under_parent(const QString &table, const QStringList &amounts)
    {
        if (!s.start_with_contract({seed(table).first()}))
            return {};
        s.select_contract();
        const Ledger l = ledger_of(s.w, table);
        s.show_page(l.page);
        GcglSession::click_cell(l.parent, 1, QStringLiteral("sm"));
        for (const QString &amount : amounts) {
            s.click(l.add_child);
            GcglSession::type_into(l.child, 1, QStringLiteral("je"), amount);
        }
        return l;
    }

    static void both_ledgers()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("receivables") << "ystz";
        QTest::newRow("payables") << "yftz";
    }

private slots:
    void cleanup() { s.end(); }

    void amount_and_balance_data() { both_ledgers(); }
    void amount_and_balance()
    {
        QFETCH(QString, table);
        Ledger l = rows_typed_under_parent(table, {QStringLiteral("600"), QStringLiteral("400")});
        QVERIFY(l.page);
        s.answer({});
        s.click(l.save_child);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(s.rows(QStringLiteral("SELECT fromid, je, rq, ssr FROM %1 ORDER BY je DESC").arg(l.child_table)),
                 (QStringList{QStringLiteral("11/600/%1/张工").arg(today),
                              QStringLiteral("11/400/%1/张工").arg(today)}));
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(l.parent->store()->display_text(1, l.amount), QStringLiteral("1,000.00"));
            QCOMPARE(l.parent->store()->display_text(0, QStringLiteral("compute_1")),
                     QStringLiteral("       余额： 234.50"));
            QCOMPARE(l.parent->modified_count(), 0);
            QCOMPARE(s.rows(QStringLiteral("SELECT %1 FROM %2").arg(l.amount, table)),
                     QStringList{QStringLiteral("1000")});
            if (pass == 0) {
                // The program ends and starts again.
                QVERIFY(s.restart());
                s.select_contract();
                l = ledger_of(s.w, table);
                s.show_page(l.page);
            }
        }
    }

    // Amounts the columns hold: a row beyond its column (refused as it is typed) and rows
    // whose sum is beyond the parent's are refused in the same words and under the same
    // title, the field named, nothing written; cents add up exactly.
    void amounts_the_columns_hold_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("refused_as_typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        for (const char *table : {"ystz", "yftz"}) {
            const auto row = [table](const char *what) -> QTestData & { return QTest::newRow((QByteArray(table) + ": " + what).constData()); };
            const QString sum = QLatin1String(table) == QLatin1String("ystz") ? QStringLiteral("实收金额")
                                                                               : QStringLiteral("实付金额");
            const QString beyond = QStringLiteral("提示|%1超出范围：绝对值须小于 1,000,000,000,000。");
            row("1e308") << table << QStringList{QStringLiteral("1e308")} << true << beyond.arg(QStringLiteral("金额"))
                         << "";
            row(".995") << table << QStringList{QStringLiteral("999999999999.995")} << true
                        << beyond.arg(QStringLiteral("金额")) << "";
            row("sum beyond")
                << table << QStringList{QStringLiteral("600000000000"), QStringLiteral("400000000000")} << false
                << beyond.arg(sum) << "";
            row("just inside")
                << table << QStringList{QStringLiteral("600000000000"), QStringLiteral("399999999999.99")} << false
                << "提示|成功保存" << "999999999999.99";
            row("cents") << table << QStringList{QStringLiteral("0.10"), QStringLiteral("0.20")} << false
                         << "提示|成功保存" << "0.3";
        }
    }
    void amounts_the_columns_hold()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, typed);
        QFETCH(bool, refused_as_typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        const Ledger l = rows_typed_under_parent(table, typed);
        QVERIFY(l.page);
        // A row beyond its column is refused as it is typed, and once more as 保存 takes the
        // cell; rows that each fit are taken as they are typed.
        QCOMPARE(s.box_texts(), refused_as_typed ? QStringList{message} : QStringList{});
        s.answer({});
        s.click(l.save_child);
        QCOMPARE(s.box_texts(), QStringList{message});
        const QString parent_amount = QStringLiteral("SELECT ifnull(%1, 0) FROM %2").arg(l.amount, table);
        if (stored.isEmpty()) {
            QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(l.child_table)), QStringList{QStringLiteral("0")});
            QCOMPARE(s.rows(parent_amount), QStringList{QStringLiteral("0")});
            QCOMPARE(l.child->modified_count(), typed.size());
            return;
        }
        QCOMPARE(s.rows(parent_amount), QStringList{stored});
        QCOMPARE(l.parent->store()->display_text(1, l.amount),
                 QLocale(QLocale::English).toString(stored.toDouble(), 'f', 2));
    }

    void rows_follow_their_parent_data() { both_ledgers(); }
    void rows_follow_their_parent()
    {
        QFETCH(QString, table);
        QVERIFY(s.start_with_contract(seed(table)));
        s.select_contract();
        const Ledger l = ledger_of(s.w, table);
        s.show_page(l.page);
        QCOMPARE(l.child->row_count(), 0);

        // Newest first: 13, then 11.
        GcglSession::click_cell(l.parent, 2, QStringLiteral("sm"));
        QCOMPARE(child_texts(l), QStringList{QStringLiteral("甲")});
        // Another parent row by keyboard.
        QTest::keyClick(GcglSession::view(l.parent), Qt::Key_Up);
        testkit::settle();
        QCOMPARE(l.parent->get_row(), 1);
        QCOMPARE(child_texts(l), QStringList{QStringLiteral("乙")});
        // The parent list read again (its save): the same row stays current with its rows.
        QVERIFY(PagesSession::exec(QStringLiteral("UPDATE %1 SET id = 15 WHERE id = 11").arg(table)));
        s.click(l.save_parent);
        QCOMPARE(l.parent->get_item_string(l.parent->get_row(), QStringLiteral("id")), QStringLiteral("13"));
        QCOMPARE(l.parent->get_row(), 2);
        QCOMPARE(child_texts(l), QStringList{QStringLiteral("乙")});
        QVERIFY(PagesSession::exec(QStringLiteral("UPDATE %1 SET id = 11 WHERE id = 15").arg(table)));
        s.click(l.save_parent);
        // Another project empties the list; so does the contract chosen again.
        GcglSession::click_cell(s.w->dw_2, PagesSession::row_of(s.w->dw_2, QStringLiteral("xmbh"),
                                                               QStringLiteral("20261202")),
                                QStringLiteral("xmmc"));
        QCOMPARE(l.child->row_count(), 0);
        s.select_contract();
        QCOMPARE(l.child->row_count(), 0);

        // A parent row not saved yet takes no rows.
        s.answer({});
        s.click(l.add_parent);
        QCOMPARE(l.parent->get_row(), 1);
        s.click(l.add_child);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|请首先保存%1记录").arg(l.name)});
        QCOMPARE(l.child->row_count(), 0);

        // A parent row with rows stays.
        GcglSession::click_cell(l.parent, 3, QStringLiteral("sm"));
        QCOMPARE(child_texts(l), QStringList{QStringLiteral("甲")});
        s.answer({});
        s.click(l.delete_parent);
        const QString refused = table == QLatin1String("ystz") ? QStringLiteral("提示|此应收已有收款记录，不能删除")
                                                               : QStringLiteral("提示|此应付已有付款记录，不能删除");
        QCOMPARE(s.box_texts(), QStringList{refused});
        QCOMPARE(l.parent->row_count(), 3);
        // Its rows were added but not saved yet: the same.
        GcglSession::click_cell(l.parent, 2, QStringLiteral("sm"));
        QVERIFY(PagesSession::exec(QStringLiteral("DELETE FROM %1 WHERE fromid = 13").arg(l.child_table)));
        GcglSession::click_cell(l.parent, 2, QStringLiteral("sm"));
        s.click(l.add_child);
        s.answer({});
        s.click(l.delete_parent);
        QCOMPARE(s.box_texts(), QStringList{refused});
        // Without any, it goes after the question.
        GcglSession::click_cell(l.parent, 1, QStringLiteral("sm"));
        s.answer({1});
        s.click(l.delete_parent);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|您确认要删除指定行的数据吗？")});
        QCOMPARE(l.parent->row_count(), 2);
    }

    // A click on the parent list that hits no row (a header, the totals, the room below the
    // last row) empties the rows list; a click on a row shows its rows again, and 增加 books
    // under the current row.
    void click_on_no_row_empties_the_rows_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");
        for (const char *table : {"ystz", "yftz"})
            for (const char *where : {"header", "totals", "below"})
                QTest::newRow((QByteArray(table) + ": " + where).constData()) << table << where;
    }
    void click_on_no_row_empties_the_rows()
    {
        QFETCH(QString, table);
        QFETCH(QString, where);
        QVERIFY(s.start_with_contract(seed(table)));
        s.select_contract();
        const Ledger l = ledger_of(s.w, table);
        s.show_page(l.page);
        const auto click_no_row = [&] {
            if (where == QLatin1String("header")) {
                GcglSession::click_header(l.parent, QStringLiteral("bz_t"));
            } else if (where == QLatin1String("totals")) {
                ListBandBar *totals = nullptr;
                for (ListBandBar *bar : l.parent->findChildren<ListBandBar *>())
                    if (bar->band() == ListBand::Summary && bar->isVisible())
                        totals = bar;
                QVERIFY(totals);
                QTest::mouseClick(totals, Qt::LeftButton, {}, QPoint(totals->width() / 3, totals->height() / 2));
            } else {
                QAbstractItemView *v = GcglSession::view(l.parent);
                QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->viewport()->rect().bottomLeft() + QPoint(5, -5));
            }
            testkit::settle();
        };
        const auto current_id = [&] { return l.parent->get_item_string(l.parent->get_row(), QStringLiteral("id")); };

        GcglSession::click_cell(l.parent, PagesSession::row_of(l.parent, QStringLiteral("id"), QStringLiteral("11")),
                                QStringLiteral("sm"));
        QCOMPARE(child_texts(l), QStringList{QStringLiteral("甲")});
        click_no_row();
        QCOMPARE(l.child->row_count(), 0);
        QCOMPARE(l.parent->row_count(), 2);
        QCOMPARE(current_id(), QStringLiteral("11"));

        // The current row clicked again, beside the cell being edited or into it.
        GcglSession::click_cell(l.parent, l.parent->get_row(), QStringLiteral("bz"));
        QCOMPARE(child_texts(l), QStringList{QStringLiteral("甲")});
        click_no_row();
        QCOMPARE(l.child->row_count(), 0);
        GcglSession::click_cell(l.parent, l.parent->get_row(), QStringLiteral("bz"));
        QCOMPARE(child_texts(l), QStringList{QStringLiteral("甲")});

        // Emptied, then 增加: the new row goes under the current parent row, beside its rows.
        click_no_row();
        QCOMPARE(l.child->row_count(), 0);
        s.click(l.add_child);
        QCOMPARE(l.child->row_count(), 2);
        QCOMPARE(l.child->get_item_string(1, QStringLiteral("fromid")), QStringLiteral("11"));
        QCOMPARE(l.child->get_item_string(2, QStringLiteral("sssm")), QStringLiteral("甲"));
        QVERIFY(s.box_texts().isEmpty());
    }

    void saving_rows_leaves_other_edits_data() { both_ledgers(); }
    void saving_rows_leaves_other_edits()
    {
        QFETCH(QString, table);
        QVERIFY(s.start_with_contract(seed(table)));
        s.select_contract();
        const Ledger l = ledger_of(s.w, table);
        s.show_page(l.page);
        // An edit of parent row 13 waits for its own save.
        GcglSession::type_into(l.parent, 1, QStringLiteral("bz"), QStringLiteral("待核对"));
        GcglSession::click_cell(l.parent, 2, QStringLiteral("sm"));
        s.click(l.add_child);
        GcglSession::type_into(l.child, 1, QStringLiteral("je"), QStringLiteral("50"));
        s.answer({});
        s.click(l.save_child);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("提示|成功保存")});
        QCOMPARE(s.rows(QStringLiteral("SELECT id, %1, bz FROM %2 ORDER BY id").arg(l.amount, table)),
                 (QStringList{QStringLiteral("11/60/-"), QStringLiteral("13/20/-")}));
        QCOMPARE(l.parent->modified_count(), 1);
        QCOMPARE(l.parent->get_item_string(1, QStringLiteral("bz")), QStringLiteral("待核对"));
        QCOMPARE(l.parent->get_item_string(2, l.amount), QStringLiteral("60"));

        // The amount cannot be written: the new row is not kept either, and stays on screen.
        QVERIFY(PagesSession::exec(
            QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, '拒绝'); END")
                .arg(table)));
        s.click(l.add_child);
        GcglSession::type_into(l.child, 1, QStringLiteral("je"), QStringLiteral("70"));
        s.answer({});
        s.click(l.save_child);
        QCOMPARE(s.box_texts(), QStringList{QStringLiteral("警告|存储失败! ,请检查输入的关键数据是否正确\n拒绝")});
        QCOMPARE(s.rows(QStringLiteral("SELECT count(*) FROM %1").arg(l.child_table)),
                 QStringList{QStringLiteral("3")});
        QCOMPARE(l.child->modified_count(), 1);
        QCOMPARE(l.child->get_item_string(1, QStringLiteral("je")), QStringLiteral("70"));
        QCOMPARE(l.parent->get_item_string(2, l.amount), QStringLiteral("60"));
    }
};

TUVO_TEST(TestPagesLedger);
#include "tst_pages_ledger.moc"
