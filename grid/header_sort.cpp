/*
 * Sorts a list by a clicked header column and keeps the bitmap p_sort in the header as the
 * direction marker. A new column recreates the arrow pointing up and sorts ascending; clicking the
 * same column again swaps the bitmap and the sort order together.
 */
#include "header_sort.h"

#include "dw/list_control.h"

namespace {

const QString up_bmp = QStringLiteral(".\\sysbmp\\up.bmp");
const QString down_bmp = QStringLiteral(".\\sysbmp\\down.bmp");

} // namespace

void sort_by_header(ListControl *list, QString &last_column, const QString &column, int arrow_x)
{
    if (column != last_column) {
        // Destroying before creating keeps a single p_sort when the column changes.
        list->modify(QStringLiteral("destroy p_sort"));
        last_column = column;
        list->modify(QStringLiteral("create bitmap(band=foreground filename=\"") + up_bmp
                     + QStringLiteral("\" x=\"") + QString::number(arrow_x)
                     + QStringLiteral("\" y=\"17\" height=\"65\" width=\"65\" border=\"0\" "
                                      "name=p_sort visible=\"1\")"));
        list->set_sort(column + QStringLiteral(" A"));
        list->sort();
        return;
    }
    // The arrow tells the direction: up is ascending, so the next click turns it.
    if (list->describe(QStringLiteral("p_sort.filename")) == up_bmp) {
        // The bitmap's file name is the only record of the current direction, so arrow and order
        // change together.
        list->modify(QStringLiteral("p_sort.filename='") + down_bmp + QLatin1Char('\''));
        list->set_sort(column + QStringLiteral(" D"));
    } else {
        list->modify(QStringLiteral("p_sort.filename='") + up_bmp + QLatin1Char('\''));
        list->set_sort(column + QStringLiteral(" A"));
    }
    list->sort();
}
