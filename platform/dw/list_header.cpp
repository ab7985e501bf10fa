/*
 * Widgets that draw a list's non-detail bands: the header over a grid's columns, bars for the
 * other bands, and a foreground layer over everything. Each one reads the store, geometry and
 * paint settings from its ListBandHost and sets only the origin from its own scroll position. It
 * gets its band's items from band_items and draws them either with paint_band or, for the
 * foreground, with paint_items directly. The header and the bars use those same items and origin
 * to find the object under the pointer, and they pass every press or double click to band_mouse
 * instead of handling it themselves.
 */
#include "list_header.h"

#include "list_store.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// A band's height in pixels, or 0 for a band with no height, so its bar takes no room: 30 units at
// sy 0.8 gives 24.
int band_px(const ListBandHost *host, ListBand band)
{
    const int units = host->band_geometry().band_height(band);
    return units > 0 ? int(std::lround(units * host->band_paint().sy)) : 0;
}

void paint_band(QWidget *w, const ListBandHost *host, const QVector<ListItem> &items,
                const ListPaint &how, ListBand band)
{
    QPainter p(w);
    const QPalette &pal = w->palette();
    const bool header = band == ListBand::Header;
    // The header is drawn on the button colour with a rule along its bottom; other bands use the
    // base colour.
    p.fillRect(w->rect(), header ? pal.button() : pal.base());
    if (header) {
        p.setPen(pal.mid().color());
        p.drawLine(w->rect().bottomLeft(), w->rect().bottomRight());
    }
    p.setPen(pal.text().color());
    paint_items(p, host->band_store().definition(), items, how);
    // The summary is ruled as on paper, below and at the sides only, also where it stands at
    // the foot of the list apart from the rows.
    ListPaint rules = how;
    // The rules keep the horizontal shift, but y is reset so they fit within this widget's own
    // height.
    rules.origin.setY(0);
    paint_band_rules(p, host->band_store().definition(), host->band_geometry(), band, rules,
                     w->height());
}

} // namespace

// --- header ----------------------------------------------------------------------------

ListHeader::ListHeader(ListBandHost *host, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_host(host)
{
    // Clicking, moving and resizing sections, and the sort indicator, are all off. Section sizes
    // are set by the list, and presses go to band_mouse.
    setSectionsClickable(false);
    setSectionsMovable(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setMinimumSectionSize(1);
}

ListPaint ListHeader::paint_at() const
{
    ListPaint how = m_host->band_paint();
    // The header follows the table's horizontal scroll through QHeaderView's offset.
    how.origin = QPointF(-offset(), 0);
    return how;
}

QVector<ListItem> ListHeader::items() const
{
    // Row 0: the header band reads no row.
    return band_items(m_host->band_store(), m_host->band_geometry(), ListBand::Header, 0);
}

QSize ListHeader::sizeHint() const
{
    // The height comes from the band, so a header band of zero height takes no room.
    return QSize(QHeaderView::sizeHint().width(), band_px(m_host, ListBand::Header));
}

void ListHeader::paintEvent(QPaintEvent *)
{
    paint_band(viewport(), m_host, items(), paint_at(), ListBand::Header);
    if (m_host->band_store().definition().layout != ListDef::Layout::Grid)
        return;
    // A grid's header marks where its columns meet.
    QPainter p(viewport());
    p.setPen(palette().mid().color());
    for (int s = 0; s < count(); ++s) {
        // A line is drawn on the last pixel of each section, in viewport coordinates, so it moves
        // with the scroll.
        const int x = sectionViewportPosition(s) + sectionSize(s) - 1;
        p.drawLine(x, 0, x, viewport()->height());
    }
}

void ListHeader::mousePressEvent(QMouseEvent *event)
{
    const QVector<ListItem> all = items();
    // The items are built again on each press, so the hit matches the current data and scroll
    // position.
    m_host->band_mouse(viewport(), ListBand::Header, event, false,
                       item_at(all, paint_at(), event->position()));
}

void ListHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QVector<ListItem> all = items();
    m_host->band_mouse(viewport(), ListBand::Header, event, true,
                       item_at(all, paint_at(), event->position()));
}

// Move and release events are accepted and not passed to QHeaderView, so no section drag or resize
// can begin.
void ListHeader::mouseMoveEvent(QMouseEvent *event) { event->accept(); }
void ListHeader::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

// --- bars ------------------------------------------------------------------------------

ListBandBar::ListBandBar(ListBandHost *host, ListBand band, QWidget *parent)
    : QWidget(parent), m_host(host), m_band(band)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    // The bar stays 0 px high until update_height is called.
    setFixedHeight(0);
}

void ListBandBar::update_height()
{
    setFixedHeight(band_px(m_host, m_band));
    update();
}

QSize ListBandBar::sizeHint() const { return QSize(100, band_px(m_host, m_band)); }

ListPaint ListBandBar::paint_at() const
{
    ListPaint how = m_host->band_paint();
    // Bars do not scroll themselves; they shift by the host's horizontal scroll.
    how.origin = QPointF(-m_host->band_scroll(), 0);
    return how;
}

QVector<ListItem> ListBandBar::items() const
{
    const ListStore &store = m_host->band_store();
    // Computed fields outside the detail band read the current row, or the first.
    const int row = store.row_count() > 0 ? qMax(1, store.get_row()) : 0;
    return band_items(store, m_host->band_geometry(), m_band, row);
}

void ListBandBar::paintEvent(QPaintEvent *)
{
    paint_band(this, m_host, items(), paint_at(), m_band);
}

void ListBandBar::mousePressEvent(QMouseEvent *event)
{
    const QVector<ListItem> all = items();
    m_host->band_mouse(this, m_band, event, false, item_at(all, paint_at(), event->position()));
}

void ListBandBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QVector<ListItem> all = items();
    m_host->band_mouse(this, m_band, event, true, item_at(all, paint_at(), event->position()));
}

// --- foreground ----------------------------------------------------------------------------

ListForeground::ListForeground(ListBandHost *host, QWidget *parent)
    : QWidget(parent), m_host(host)
{
    // It lies over the other widgets but takes no mouse input or focus and paints no background,
    // so whatever is beneath shows through and receives the clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

ListPaint ListForeground::paint_at() const
{
    ListPaint how = m_host->band_paint();
    // Without an origin function the band starts at the widget's top-left. Only x follows the
    // scroll.
    const QPoint o = m_origin ? m_origin() : QPoint();
    how.origin = QPointF(o.x() - m_host->band_scroll(), o.y());
    return how;
}

QVector<ListItem> ListForeground::items() const
{
    return band_items(m_host->band_store(), m_host->band_geometry(), ListBand::Foreground, 0);
}

void ListForeground::paintEvent(QPaintEvent *)
{
    const QVector<ListItem> all = items();
    if (all.isEmpty())
        return;
    QPainter p(this);
    p.setPen(palette().text().color());
    paint_items(p, m_host->band_store().definition(), all, paint_at());
}
