// Painting of the menu items: backgrounds, highlights, gradients, check boxes, icons and
// texts. Rectangles are filled up to but not including their right and bottom edges, and
// lines stop one pixel short of their end point, so that neighbouring items and bands
// neither overlap nor leave gaps.

#include "nvo_supermenu_class.h"

#include "menu_item.h"

#include <QAction>
#include <QPainter>

using tagrect = nvo_supermenu_class::tagrect;

namespace {

// Unpacks a colour kept as one number: the low byte is red, the next green, the third blue, and
// higher bits are ignored; 0x0080FF gives red 255, green 128, blue 0.
QColor color_of(long c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

// An empty or inverted rectangle draws nothing; the width is right minus left, so the right column
// and bottom row stay unpainted.
void fill_rect(const menu_dc &dc, const tagrect &r, long color)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    dc.painter->fillRect(QRect(int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)),
                         color_of(color));
}

// A one-pixel line across or down, without its end point.
void line(const menu_dc &dc, long x1, long y1, long x2, long y2, long color)
{
    // Only straight lines are drawn; a slanted pair of points draws nothing. From (5,2) to (9,2)
    // this fills columns 5 to 8, and from (9,2) to (5,2) columns 6 to 9, so the end point is left
    // out either way. Equal points still give one pixel.
    if (y1 == y2)
        fill_rect(dc, {qMin(x1, x2 + 1), y1, qMax(x1 + 1, x2), y1 + 1}, color);
    else if (x1 == x2)
        fill_rect(dc, {x1, qMin(y1, y2 + 1), x1 + 1, qMax(y1 + 1, y2)}, color);
}

// draw_text paints with the pen, so this must come before each text it colours.
void set_text_color(const menu_dc &dc, long color) { dc.painter->setPen(color_of(color)); }

// Text from the rectangle's top; an ampersand underlines the character after it.
void draw_text(const menu_dc &dc, const QString &text, const tagrect &r, Qt::Alignment align)
{
    // The clip keeps a long text inside its item, and save/restore stops that clip from reaching
    // later drawing on the same painter.
    if (text.isEmpty() || r.right <= r.left || r.bottom <= r.top)
        return;
    const QRect box(int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top));
    dc.painter->save();
    dc.painter->setClipRect(box, Qt::IntersectClip);
    dc.painter->drawText(box, int(align | Qt::AlignTop) | Qt::TextShowMnemonic, text);
    dc.painter->restore();
}

// Any pixmap is stretched or shrunk to 16 by 16.
void draw_icon(const menu_dc &dc, long x, long y, const QPixmap &icon)
{
    dc.painter->drawPixmap(int(x), int(y), 16, 16, icon);
}

// The embossed look of a disabled item's icon: its shape in the light colour one pixel
// down and right, under the same shape in the shadow colour.
void draw_icon_disabled(const menu_dc &dc, long x, long y, const QPixmap &icon)
{
    // ARGB32 lets the alpha be read per pixel; a pixel at least half opaque becomes solid ink and
    // every other pixel stays transparent, so only the outline of the icon shows.
    const QImage img = icon.toImage().scaled(16, 16).convertToFormat(QImage::Format_ARGB32);
    auto shape = [&img](long color) {
        QImage out(img.size(), QImage::Format_ARGB32);
        out.fill(Qt::transparent);
        const QRgb ink = color_of(color).rgb();
        for (int py = 0; py < img.height(); ++py)
            for (int px = 0; px < img.width(); ++px)
                if (qAlpha(img.pixel(px, py)) >= 128)
                    out.setPixel(px, py, ink);
        return out;
    };
    dc.painter->drawImage(int(x) + 1, int(y) + 1,
                          shape(nvo_supermenu_class::getsyscolor(dc, nvo_supermenu_class::color_btnhighlight)));
    dc.painter->drawImage(int(x), int(y),
                          shape(nvo_supermenu_class::getsyscolor(dc, nvo_supermenu_class::color_btnshadow)));
}

bool has_icon(const nvo_supermenu_class::ust_menuinfo &row) { return !row.hicon.isNull(); }
// An item without an entry counts as unchecked and as disabled.
bool is_checked(const nvo_supermenu_class::ust_menuinfo &row) { return row.entry && row.entry->isChecked(); }
bool is_enabled(const nvo_supermenu_class::ust_menuinfo &row) { return row.entry && row.entry->isEnabled(); }

