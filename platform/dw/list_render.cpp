/*
 * Turns a list definition into drawable pieces and paints them. ListGeometry is built once from
 * the definition. It fixes the band heights and, for every layout but free-form, closes up hidden
 * detail columns so that later x positions shift left. band_items uses that geometry and the
 * store's data to produce ListItem values, in layout units, for one band and row. paint_items,
 * item_rect and item_at map those units to device pixels through a ListPaint, which screen_paint
 * fills from the screen's dpi and zoom; rule_columns and paint_band_rules draw the rules of ruled
 * lists, and list_picture supplies bitmaps.
 */
#include "list_render.h"

#include "expression.h"
#include "list_store.h"
#include "pictures.h"
#include "units.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

// --- geometry -------------------------------------------------------------------------

ListGeometry::ListGeometry(const ListDef &def)
{
    // Must be set before the sort below, whose comparator reads it through this, and before the
    // hidden spans are collected.
    m_close_up = def.layout != ListDef::Layout::FreeForm;
    m_heights[0] = def.header_height;
    m_heights[1] = def.detail_height;
    m_heights[2] = def.summary_height;
    m_heights[3] = def.footer_height;
    // A detail height of zero or less falls back to the list font's line height plus 6 pixels,
    // converted to layout units; the other bands keep whatever they were given, including 0.
    if (m_heights[1] <= 0) {
        const QFontMetricsF fm(list_font(def, nullptr));
        m_heights[1] = int(units::px_to_y(int(fm.height() + 6)));
    }

    // Only detail columns and computed fields are collected. One of zero or negative width counts
    // as hidden even when its visible flag is set.
    struct Field { int index, x, y, width; bool visible; };
    QVector<Field> all;
    for (int i = 0; i < def.objects.size(); ++i) {
        const ListObject &o = def.objects[i];
        if (o.band != ListBand::Detail
            || (o.kind != ListObjectKind::Column && o.kind != ListObjectKind::Compute))
            continue;
        all.append({i, o.x, o.y, o.width, o.visible && o.width > 0});
    }
    // Closed-up lists order fields by x alone, free-form ones by y and then x; stable_sort keeps
    // definition order for ties.
    std::stable_sort(all.begin(), all.end(), [this](const Field &a, const Field &b) {
        if (m_close_up || a.y == b.y)
            return a.x < b.x;
        return a.y < b.y;
    });
    if (m_close_up) {
        // A hidden column takes the room up to the next column with it.
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].visible)
                continue;
            // A hidden span runs from the column's x to the next field's x, or to its own right
            // end when it is last. Example: hidden at x=100, width 80, next field at x=190 gives
            // the span [100,190), so 90 units close up. When the next field starts at or before x,
            // no span is kept.
            const int to = i + 1 < all.size() ? all[i + 1].x : all[i].x + all[i].width;
            if (to > all[i].x)
                m_hidden.append({all[i].x, to});
        }
    }
    // fields() therefore lists def.objects indices in position order, not definition order.
    for (const Field &f : all)
        if (f.visible)
            m_fields.append(f.index);
    // The width is the largest right edge after closing up, over every visible detail object of
    // any kind, not only fields; objects over a hidden span do not count.
    for (const ListObject &o : def.objects) {
        int x = 0;
        if (o.band == ListBand::Detail && o.visible && place_x(o.x, &x))
            m_width = qMax(m_width, x + o.width);
    }
}

// Spans are neither sorted nor merged: each span wholly left of ux adds its length to the shift,
// and ux inside any span is rejected with *out untouched. With span [100,190): ux=250 gives 160,
// ux=90 stays 90, ux=150 returns false. With no spans, as in free-form lists, every ux passes
// unchanged.
bool ListGeometry::place_x(int ux, int *out) const
{
    int shift = 0;
    for (const Span &s : m_hidden) {
        if (ux >= s.from && ux < s.to)
            return false;
        if (ux >= s.to)
            shift += s.to - s.from;
    }
    *out = ux - shift;
    return true;
}

