#include "accounting_fixture.h"
#include "date_mask_edit.h"
#include "dw/list_print.h"
#include "statistics_fixture.h"
#include "test_registry.h"
#include "uo_button_xp.h"
#include "w_tj_xm.h"

#include <QHeaderView>
#include <QImage>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <cmath>

namespace {

bool dark(const QImage &image, int x, int y) { return image.valid(x, y) && qGray(image.pixel(x, y)) < 128; }

// A dark pixel within `reach` of (x, y), across or down.
bool dark_near(const QImage &image, int x, int y, int reach, bool across)
{
    for (int d = -reach; d <= reach; ++d)
        if (dark(image, across ? x + d : x, across ? y : y + d))
            return true;
    return false;
}

// Where the rules of `band` stand on the screen, in pixels of the list's bands.
QVector<int> screen_columns(ListControl *list, ListBand band)
{
    const ListDef &def = list->store()->definition();
    const ListPaint how = screen_paint(def.print.zoom);
    const QVector<double> units = rule_columns(def, ListGeometry(def), band);
    QVector<int> out;
    for (int i = 0; i < units.size(); ++i)
        out << int(std::round(units[i] * how.sx)) - (i + 1 == units.size() ? 1 : 0);
    return out;
}

} // namespace

// The accounting report is a ruled table, on the screen and on paper: rules above and below
// the header, below every row and the totals, at both edges and between the columns.
class TestRuledReport : public QObject {
    Q_OBJECT

    AccountingSession s;

    w_tj_xm *run()
    {
        if (!s.start(statistics_seed()))
            return nullptr;
        auto *w = s.open_from_menu<w_tj_xm>("m_xmhs", "w_tj_xm");
        if (!w)
            return nullptr;
        AccountingSession::type_date(w->em_2, QStringLiteral("2026-03-01"));
        AccountingSession::type_date(w->em_3, QStringLiteral("2026-03-31"));
        s.click(w->cb_1);
        return w->dw_1->row_count() == 4 ? w : nullptr;
    }

private slots:
    void cleanup() { s.end(); }

    void rules_on_the_screen()
    {
        w_tj_xm *w = run();
        QVERIFY(w);
        auto *grid = qobject_cast<QTableView *>(AccountingSession::view(w->dw_1));
        QVERIFY(grid && grid->isVisible());
        const QVector<int> columns = screen_columns(w->dw_1, ListBand::Detail);
        QCOMPARE(columns.size(), 8);   // both edges and between the seven columns
        ListBandBar *totals = nullptr;
        for (ListBandBar *bar : w->dw_1->findChildren<ListBandBar *>())
            if (bar->band() == ListBand::Summary && bar->isVisible())
                totals = bar;
        QVERIFY(totals);
        // 合计 spans the two names, one empty cell the two dates.
        const QVector<int> cells = screen_columns(w->dw_1, ListBand::Summary);
        QCOMPARE(cells, (QVector<int>{columns[0], columns[2], columns[3], columns[4], columns[5],
                                     columns[7]}));

        // The report is wider than the list: its left part, then its right part.
        for (const int scroll : {0, grid->horizontalScrollBar()->maximum()}) {
            grid->horizontalScrollBar()->setValue(scroll);
            testkit::settle();
            const QImage rows = grid->viewport()->grab().toImage();
            const QImage head = grid->horizontalHeader()->viewport()->grab().toImage();
            const QImage sum = totals->grab().toImage();
            auto shown = [&](int x) { return x - scroll >= 0 && x - scroll + 3 < rows.width(); };
            int seen = 0;
            for (int i = 0; i < columns.size(); ++i) {
                const int x = columns[i] - scroll;
                if (!shown(columns[i]))
                    continue;
                ++seen;
                for (int r = 0; r < 4; ++r) {
                    const int top = grid->rowViewportPosition(r);
                    QVERIFY2(dark(rows, x, top + 3), qPrintable(QStringLiteral("row %1, rule %2").arg(r).arg(i)));
                    QVERIFY2(!dark(rows, x + 3, top + 3), qPrintable(QStringLiteral("row %1, rule %2").arg(r).arg(i)));
                }
                QVERIFY2(dark(head, x, head.height() / 4), qPrintable(QString::number(i)));
                // Between the names and between the dates the totals have no rule.
                QCOMPARE(dark(sum, x, 3), i != 1 && i != 6);
            }
            QVERIFY(seen >= 3);
            for (int c = 0; c + 1 < columns.size(); ++c) {
                const int mid = (columns[c] + columns[c + 1]) / 2;
                if (!shown(mid))
                    continue;
                for (int r = 0; r < 4; ++r) {
                    const int bottom = grid->rowViewportPosition(r) + grid->rowHeight(r) - 1;
                    QVERIFY2(dark(rows, mid - scroll, bottom), qPrintable(QStringLiteral("row %1, column %2").arg(r).arg(c)));
                    QVERIFY(!dark(rows, mid - scroll, bottom - 2));
                }
                // Nothing below the last row.
                QVERIFY(!dark(rows, mid - scroll, grid->rowViewportPosition(3) + grid->rowHeight(3) + 4));
                // The header is ruled above and below, the totals below only, as on paper,
                // although they stand apart from the rows at the foot of the list.
                QVERIFY(dark(head, mid - scroll, 0));
                QVERIFY(dark(head, mid - scroll, head.height() - 1));
                for (int y = 0; y < 3; ++y)
                    QVERIFY2(!dark(sum, mid - scroll, y), qPrintable(QStringLiteral("column %1, y %2").arg(c).arg(y)));
                QVERIFY(dark(sum, mid - scroll, sum.height() - 1));
            }
        }
    }

