#include "dw/list_header.h"
#include "query_list.h"
#include "query_sheet.h"
#include "test_registry.h"
#include "trade_fixture.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QPointer>
#include <functional>

// What the left list of 应付 and 应收 highlights: the row clicked alone, every row after a
// click on its header or below its last row; a screen reader hears them as selected.
class TestLedgerHighlight : public QObject {
    Q_OBJECT

    TradeSession s;

    // Three documents, X2 (the third in the list) paid once; X2's supplier cell clicked.
    LedgerSheet *open_with_x2_clicked(const QString &table, const QString &rows, const QStringList &more = {})
    {
        if (!s.start_trade(QStringList{QStringLiteral("INSERT INTO %1 VALUES ('X1', '甲', 1000, NULL, '2026-12-01')").arg(table),
                                       QStringLiteral("INSERT INTO %1 VALUES ('X2', '乙', 500, 500, '2026-12-05')").arg(table),
                                       QStringLiteral("INSERT INTO %1 VALUES ('X3', '丙', 200, NULL, '2026-12-03')").arg(table),
                                       QStringLiteral("INSERT INTO %1 (ykdh, ssje, sj) VALUES ('X2', 500, '2026-12-05')").arg(rows)}
                           + more))
            return nullptr;
        LedgerSheet *w = s.ledger(table);
        if (w)
            TradeSession::click_cell(w->dw_2, 3, QStringLiteral("gysmc"));
        return w;
    }

    // What Qt's accessibility layer was told of a selection, as a screen reader's bridge takes
    // it: "+2" a row added (its cell then says it is selected), "-0" one removed, "within"
    // several changes in the table.
    static QStringList &told()
    {
        static QStringList out;
        return out;
    }
    static const QObject *&listened()
    {
        static const QObject *grid = nullptr;
        return grid;
    }
    static void hear(QAccessibleEvent *event)
    {
        if (event->object() != listened())
            return;
        switch (event->type()) {
        case QAccessible::SelectionWithin:
            told() << QStringLiteral("within");
            break;
        case QAccessible::SelectionAdd:
        case QAccessible::SelectionRemove: {
            const bool add = event->type() == QAccessible::SelectionAdd;
            QAccessibleInterface *cell = event->accessibleInterface();
            QAccessibleTableCellInterface *c = cell ? cell->tableCellInterface() : nullptr;
            if (!c || c->columnIndex() != 0 || cell->state().selected != add)
                told() << QStringLiteral("wrong cell");
            else
                told() << (add ? QStringLiteral("+") : QStringLiteral("-")) + QString::number(c->rowIndex());
            break;
        }
        default:
            break;
        }
    }

    // One thing the user does, and what a screen reader hears of it.
    struct Step {
        QString step;
        std::function<void()> act;
        QStringList heard;
    };
    static void walk(std::initializer_list<Step> steps)
    {
        for (const Step &step : steps) {
            told().clear();
            step.act();
            testkit::settle();
            QVERIFY2(told() == step.heard, qPrintable(step.step + QStringLiteral(": ") + told().join(QLatin1Char(' '))));
        }
    }

    static QString may_use(const char *item)
    {
        return QStringLiteral("INSERT INTO user_menu (userid, menu_name, item_class, item_name, useable) "
                              "VALUES ('0001', 'm_main', '%1', '', 'yes')")
            .arg(QLatin1String(item));
    }

private slots:
    void cleanup() { s.end(); }

