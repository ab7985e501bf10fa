/*
 * Draws and hit-tests a free-form list as an item view whose only widget is the editor of the
 * current cell. Each row is the detail band at a pixel height scaled from layout units, and rows
 * are stacked from the top; the scroll bars hold plain pixel offsets. Store rows are 1-based and
 * model indexes 0-based, so every call that crosses between them adds or subtracts one.
 * paint_for_row moves the host's paint settings to a row's top-left minus the scroll offsets, and
 * visualRect, object_at and paintEvent all go through it, so drawing and hit-testing line up. The
 * scroll ranges come only from updateGeometries, which reads the row count and the detail width at
 * the moment it runs.
 */
#include "list_form.h"

#include "list_model.h"
#include "list_store.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

ListFormBase::ListFormBase(ListBandHost *host, QWidget *parent)
    : QAbstractItemView(parent), m_host(host)
{
    // Selection lives in the store (see paintEvent), so the view's own selection is switched off
    // and setSelection does nothing.
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

int ListFormBase::row_height() const
{
    const ListPaint how = m_host->band_paint();
    // The detail band's height in units times the vertical scale, rounded and at least 1, so the
    // divisions in indexAt, object_at and paintEvent never divide by zero: 20 units at sy 1.25
    // gives 25 px.
    return qMax(1, int(std::lround(m_host->band_geometry().band_height(ListBand::Detail) * how.sy)));
}

ListPaint ListFormBase::paint_for_row(int row) const
{
    ListPaint how = m_host->band_paint();
    // Row 1 starts at y 0. With a row height of 25 and a vertical offset of 30, row 3 starts at 2
    // * 25 - 30 = 20.
    how.origin = QPointF(-horizontalOffset(), (row - 1) * row_height() - verticalOffset());
    return how;
}

QRect ListFormBase::row_rect(int row) const
{
    return QRect(0, (row - 1) * row_height() - verticalOffset(), viewport()->width(), row_height());
}

QRect ListFormBase::visualRect(const QModelIndex &index) const
{
    const auto *m = qobject_cast<const ListModel *>(model());
    const ListObject *o = m ? m->field(index.column()) : nullptr;
    if (!o || !index.isValid())
        return {};
    int x = 0;
    m_host->band_geometry().place_x(o->x, &x);
    ListItem it;
    const int band_h = m_host->band_geometry().band_height(ListBand::Detail);
    // An object with no height of its own reaches down to the bottom of the band, and never gets a
    // negative height: y 5 in a 20-unit band gives 15 units.
    it.rect = QRectF(x, o->y, o->width, o->height > 0 ? o->height : qMax(0, band_h - o->y));
    return item_rect(it, paint_for_row(index.row() + 1)).toRect();
}

void ListFormBase::scrollTo(const QModelIndex &index, ScrollHint)
{
    if (!index.isValid())
        return;
    const QRect r = row_rect(index.row() + 1);
    QScrollBar *v = verticalScrollBar();
    // A row above the top scrolls up by its overhang. A row below the bottom scrolls down just
    // enough to show its bottom, but never past its top. For example, in a 100 px viewport a row
    // at 90..114 scrolls by min(90, 114 - 100 + 1) = 15.
    if (r.top() < 0)
        v->setValue(v->value() + r.top());
    else if (r.bottom() > viewport()->height())
        v->setValue(v->value() + qMin(r.top(), r.bottom() - viewport()->height() + 1));
    // The cell is measured after the vertical scroll, but only its x is used, with the same rule
    // applied sideways.
    const QRect cell = visualRect(index);
    QScrollBar *h = horizontalScrollBar();
    if (cell.left() < 0)
        h->setValue(h->value() + cell.left());
    else if (cell.right() > viewport()->width())
        h->setValue(h->value() + qMin(cell.left(), cell.right() - viewport()->width() + 1));
}

QModelIndex ListFormBase::indexAt(const QPoint &point) const
{
    if (!model())
        return {};
    // Negative positions are rejected separately because integer division truncates toward zero: y
    // -10 would otherwise land in row 1.
    const int row = (point.y() + verticalOffset()) / row_height() + 1;
    if (point.y() + verticalOffset() < 0 || row > model()->rowCount())
        return {};
    // Columns are searched from the last one down, so where fields overlap, the later column wins.
    for (int c = model()->columnCount() - 1; c >= 0; --c) {
        const QModelIndex i = model()->index(row - 1, c);
        if (visualRect(i).contains(point))
            return i;
    }
    return {};
}

QString ListFormBase::object_at(const QPoint &pos, int *row) const
{
    *row = 0;
    if (!model())
        return {};
    const int r = (pos.y() + verticalOffset()) / row_height() + 1;
    if (pos.y() + verticalOffset() < 0 || r > model()->rowCount())
        return {};
    *row = r;
    // Unlike indexAt, this tests every object of the detail band, not only the model's fields, and
    // reports the object's name.
    const QVector<ListItem> items = band_items(m_host->band_store(), m_host->band_geometry(),
                                               ListBand::Detail, r);
    const ListItem *hit = item_at(items, paint_for_row(r), pos);
    return hit ? hit->name : QString();
}

QModelIndex ListFormBase::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const QModelIndex cur = currentIndex();
    if (!model() || model()->rowCount() == 0 || model()->columnCount() == 0)
        return {};
    const int rows = model()->rowCount();
    const int cols = model()->columnCount();
    // With no current index, movement starts from the top-left cell.
    const int r = cur.isValid() ? cur.row() : 0;
    const int c = cur.isValid() ? cur.column() : 0;
    // A page is as many whole rows as fit in the viewport, and at least 1.
    const int page = qMax(1, viewport()->height() / row_height());
    switch (action) {
    case MoveUp: return model()->index(qMax(0, r - 1), c);
    case MoveDown: return model()->index(qMin(rows - 1, r + 1), c);
    case MovePageUp: return model()->index(qMax(0, r - page), c);
    case MovePageDown: return model()->index(qMin(rows - 1, r + page), c);
    case MoveHome: return model()->index(r, 0);
    case MoveEnd: return model()->index(r, cols - 1);
    case MoveLeft:
    case MovePrevious:
        // Moving left or right stops at the first or last field instead of wrapping to another
        // row.
        return c > 0 ? model()->index(r, c - 1) : cur;
    case MoveRight:
    case MoveNext:
        return c + 1 < cols ? model()->index(r, c + 1) : cur;
    }
    return cur;
}