// The caption to draw: before its first TAB; under the white background with a blank in
// front (a separator's "-" excepted).
QString label_of(const nvo_supermenu_class::ust_menuinfo &row, int menubkstyle)
{
    // An item without menupt has an empty caption; "Open\tCtrl+O" under the white background
    // becomes " Open".
    QString text = row.menupt ? row.menupt->text() : QString();
    if (menubkstyle == nvo_supermenu_class::style_bkwhite && text != QLatin1String("-"))
        text.prepend(QLatin1Char(' '));
    const int tab = text.indexOf(QLatin1Char('\t'));
    return tab >= 0 ? text.left(tab) : text;
}

} // namespace

// The reverse of the packing that color_of reads: 33023 (0x0080FF) gives b = 0, g = 33023 / 256 =
// 128, r = 33023 - 32768 = 255.
void nvo_supermenu_class::of_color2rgb(long lg_color, int &r, int &g, int &b)
{
    b = int(lg_color / 65536);
    g = int((lg_color - 65536L * b) / 256);
    r = int(lg_color - 65536L * b - 256L * g);
}

// The layout and band count come from the member menustyle, not from the caller: 29 bands across,
// 19 down, or 10 over the top half with the two colours swapped for the header and edge looks.
void nvo_supermenu_class::of_fillwithgradient(const menu_dc &hdc, tagrect rect, long colorfrom,
                                              long colorto)
{
    enum { horizontal, vertical, header, edge } layout = horizontal;
    int li_steps = 29;
    long from = colorfrom, to = colorto;
    switch (menustyle) {
    case style_vgradient:
        layout = vertical;
        li_steps = 19;
        break;
    case style_vheadergradient:
        layout = header;
        li_steps = 10;
        std::swap(from, to);
        break;
    case style_vedgegradient:
        layout = edge;
        li_steps = 10;
        std::swap(from, to);
        break;
    default:
        break;
    }

    tagrect rect2;
    long li_width = 0, li_ori_left = 0, li_ori_right = 0;
    if (layout == horizontal) {
        // Integer division leaves a remainder: 100 pixels over 29 bands gives bands of 3, covering
        // 87 pixels, and the tail after the loop fills the last 13 with the final colour. A
        // rectangle narrower than the band count gives bands of 0, so only the tail paints.
        li_width = (rect.right - rect.left) / li_steps;
        li_ori_left = rect.left;
        li_ori_right = rect.right;
    } else if (layout == vertical) {
        li_width = (rect.bottom - rect.top) / li_steps;
        li_ori_left = rect.top;
        li_ori_right = rect.bottom;
    } else {
        rect2 = rect;
        // rect2 keeps the full height for the edge look's mirror fills while the bands cover only
        // the top half; a height of 20 gives a half of 10 and bands of 1 pixel.
        const long li_halfwidth = (rect.bottom - rect.top) / 2;
        li_ori_left = rect.top;
        li_ori_right = rect.bottom;
        rect.bottom = rect.top + li_halfwidth;
        li_width = (rect.bottom - rect.top) / li_steps;
    }

    int r1, g1, b1, r2, g2, b2;
    of_color2rgb(from, r1, g1, b1);
    of_color2rgb(to, r2, g2, b2);
    // The step per channel is truncated, and the first band is already one step from the start
    // colour: red from 0 to 255 over 29 bands steps by 8, so the bands run 8, 16, … 232.
    const int vr = (r2 - r1) / li_steps, vg = (g2 - g1) / li_steps, vb = (b2 - b1) / li_steps;

    long ll_rgb = from;
    for (int li = 1; li <= li_steps; ++li) {
        ll_rgb = rgb(r1 + li * vr, g1 + li * vg, b1 + li * vb);
        tagrect band = rect;
        if (layout == horizontal) {
            band.left = li_ori_left + (li - 1) * li_width;
            band.right = band.left + li_width;
        } else {
            band.top = li_ori_left + (li - 1) * li_width;
            band.bottom = band.top + li_width;
        }
        fill_rect(hdc, band, ll_rgb);
        if (layout == edge) {
            // From the band down to its mirror band at the bottom; filled in order, the
            // later bands leave the picture symmetric about the middle.
            rect2.top = band.top;
            rect2.bottom = li_ori_right - (li - 1) * li_width;
            fill_rect(hdc, rect2, ll_rgb);
        }
    }
    // The edge look needs no tail, as its first pass already filled the whole rectangle; the
    // header look's tail runs from the end of its bands to the original bottom, so the lower half
    // takes the last band's colour.
    if (layout != edge) {
        tagrect tail = rect;
        if (layout == horizontal) {
            tail.left = li_ori_left + li_steps * li_width;
            tail.right = li_ori_right;
        } else {
            tail.top = li_ori_left + li_steps * li_width;
            tail.bottom = li_ori_right;
        }
        fill_rect(hdc, tail, ll_rgb);
    }
}

