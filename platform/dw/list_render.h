#pragma once

#include "list_def.h"

#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QVector>

class ListStore;
class QPainter;

// Where a list's objects stand, in layout units. A grid or tabular list closes up the
// columns that are hidden (on the screen and on paper alike), so everything right of a
// hidden column moves left by its width and whatever stands over it is hidden too; a
// free-form list keeps every position as written.
class ListGeometry {
public:
    ListGeometry() = default;
    explicit ListGeometry(const ListDef &def);

    bool closes_up() const { return m_close_up; }
    // The list's fields: visible columns and computed fields of the detail band, left to
    // right (free-form: top to bottom, then left to right), as indices into def.objects.
    const QVector<int> &fields() const { return m_fields; }
    // x after closing up; false when it stands over a hidden column.
    bool place_x(int ux, int *out) const;
    // Right end of the rightmost visible object of the detail band.
    int detail_width() const { return m_width; }
    // Band heights; a detail band of height 0 gets one line of the list's font.
    int band_height(ListBand band) const;

private:
    struct Span { int from, to; };
    bool m_close_up = false;
    QVector<int> m_fields;
    QVector<Span> m_hidden;
    int m_width = 0;
    int m_heights[4] = {0, 0, 0, 0};
};

// One object of a band as it is drawn: positions in layout units from the band's top-left.
struct ListItem {
    enum Kind { Text, Value, Check, Picture };
    Kind kind = Text;
    const ListObject *object = nullptr;
    QString name;
    int row = 0;          // the detail row it shows; 0 outside the detail band
    QRectF rect;
    QString text;
    QString filename;     // Picture
    bool checked = false; // Check
};

// Page numbers for page() and pagecount() in computed fields; both 0 on the screen.
struct ListPageInfo {
    int page = 0;
    int pages = 0;
};

// The visible objects of `band` for `row` (0 outside the detail band), in layout order.
QVector<ListItem> band_items(const ListStore &store, const ListGeometry &geo, ListBand band,
                             int row, const ListPageInfo &page = {});

// How layout units become device pixels: origin of the band, pixels per unit across and
// down, and the factor for point sizes (the zoom).
struct ListPaint {
    QPointF origin;
    double sx = 1, sy = 1;
    double font_scale = 1;
    bool grid_lines = false;  // frame every field and header text (grid lists on paper)
    double rule_px = 1;       // width of a ruled list's rules; 1 and less: whole pixels
    bool paper = false;       // texts drawn as on paper (paper_font)
};

// A font as texts are drawn on paper: each character with the font's own glyph for it. The
// glyphs a font swaps in by context (the Chinese faces give digits after a Latin letter
// glyphs of their own) stand for no character in a PDF's text, which would lose them.
QFont paper_font(QFont font);

// Pixels per layout unit on this screen at a zoom in percent.
ListPaint screen_paint(int zoom_percent);

void paint_items(QPainter &p, const ListDef &def, const QVector<ListItem> &items,
                 const ListPaint &how);
QRectF item_rect(const ListItem &item, const ListPaint &how);
// The topmost item under a device point; null when none.
const ListItem *item_at(const QVector<ListItem> &items, const ListPaint &how, const QPointF &pt);

// A ruled list ("ruled": true) is drawn as a ruled table: each band has rules at its left
// and right edges and between its cells, the header a rule above and below it, every row
// and the summary one below. Where the cells of a band end and begin, in layout units, left
// to right: its objects' edges, two that stand a few units apart taken as one, those near a
// column's edge put on it, and the right edge of the rows.
QVector<double> rule_columns(const ListDef &def, const ListGeometry &geo, ListBand band);
// Draws the rules of `band` (nothing for a list that is not ruled, or for the footer):
// `how.origin` is the band's top-left, `height_px` its height on the device; `top` adds the
// rule along its top to a row or summary (one that stands apart from what is above it).
void paint_band_rules(QPainter &p, const ListDef &def, const ListGeometry &geo, ListBand band,
                      const ListPaint &how, double height_px, bool top = false);
// The same at the band's rule_columns, worked out once by a caller that draws many rows.
void paint_band_rules(QPainter &p, const QVector<double> &columns, ListBand band,
                      const ListPaint &how, double height_px, bool top = false);

// The font of an object (or of the list when `object` is null) at a zoom factor.
QFont list_font(const ListDef &def, const ListObject *object, double scale = 1.0);

// A bitmap object's picture: a file below the working directory, a picture the program
// draws by that name, or our own arrows for the sort pictures "up.bmp" and "down.bmp".
QPixmap list_picture(const QString &filename, const QSize &size);