// The offsets are simply the scroll bars' pixel values.
int ListFormBase::horizontalOffset() const { return horizontalScrollBar()->value(); }
int ListFormBase::verticalOffset() const { return verticalScrollBar()->value(); }
bool ListFormBase::isIndexHidden(const QModelIndex &) const { return false; }
void ListFormBase::setSelection(const QRect &, QItemSelectionModel::SelectionFlags) {}
QRegion ListFormBase::visualRegionForSelection(const QItemSelection &) const { return {}; }

void ListFormBase::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    const QPalette &pal = palette();
    p.fillRect(event->rect(), pal.base());
    if (!model())
        return;
    const ListStore &store = m_host->band_store();
    const int rh = row_height();
    // Only rows that meet the dirty rect are drawn, clamped to 1..rowCount. A rect top of 0 with
    // offset 60 and height 25 starts at row 60 / 25 + 1 = 3.
    const int first = qMax(1, (event->rect().top() + verticalOffset()) / rh + 1);
    const int last = qMin(model()->rowCount(), (event->rect().bottom() + verticalOffset()) / rh + 1);
    for (int row = first; row <= last; ++row) {
        const bool selected = store.is_selected(row);
        if (selected)
            p.fillRect(row_rect(row), pal.highlight());
        p.setPen(selected ? pal.highlightedText().color() : pal.text().color());
        paint_items(p, store.definition(),
                    band_items(store, m_host->band_geometry(), ListBand::Detail, row),
                    paint_for_row(row));
    }
    const QModelIndex cur = currentIndex();
    // The focus frame is skipped while an editor widget covers the current cell.
    if (cur.isValid() && hasFocus() && !indexWidget(cur)) {
        QStyleOptionFocusRect o;
        o.initFrom(this);
        o.rect = visualRect(cur);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
}

void ListFormBase::updateGeometries()
{
    const ListPaint how = m_host->band_paint();
    const int rows = model() ? model()->rowCount() : 0;
    // The vertical range is the height of all rows less one viewport, and not below 0: 10 rows of
    // 25 px in a 100 px viewport scroll from 0 to 150.
    verticalScrollBar()->setRange(0, qMax(0, rows * row_height() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(qMax(1, row_height() / 4));
    const int width = int(std::lround(m_host->band_geometry().detail_width() * how.sx));
    horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(20);
    QAbstractItemView::updateGeometries();
}

void ListFormBase::scrollContentsBy(int dx, int dy)
{
    QAbstractItemView::scrollContentsBy(dx, dy);
    // Every position is derived from the offsets, so the whole viewport is repainted rather than
    // relying on the scrolled pixels.
    viewport()->update();
}