// The border lies inside the rectangle: its right and bottom lines sit on right - 1 and bottom -
// 1, over the filled area.
void nvo_supermenu_class::of_xprect(const menu_dc &hdc, tagrect rect, long al_pencolor,
                                    long al_brushcolor)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    fill_rect(hdc, rect, al_brushcolor);
    line(hdc, rect.left, rect.top, rect.right, rect.top, al_pencolor);
    line(hdc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, al_pencolor);
    line(hdc, rect.left, rect.top, rect.left, rect.bottom, al_pencolor);
    line(hdc, rect.right - 1, rect.top, rect.right - 1, rect.bottom, al_pencolor);
}

void nvo_supermenu_class::of_drawchecked(const menu_dc &hdc, const tagrect &rect)
{
    // The mark sits at a fixed place in the item: a 6 by 5 square at (left + 8, top + 9), with the
    // outline from (left + 6, top + 7) to (left + 16, top + 16), whose corner pixels are left out
    // because each side starts and ends one pixel in.
    const tagrect fillrect{rect.left + 8, rect.top + 9, rect.left + 14, rect.top + 14};
    // A rounded outline two pixels around the square, its corners cut; its inside stays as
    // it was.
    const long l = fillrect.left - 2, t = fillrect.top - 2, r = fillrect.right + 2, b = fillrect.bottom + 2;
    const long pen = getsyscolor(hdc, color_activecaption);
    line(hdc, l + 1, t, r - 1, t, pen);
    line(hdc, l + 1, b - 1, r - 1, b - 1, pen);
    line(hdc, l, t + 1, l, b - 1, pen);
    line(hdc, r - 1, t + 1, r - 1, b - 1, pen);
    fill_rect(hdc, fillrect, getsyscolor(hdc, color_highlight));
}

void nvo_supermenu_class::of_drawtext(const menu_dc &hdc, const QString &as_text,
                                      const QString &as_shortcutkey, tagrect ast_rect,
                                      bool ab_enabled)
{
    // The shortcut is right-aligned 12 pixels in from the item's right edge, beside the caption in
    // the same rectangle.
    if (ab_enabled) {
        set_text_color(hdc, getsyscolor(hdc, color_menutext));
        draw_text(hdc, as_text, ast_rect, Qt::AlignLeft);
        ast_rect.right -= 12;
        draw_text(hdc, as_shortcutkey, ast_rect, Qt::AlignRight);
        return;
    }
    // A disabled text is embossed: the light copy one pixel down and right, then the shadow copy
    // at the true place over it. The right-aligned shortcut keeps the same right edge for both
    // copies, so its light copy is only one pixel lower.
    const long light = getsyscolor(hdc, color_btnhighlight);
    const long shadow = getsyscolor(hdc, color_btnshadow);
    set_text_color(hdc, light);
    ast_rect.left += 1;
    ast_rect.top += 1;
    draw_text(hdc, as_text, ast_rect, Qt::AlignLeft);
    set_text_color(hdc, shadow);
    ast_rect.left -= 1;
    ast_rect.top -= 1;
    draw_text(hdc, as_text, ast_rect, Qt::AlignLeft);
    set_text_color(hdc, light);
    ast_rect.right -= 12;
    ast_rect.top += 1;
    draw_text(hdc, as_shortcutkey, ast_rect, Qt::AlignRight);
    set_text_color(hdc, shadow);
    ast_rect.left -= 1;
    ast_rect.top -= 1;
    draw_text(hdc, as_shortcutkey, ast_rect, Qt::AlignRight);
}