    void header_and_empty_room_highlight_every_row_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("rows");
        QTest::newRow("应付") << "rkyf" << "rkss";
        QTest::newRow("应收") << "xsys" << "xsss";
    }
    void header_and_empty_room_highlight_every_row()
    {
        QFETCH(QString, table);
        QFETCH(QString, rows);
        LedgerSheet *w = open_with_x2_clicked(table, rows);
        QVERIFY(w);
        QCOMPARE(w->shown_number(), QStringLiteral("X2"));
        QCOMPARE(TradeSession::highlighted(w->dw_2), QList<int>{3});

        // The header: every row, and the payments of X2 stay on view.
        auto *header = w->dw_2->findChild<ListHeader *>();
        QVERIFY(header && header->isVisible());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2));
        testkit::settle();
        QCOMPARE(TradeSession::highlighted(w->dw_2), (QList<int>{1, 2, 3}));
        QCOMPARE(w->dw_2->get_row(), 3);
        QCOMPARE(w->shown_number(), QStringLiteral("X2"));
        QCOMPARE(w->dw_1->row_count(), 1);

        // The row already current, clicked again (beside the cell being edited): that row alone.
        TradeSession::click_cell(w->dw_2, 3, QStringLiteral("ysje"));
        QCOMPARE(TradeSession::highlighted(w->dw_2), QList<int>{3});

        // Below the last row: every row again.
        QAbstractItemView *v = TradeSession::view(w->dw_2);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->viewport()->rect().bottomLeft() + QPoint(5, -5));
        testkit::settle();
        QCOMPARE(TradeSession::highlighted(w->dw_2), (QList<int>{1, 2, 3}));
        QCOMPARE(w->shown_number(), QStringLiteral("X2"));

        // Another row: that one alone, with its payments.
        TradeSession::click_cell(w->dw_2, 1, QStringLiteral("gysmc"));
        QCOMPARE(TradeSession::highlighted(w->dw_2), QList<int>{1});
        QCOMPARE(w->shown_number(), QStringLiteral("X3"));
        QVERIFY(s.box_texts().isEmpty());
    }

    // A click into the cell being edited is a click on its row: after a click on the header
    // or below the last row, it highlights that row alone again, its rows still on view.
    void click_into_the_open_cell_data() { header_and_empty_room_highlight_every_row_data(); }
    void click_into_the_open_cell()
    {
        QFETCH(QString, table);
        QFETCH(QString, rows);
        LedgerSheet *w = open_with_x2_clicked(table, rows);
        QVERIFY(w);
        QAbstractItemView *v = TradeSession::view(w->dw_2);
        const QModelIndex cell = v->currentIndex();
        QPointer<QWidget> editor = v->indexWidget(cell);
        QVERIFY(editor);
        auto *header = w->dw_2->findChild<ListHeader *>();
        QVERIFY(header && header->isVisible());
        const std::function<void()> elsewhere[] = {
            [&] { QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2)); },
            [&] { QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->viewport()->rect().bottomLeft() + QPoint(5, -5)); },
        };
        for (const auto &click : elsewhere) {
            click();
            testkit::settle();
            QCOMPARE(TradeSession::highlighted(w->dw_2), (QList<int>{1, 2, 3}));
            QVERIFY(editor && v->indexWidget(cell) == editor);
            QTest::mouseClick(editor, Qt::LeftButton, {}, editor->rect().center());
            testkit::settle();
            QCOMPARE(TradeSession::highlighted(w->dw_2), QList<int>{3});
            QCOMPARE(w->dw_2->get_row(), 3);
            QCOMPARE(w->shown_number(), QStringLiteral("X2"));
            QCOMPARE(w->dw_1->row_count(), 1);
        }
        // Typing into the cell goes on as before the click.
        QVERIFY(editor && v->indexWidget(cell) == editor);
        QCOMPARE(QApplication::focusWidget(), editor.data());
        QVERIFY(s.box_texts().isEmpty());
    }

    // A screen reader hears the highlighted rows as the list's selected rows: the table says
    // which rows are selected, and every cell of those rows, and of no other, says it is.
    void highlighted_rows_are_selected_data() { header_and_empty_room_highlight_every_row_data(); }
    void highlighted_rows_are_selected()
    {
        QFETCH(QString, table);
        QFETCH(QString, rows);
        LedgerSheet *w = open_with_x2_clicked(table, rows);
        QVERIFY(w);
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(TradeSession::view(w->dw_2));
        QVERIFY(grid && grid->tableInterface());
        QAccessibleTableInterface *t = grid->tableInterface();
        QCOMPARE(t->rowCount(), 3);
        // The rows whose cells all say they are selected (-1 - row where only some do).
        const auto rows_of_selected_cells = [t] {
            QList<int> out;
            for (int r = 0; r < t->rowCount(); ++r) {
                int selected = 0;
                for (int c = 0; c < t->columnCount(); ++c)
                    if (QAccessibleInterface *cell = t->cellAt(r, c);
                        cell && cell->state().selected && cell->tableCellInterface()->isSelected())
                        ++selected;
                if (selected == t->columnCount())
                    out << r;
                else if (selected > 0)
                    out << -1 - r;
            }
            return out;
        };

        // The row clicked (the third): that row alone.
        QCOMPARE(TradeSession::highlighted(w->dw_2), QList<int>{3});
        QCOMPARE(t->selectedRows(), QList<int>{2});
        QCOMPARE(t->selectedRowCount(), 1);
        QVERIFY(t->isRowSelected(2) && !t->isRowSelected(0) && !t->isRowSelected(1));
        QCOMPARE(rows_of_selected_cells(), QList<int>{2});
        QCOMPARE(t->selectedCellCount(), t->columnCount());
        QCOMPARE(t->selectedCells().size(), t->columnCount());

        // The header: every row.
        auto *header = w->dw_2->findChild<ListHeader *>();
        QVERIFY(header && header->isVisible());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2));
        testkit::settle();
        QCOMPARE(TradeSession::highlighted(w->dw_2), (QList<int>{1, 2, 3}));
        QCOMPARE(t->selectedRows(), (QList<int>{0, 1, 2}));
        QCOMPARE(rows_of_selected_cells(), (QList<int>{0, 1, 2}));
        QCOMPARE(t->selectedCellCount(), 3 * t->columnCount());

        // Another row: that one alone again; the payments list beside it highlights nothing.
        TradeSession::click_cell(w->dw_2, 1, QStringLiteral("gysmc"));
        QCOMPARE(t->selectedRows(), QList<int>{0});
        QCOMPARE(rows_of_selected_cells(), QList<int>{0});
        QAccessibleInterface *payments = QAccessible::queryAccessibleInterface(TradeSession::view(w->dw_1));
        QVERIFY(payments && payments->tableInterface());
        QCOMPARE(payments->tableInterface()->selectedRowCount(), 0);
    }

    // A screen reader hears the highlight change as it hears a table's selection change: a
    // row added and one removed on a click, nothing when the row clicked is the one already
    // highlighted; when every row is highlighted or stops being so, the first row added or
    // removed and one word of several changes. The project ledger query of the same side
    // clears its highlight and sorts on a header click: no row is named by its place before
    // the sort, where another record stands now.
    void highlight_changes_are_told_data() { header_and_empty_room_highlight_every_row_data(); }
    void highlight_changes_are_told()
    {
        QFETCH(QString, table);
        QFETCH(QString, rows);
        const bool payables = table == QLatin1String("rkyf");
        const QString ledger = payables ? QStringLiteral("yftz") : QStringLiteral("ystz");
        const QString amount = payables ? QStringLiteral("yfje") : QStringLiteral("ysje");
        const QString rows_of_ledger = QStringLiteral("INSERT INTO %1 (id, xmbh, xybh, sm, %2) VALUES (%3)").arg(ledger, amount);
        LedgerSheet *w = open_with_x2_clicked(
            table, rows,
            {QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('P1', '一号工程')"),
             QStringLiteral("INSERT INTO xyxx (xmbh, xybh, xymc) VALUES ('P1', 'C1', '道路合同')"),
             rows_of_ledger.arg(QStringLiteral("1, 'P1', 'C1', '一', 300")),
             rows_of_ledger.arg(QStringLiteral("2, 'P1', 'C1', '二', 100")),
             rows_of_ledger.arg(QStringLiteral("3, 'P1', 'C1', '三', 200")),
             may_use("m_cx"), may_use(payables ? "m_yfcx" : "m_yscx")});
        QVERIFY(w);
        listened() = TradeSession::view(w->dw_2);
        told().clear();
        // Qt's accessibility on, as when a screen reader listens.
        QPlatformAccessibility *layer = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(layer);
        const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(hear);
        layer->setActive(true);
        struct Restore {
            QPlatformAccessibility *layer;
            QAccessible::UpdateHandler handler;
            ~Restore()
            {
                layer->setActive(false);
                QAccessible::installUpdateHandler(handler);
            }
        } restore{layer, before};
        auto *header = w->dw_2->findChild<ListHeader *>();
        QVERIFY(header && header->isVisible());
        walk({
            {QStringLiteral("the first row"), [&] { TradeSession::click_cell(w->dw_2, 1, QStringLiteral("gysmc")); },
             {QStringLiteral("+0"), QStringLiteral("-2")}},
            {QStringLiteral("the same row"), [&] { TradeSession::click_cell(w->dw_2, 1, QStringLiteral("ysje")); }, {}},
            {QStringLiteral("the header"),
             [&] { QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2)); },
             {QStringLiteral("+1"), QStringLiteral("within")}},
            {QStringLiteral("the second row"), [&] { TradeSession::click_cell(w->dw_2, 2, QStringLiteral("gysmc")); },
             {QStringLiteral("-0"), QStringLiteral("within")}},
            {QStringLiteral("below the last row"),
             [&] {
                 QAbstractItemView *v = TradeSession::view(w->dw_2);
                 QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->viewport()->rect().bottomLeft() + QPoint(5, -5));
             },
             {QStringLiteral("+0"), QStringLiteral("within")}},
            {QStringLiteral("the first row"), [&] { TradeSession::click_cell(w->dw_2, 1, QStringLiteral("gysmc")); },
             {QStringLiteral("-1"), QStringLiteral("within")}},
            {QStringLiteral("the third row"), [&] { TradeSession::click_cell(w->dw_2, 3, QStringLiteral("gysmc")); },
             {QStringLiteral("+2"), QStringLiteral("-0")}},
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(TradeSession::highlighted(w->dw_2), QList<int>{3});

        // The query: 一 (300) clicked, in the first row; the header 金额 sorts it to the last.
        auto *q = s.open_from_menu<QuerySheet>(payables ? "m_yfcx" : "m_yscx", payables ? "w_cx_yf" : "w_cx_ys");
        QVERIFY(q);
        TradeSession::click(q->cb_1);
        q->dw_1->set_sort(QStringLiteral("id A"));
        q->dw_1->sort();
        TradeSession::click_cell(q->dw_1, 1, QStringLiteral("sm"));
        QCOMPARE(TradeSession::highlighted(q->dw_1), QList<int>{1});
        listened() = TradeSession::view(q->dw_1);
        walk({
            {QStringLiteral("the query's header"), [&] { TradeSession::click_header(q->dw_1, amount + QStringLiteral("_t")); }, {}},
            {QStringLiteral("the query's first row"), [&] { TradeSession::click_cell(q->dw_1, 1, QStringLiteral("sm")); },
             {QStringLiteral("+0")}},
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(q->dw_1->get_item_string(3, QStringLiteral("sm")), QStringLiteral("一"));
        QCOMPARE(TradeSession::highlighted(q->dw_1), QList<int>{1});
        QVERIFY(s.box_texts().isEmpty());
    }
};

TUVO_TEST(TestLedgerHighlight);
#include "tst_ledger_highlight.moc"