// Any band other than these four has height 0.
int ListGeometry::band_height(ListBand band) const
{
    switch (band) {
    case ListBand::Header: return m_heights[0];
    case ListBand::Detail: return m_heights[1];
    case ListBand::Summary: return m_heights[2];
    case ListBand::Footer: return m_heights[3];
    default: return 0;
    }
}

// --- items ----------------------------------------------------------------------------

QVector<ListItem> band_items(const ListStore &store, const ListGeometry &geo, ListBand band,
                             int row, const ListPageInfo &page)
{
    const ListDef &def = store.definition();
    const int band_h = geo.band_height(band);
    // A row counts only in the detail band and only within 1..row_count. Otherwise columns give no
    // item and computed fields are evaluated with row 0.
    const bool has_row = band == ListBand::Detail && row >= 1 && row <= store.row_count();
    // The screen shows its one page as page 1 of 1.
    const ListPrintPage on_page(store, qMax(1, page.page), qMax(1, page.pages));
    QVector<ListItem> out;
    for (const ListObject &o : def.objects) {
        if (o.band != band || !o.visible)
            continue;
        int x = 0;
        // Objects standing over a hidden column are dropped in every band, so header texts above a
        // hidden column go with it.
        if (!geo.place_x(o.x, &x))
            continue;
        ListItem it;
        it.object = &o;
        it.name = o.name;
        // paint_items frames grid items by a non-zero row, so only detail items carry one.
        it.row = band == ListBand::Detail ? row : 0;
        // Grid columns are written without a height: they fill the band below their y.
        const int h = o.height > 0 ? o.height : qMax(0, band_h - o.y);
        // Example: a detail band 72 high and a column at y=8 with height 0 gives h=64. An object
        // below the band's bottom gets 0 and is then skipped by paint_items as empty.
        it.rect = QRectF(x, o.y, o.width, h);
        switch (o.kind) {
        case ListObjectKind::Text:
            it.kind = ListItem::Text;
            it.text = o.text;
            break;
        case ListObjectKind::Bitmap:
            it.kind = ListItem::Picture;
            it.filename = o.filename;
            break;
        case ListObjectKind::Column:
            // Without a valid detail row a column yields no item at all, not an empty one.
            if (!has_row)
                continue;
            if (o.column.edit_style == EditStyle::CheckBox) {
                it.kind = ListItem::Check;
                // The raw stored string must equal the column's on value exactly; any other value,
                // empty included, is unchecked.
                it.checked = store.get_item_string(row, o.name) == o.column.checkbox_on;
            } else {
                it.kind = ListItem::Value;
                it.text = store.display_text(row, o.name);
            }
            break;
        case ListObjectKind::Compute:
            it.kind = ListItem::Value;
            it.text = store.display_text(has_row ? row : 0, o.name);
            break;
        }
        out.append(it);
    }
    return out;
}

// --- painting ---------------------------------------------------------------------------

ListPaint screen_paint(int zoom_percent)
{
    const double dpi = units::logical_dpi();
    // A zoom of 0 or less is taken as 100 percent. Example at 96 dpi and 100 percent: sx = 0.21875
    // and sy = 0.25 pixels per unit. At 200 percent both double and point sizes are scaled by 2.
    const double z = (zoom_percent > 0 ? zoom_percent : 100) / 100.0;
    ListPaint how;
    how.sx = 7.0 / 32.0 * dpi / 96.0 * z;
    how.sy = 0.25 * dpi / 96.0 * z;
    how.font_scale = z;
    return how;
}

QRectF item_rect(const ListItem &item, const ListPaint &how)
{
    // Origin plus units times sx across and sy down; width and height are scaled the same way.
    return QRectF(how.origin.x() + item.rect.x() * how.sx, how.origin.y() + item.rect.y() * how.sy,
                  item.rect.width() * how.sx, item.rect.height() * how.sy);
}