void nvo_supermenu_class::of_drawnormalitem(int ai_menubkstyle, const menu_dc &hdc,
                                            tagrect &ast_rect, ust_menuinfo &ast_menuinfo)
{
    // The caption follows the member menubkstyle, while the background below follows the
    // ai_menubkstyle argument.
    const QString ls_itemname = label_of(ast_menuinfo, menubkstyle);
    const QString ls_shortcutkey = ast_menuinfo.shortcutkey;
    const long L = ast_rect.left, T = ast_rect.top, R = ast_rect.right, B = ast_rect.bottom;
    const long white = rgb(255, 255, 255);

    switch (ai_menubkstyle) {
    case style_bkwhite:
        fill_rect(hdc, ast_rect, white);
        fill_rect(hdc, {L, T, L + 20, B}, rgb(240, 240, 240));
        line(hdc, L, T, L, B, rgb(200, 200, 200));
        line(hdc, L + 20, T, L + 20, B, rgb(200, 200, 200));
        break;
    case style_bkgray:
    case style_bkgray_xp: {
        if (ai_menubkstyle == style_bkgray) {
            fill_rect(hdc, ast_rect, rgb(221, 227, 235));
            fill_rect(hdc, {L, T, L + 20, B}, rgb(156, 171, 186));
        } else {
            fill_rect(hdc, ast_rect, white);
            fill_rect(hdc, {L, T, L + 20, B}, rgb(192, 192, 192));
        }
        const long pen = rgb(127, 136, 147);
        line(hdc, L, T, L, B, pen);
        // Drawn on the menu's top row whatever the item's place, as every item does.
        line(hdc, L, 0, L + 19, 0, pen);
        line(hdc, L + 20, T, L + 20, B, pen);
        break;
    }
    case style_bkamb:
        fill_rect(hdc, ast_rect, white);
        fill_rect(hdc, {L, T, L + 22, B}, getsyscolor(hdc, color_btnface));
        break;
    default:
        fill_rect(hdc, ast_rect, getsyscolor(hdc, color_menu));
        break;
    }

    // A check mark takes the place of the icon; an enabled item never draws a separator line.
    if (is_enabled(ast_menuinfo)) {
        if (is_checked(ast_menuinfo))
            of_drawchecked(hdc, ast_rect);
        else if (has_icon(ast_menuinfo))
            draw_icon(hdc, L + 3, T + 3, ast_menuinfo.hicon);
        // Text starts 24 pixels in, past the 20 or 22 pixel icon column, and 4 pixels down.
        ast_rect.left += 24;
        ast_rect.top += 4;
        of_drawtext(hdc, ls_itemname, ls_shortcutkey, ast_rect, true);
        return;
    }

    // A separator is recognised only as a disabled item whose caption is "-"; it still goes on to
    // the text drawing below.
    if (ls_itemname == QLatin1String("-")) {
        long li_middpos = (T + B) / 2;
        // This range test depends on the numeric order of the style constants: the styles from
        // style_bkwhite to style_bkgray_xp get one line starting after the icon column, the others
        // a dark and a white line from 4 pixels left of the item.
        if (menubkstyle >= style_bkwhite && menubkstyle <= style_bkgray_xp) {
            line(hdc, L + 22, li_middpos, R, li_middpos, rgb(172, 168, 153));
        } else {
            line(hdc, L - 4, li_middpos, R - 1, li_middpos, rgb(128, 128, 128));
            ++li_middpos;
            line(hdc, L - 4, li_middpos, R - 1, li_middpos, white);
        }
    }
    if (has_icon(ast_menuinfo))
        draw_icon_disabled(hdc, L + 3, T + 3, ast_menuinfo.hicon);
    ast_rect.left += 24;
    ast_rect.top += 4;
    of_drawtext(hdc, ls_itemname, ls_shortcutkey, ast_rect, false);
}