    void rules_on_paper()
    {
        w_tj_xm *w = run();
        QVERIFY(w);
        const QString pdf = s.dir.filePath(QStringLiteral("report.pdf"));
        // Landscape: the report is wider than an upright A4.
        w->dw_1->modify(QStringLiteral("DataWindow.Print.Orientation=1"));
        QCOMPARE(w->dw_1->print_to_pdf(pdf), 1);
        QProcess ppm;
        ppm.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-aa"), QStringLiteral("no"),
                   QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                   QStringLiteral("-singlefile"), pdf, s.dir.filePath(QStringLiteral("page"))});
        QVERIFY(ppm.waitForFinished(60000) && ppm.exitCode() == 0);
        const QImage page(s.dir.filePath(QStringLiteral("page.png")));
        QVERIFY(!page.isNull());

        const ListDef &def = w->dw_1->store()->definition();
        // Layout units to pixels at 150 dpi: 173 units a centimetre across, 151 down.
        auto px_x = [](double units) { return int(std::lround(units / 173.0 / 2.54 * 150)); };
        auto px_y = [](double units) { return int(std::lround(units / 151.0 / 2.54 * 150)); };
        const double left = def.print.margin_left, top = def.print.margin_top;
        const QVector<double> columns = rule_columns(def, ListGeometry(def), ListBand::Detail);
        QCOMPARE(columns.size(), 8);
        const double header = def.header_height, row = def.detail_height;
        // Rules between the columns, in the header and in every row.
        for (double c : columns) {
            QVERIFY2(dark_near(page, px_x(left + c), px_y(top + header / 4), 2, true),
                     qPrintable(QString::number(c)));
            for (int r = 0; r < 4; ++r)
                QVERIFY2(dark_near(page, px_x(left + c), px_y(top + header + r * row + 10), 2, true),
                         qPrintable(QStringLiteral("row %1 at %2").arg(r).arg(c)));
        }
        // Rules above and below the header, below every row and below the totals.
        const int mid = px_x(left + (columns[0] + columns[1]) / 2);
        QVERIFY(dark_near(page, mid, px_y(top), 2, false));
        for (int r = 0; r <= 5; ++r)
            QVERIFY2(dark_near(page, mid, px_y(top + header + r * row), 2, false), qPrintable(QString::number(r)));
        // Nothing between them.
        QVERIFY(!dark_near(page, mid, px_y(top + header + row / 2 + 20), 2, false));
        QVERIFY(!dark_near(page, mid, px_y(top + header + 6 * row), 4, false));
    }
};

TUVO_TEST(TestRuledReport);
#include "tst_ruled_report.moc"