const ListItem *item_at(const QVector<ListItem> &items, const ListPaint &how, const QPointF &pt)
{
    // Searches from the end, so where rectangles overlap the item painted last, and so on top,
    // wins.
    for (int i = items.size() - 1; i >= 0; --i)
        if (item_rect(items[i], how).contains(pt))
            return &items[i];
    return nullptr;
}

QFont list_font(const ListDef &def, const ListObject *object, double scale)
{
    // Face and height fall back from the object to the list separately, face when empty and height
    // when zero. Weight falls back to 400, not to the list. A height still at or below 0 becomes 9
    // points, a scale of 0 or less counts as 1, and the weight is clamped to 100..900.
    const QString face = object && !object->font_face.isEmpty() ? object->font_face : def.font_face;
    int points = object && object->font_height ? object->font_height : def.font_height;
    if (points <= 0)
        points = 9;
    const int weight = object && object->font_weight ? object->font_weight : 400;
    QFont f;
    if (!face.isEmpty())
        f.setFamily(face);
    f.setPointSizeF(points * (scale > 0 ? scale : 1.0));
    f.setWeight(QFont::Weight(qBound(100, weight, 900)));
    return f;
}

QFont paper_font(QFont font)
{
    // PreferNoShaping is added to the strategy the font already has; no other setting changes.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

namespace {

// Alignment codes: 1 is right, 2 is centred, any other value is left.
Qt::Alignment horizontal(int alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

void draw_check(QPainter &p, const QRectF &cell, bool checked, int alignment, const QColor &ink)
{
    // The box side is 70% of the cell height but never wider than the cell. Left alignment insets
    // it by a fifth of a side, right alignment leaves the same margin on the right, and centring
    // puts it in the middle.
    const double side = qMin(cell.height() * 0.7, cell.width());
    double x = cell.left() + side * 0.2;
    if (alignment == 1)
        x = cell.right() - side * 1.2;
    else if (alignment == 2)
        x = cell.center().x() - side / 2;
    const QRectF box(x, cell.center().y() - side / 2, side, side);
    // save and restore keep the antialiasing, pen and brush set here from reaching later items.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, qMax(1.0, side / 12)));
    p.setBrush(Qt::white);
    p.drawRect(box);
    if (checked) {
        QPainterPath tick;
        tick.moveTo(box.left() + side * 0.2, box.top() + side * 0.52);
        tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.75);
        tick.lineTo(box.left() + side * 0.82, box.top() + side * 0.25);
        p.setPen(QPen(ink, qMax(1.5, side / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    p.restore();
}

} // namespace

void paint_items(QPainter &p, const ListDef &def, const QVector<ListItem> &items,
                 const ListPaint &how)
{
    // The painter's pen colour on entry is the ink for check boxes and frames.
    const QColor ink = p.pen().color();
    for (const ListItem &it : items) {
        const QRectF r = item_rect(it, how);
        // An item with an empty device rectangle is skipped whole, frame included.
        if (r.width() <= 0 || r.height() <= 0)
            continue;
        const int alignment = it.object ? it.object->alignment : 0;
        switch (it.kind) {
        case ListItem::Text:
        case ListItem::Value: {
            if (it.text.isEmpty())
                break;
            QFont font = list_font(def, it.object, how.font_scale);
            if (how.paper)
                font = paper_font(font);
            p.setFont(font);
            const QFontMetricsF fm(font, p.device());
            // The padding is 8 units' worth of sx, capped at a quarter of the cell width so narrow
            // cells keep room for text. Example: sx = 0.21875 gives 1.75 pixels a side.
            const double pad = qMin(2.0 * how.sx * 4, r.width() / 4);
            const QRectF inner = r.adjusted(pad, 0, -pad, 0);
            int flags = int(horizontal(alignment));
            // A field taller than two lines wraps its text from the top.
            if (inner.height() >= fm.height() * 2)
                flags |= Qt::AlignTop | Qt::TextWordWrap;
            else
                flags |= Qt::AlignVCenter | Qt::TextSingleLine;
            p.save();
            // The clip intersects any clip already set, so long or wrapped text cannot spill into
            // neighbours; restore drops it again.
            p.setClipRect(r, Qt::IntersectClip);
            p.drawText(inner, flags, it.text);
            p.restore();
            break;
        }
        case ListItem::Check:
            draw_check(p, r, it.checked, alignment, ink);
            break;
        case ListItem::Picture: {
            // The picture is asked for at the cell's size in whole pixels and drawn stretched into
            // the cell; a null pixmap draws nothing.
            const QPixmap pm = list_picture(it.filename, r.size().toSize());
            if (!pm.isNull())
                p.drawPixmap(r, pm, QRectF(pm.rect()));
            break;
        }
        }
        // A frame comes from the object's own border, or from grid lines on a non-picture item
        // that shows a detail row or belongs to the header. Pen width 0 gives a cosmetic one-pixel
        // line.
        const bool framed = (it.object && it.object->border != 0)
                            || (how.grid_lines && it.kind != ListItem::Picture
                                && (it.row > 0 || (it.object && it.object->band == ListBand::Header)));
        if (framed) {
            p.save();
            p.setPen(QPen(ink, 0));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            p.restore();
        }
    }
}

// --- rules -----------------------------------------------------------------------------

namespace {

// Edges closer than this are one rule: cells stand a few units apart.
constexpr double rule_join = 20;

// Left and right edges, after closing up, of the band's visible non-bitmap objects with positive
// width, sorted.
QVector<double> object_edges(const ListDef &def, const ListGeometry &geo, ListBand band)
{
    QVector<double> edges;
    for (const ListObject &o : def.objects) {
        int x = 0;
        if (o.band != band || !o.visible || o.width <= 0 || o.kind == ListObjectKind::Bitmap
            || !geo.place_x(o.x, &x))
            continue;
        edges << x << x + o.width;
    }
    std::sort(edges.begin(), edges.end());
    // Runs of edges a few units apart become one, in their middle.
    QVector<double> out;
    for (int i = 0; i < edges.size();) {
        int j = i + 1;
        // Each gap is measured from the previous edge, so a chain of close edges merges even when
        // its ends are further apart than rule_join. Example: 100, 110 and 125 become 112.5, while
        // 100 and 140 stay apart.
        while (j < edges.size() && edges[j] - edges[j - 1] <= rule_join)
            ++j;
        out.append((edges[i] + edges[j - 1]) / 2);
        i = j;
    }
    return out;
}

} // namespace

QVector<double> rule_columns(const ListDef &def, const ListGeometry &geo, ListBand band)
{
    // The detail edges are the reference columns for every band and the fallback when a band has
    // no edges of its own.
    const QVector<double> columns = object_edges(def, geo, ListBand::Detail);
    QVector<double> out = band == ListBand::Detail ? columns : object_edges(def, geo, band);
    if (out.isEmpty())
        out = columns;
    // The rows' edges hold for every band: a cell edge near one is put on it.
    for (double &x : out)
        for (double c : columns)
            if (qAbs(x - c) <= rule_join)
                x = c;
    const double right = geo.detail_width();
    // Edges within rule_join of the detail width, or beyond it, are dropped, and that width is
    // appended. Example: width 600 and edges 0, 200, 590 become 0, 200, 600. std::unique then
    // drops the adjacent equal values that snapping can leave.
    while (!out.isEmpty() && out.last() >= right - rule_join)
        out.removeLast();
    if (right > 0 && (out.isEmpty() || right > out.last()))
        out.append(right);
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void paint_band_rules(QPainter &p, const ListDef &def, const ListGeometry &geo, ListBand band,
                      const ListPaint &how, double height_px, bool top)
{
    // A list that is not ruled draws nothing; otherwise the columns are worked out for this one
    // call.
    if (def.ruled)
        paint_band_rules(p, rule_columns(def, geo, band), band, how, height_px, top);
}

void paint_band_rules(QPainter &p, const QVector<double> &columns, ListBand band,
                      const ListPaint &how, double height_px, bool top)
{
    // No height, fewer than two columns, or the footer or any other band draws nothing.
    if (height_px <= 0 || columns.size() < 2
        || (band != ListBand::Header && band != ListBand::Detail && band != ListBand::Summary))
        return;
    // At rule_px 1 or less, lines are cosmetic and rounded to whole pixels, and the last column
    // and the bottom are pulled one pixel in so they land inside the band. Wider rules are moved
    // half their width inward so the whole stroke stays inside.
    const bool whole_px = how.rule_px <= 1;
    const double w = whole_px ? 1 : how.rule_px;
    auto at_x = [&](double ux, bool last) {
        const double x = how.origin.x() + ux * how.sx;
        return whole_px ? std::round(x) - (last ? 1 : 0) : x + (last ? -w / 2 : w / 2);
    };
    const double y0 = how.origin.y();
    const double top_y = whole_px ? std::round(y0) : y0 + w / 2;
    const double bottom_y = whole_px ? std::round(y0 + height_px) - 1 : y0 + height_px - w / 2;
    const double left = at_x(columns.first(), false);
    const double right = at_x(columns.last(), true);
    p.save();
    // Antialiasing is off so that rounded one-pixel rules stay on single pixel rows and columns.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(p.pen().color(), whole_px ? 0 : w);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    for (int i = 0; i < columns.size(); ++i) {
        const double x = at_x(columns[i], i + 1 == columns.size());
        p.drawLine(QPointF(x, top_y), QPointF(x, bottom_y));
    }
    // The header always gets a top rule, a row or the summary only when top is set. Every band
    // gets its bottom rule, so stacked rows share one rule between them.
    if (top || band == ListBand::Header)
        p.drawLine(QPointF(left, top_y), QPointF(right, top_y));
    p.drawLine(QPointF(left, bottom_y), QPointF(right, bottom_y));
    p.restore();
}

// --- pictures ----------------------------------------------------------------------------

namespace {

// The sort arrows, drawn here when the picture files are not below the working directory.
QPixmap drawn_arrow(bool up, const QSize &size)
{
    QPixmap pm(size);
    // The transparent fill leaves only the triangle showing over the cell.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    QPainterPath tri;
    if (up) {
        tri.moveTo(w * 0.5, h * 0.2);
        tri.lineTo(w * 0.85, h * 0.78);
        tri.lineTo(w * 0.15, h * 0.78);
    } else {
        tri.moveTo(w * 0.15, h * 0.22);
        tri.lineTo(w * 0.85, h * 0.22);
        tri.lineTo(w * 0.5, h * 0.8);
    }
    tri.closeSubpath();
    p.setPen(QPen(QColor(30, 60, 120), qMax(1.0, w / 16)));
    p.setBrush(QColor(58, 110, 190));
    p.drawPath(tri);
    return pm;
}

} // namespace

QPixmap list_picture(const QString &filename, const QSize &size)
{
    // An empty size or a blank name gives a null pixmap, which paint_items skips.
    if (size.isEmpty() || filename.trimmed().isEmpty())
        return {};
    // A picture known to has_picture wins. Only otherwise is the name cut to its lower-cased last
    // path part, with backslashes read as separators, so "Images\UP.BMP" gets the drawn up arrow.
    if (has_picture(filename))
        return picture_pixmap(filename, size);
    QString key = filename.trimmed();
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    key = key.section(QLatin1Char('/'), -1).toLower();
    if (key == QLatin1String("up.bmp"))
        return drawn_arrow(true, size);
    if (key == QLatin1String("down.bmp"))
        return drawn_arrow(false, size);
    return {};
}