void nvo_supermenu_class::of_drawselectitem(int ai_menustyle, const menu_dc &hdc,
                                            tagrect &ast_rect, ust_menuinfo &ast_menuinfo)
{
    // The selected look is chosen by ai_menustyle, but the caption and the XP colours follow the
    // members menubkstyle and menustyle.
    const QString ls_itemname = label_of(ast_menuinfo, menubkstyle);
    const QString ls_shortcutkey = ast_menuinfo.shortcutkey;
    const long L = ast_rect.left, T = ast_rect.top, R = ast_rect.right, B = ast_rect.bottom;
    const bool checked = is_checked(ast_menuinfo);
    // A check mark counts as an icon when deciding where the highlight starts, so the raised icon
    // frame stays uncovered.
    const bool with_icon = has_icon(ast_menuinfo) || checked;

    // The icon column's raised frame of the edge-and-fill styles.
    auto raised_icon_box = [&] {
        const long light = getsyscolor(hdc, color_btnhighlight);
        const long shadow = getsyscolor(hdc, color_btnshadow);
        line(hdc, L + 1, T, L + 21, T, light);
        line(hdc, L + 1, T, L + 1, B, light);
        line(hdc, L + 1, B - 1, L + 21, B - 1, shadow);
        line(hdc, L + 20, T, L + 20, B, shadow);
    };
    auto icon_or_check = [&](long at) {
        if (checked)
            of_drawchecked(hdc, ast_rect);
        else if (has_icon(ast_menuinfo))
            draw_icon(hdc, L + at, T + at, ast_menuinfo.hicon);
    };

    // The office2k, style3 and gradient branches draw no icon or check mark, and the default
    // branch leaves the pen as the caller set it. Texts here are drawn once, never embossed.
    switch (ai_menustyle) {
    case style_normal:
        fill_rect(hdc, ast_rect, getsyscolor(hdc, color_highlight));
        icon_or_check(3);
        set_text_color(hdc, getsyscolor(hdc, color_highlighttext));
        break;
    case style_office2k:
    case style_style3: {
        raised_icon_box();
        // Without an icon, style3 fills from x = 0 and office2k from the item's left; with one,
        // both start at L + 22, past the raised frame.
        const long from = with_icon ? L + 22 : (ai_menustyle == style_style3 ? 0 : L);
        fill_rect(hdc, {from, T, R - 1, B},
                  getsyscolor(hdc, ai_menustyle == style_style3 ? color_background : color_highlight));
        set_text_color(hdc, getsyscolor(hdc, color_highlighttext));
        break;
    }
    case style_gradient:
    case style_vgradient:
    case style_vheadergradient:
    case style_vedgegradient:
        raised_icon_box();
        // The gradient stops at R - 1, leaving the item's last column as it was.
        of_fillwithgradient(hdc, {with_icon ? L + 22 : L, T, R - 1, B}, color_start, color_end);
        set_text_color(hdc, getsyscolor(hdc, color_highlighttext));
        break;
    case style_officexp:
    case style_officexp2:
    case style_terminal_xp:
        // The colours follow the painter's own style, whatever style was asked for.
        if (menustyle == style_officexp)
            of_xprect(hdc, ast_rect, rgb(80, 80, 165), rgb(185, 185, 215));
        else if (menustyle == style_officexp2)
            of_xprect(hdc, ast_rect, rgb(255, 131, 6), rgb(255, 196, 136));
        else if (menustyle == style_terminal_xp)
            of_xprect(hdc, ast_rect, rgb(0, 0, 0), rgb(192, 192, 192));
        icon_or_check(2);
        set_text_color(hdc, getsyscolor(hdc, color_menutext));
        break;
    case style_color_infobk:
        of_xprect(hdc, {L + 22, T + 1, R - 2, B - 1}, rgb(0, 0, 0), getsyscolor(hdc, color_infobk));
        icon_or_check(2);
        set_text_color(hdc, getsyscolor(hdc, color_menutext));
        break;
    default:
        break;
    }

    ast_rect.left += 24;
    ast_rect.top += 4;
    draw_text(hdc, ls_itemname, ast_rect, Qt::AlignLeft);
    ast_rect.right -= 12;
    draw_text(hdc, ls_shortcutkey, ast_rect, Qt::AlignRight);
}
