/*
 * Paints the frame's drop-down menus itself. `of_registerwindow` remembers a window and its menu,
 * then `of_registermenu` walks the MenuItem tree beside the shown entries of each drop-down. It
 * marks every entry below the bar with two properties, stores the entry's row id in one of them,
 * and gives the drop-down `m_style`. Measure and draw requests bring that id back, and
 * `of_find_byid` turns it into the table row whose item, entry and icon supply text, state and
 * picture. The table only grows, and `ii_num` only grows with it, so each row keeps its id.
 */
#include "nvo_supermenu_class.h"

#include "menu_item.h"
#include "pictures.h"
#include "supermenu_style.h"
#include "units.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <cmath>

namespace {

// The entries a menu shows, in order: the positions that registration walks.
QList<QAction *> shown_entries(QWidget *menu)
{
    // Hidden entries take no position, which keeps the list in step with the shown items that
    // registration counts.
    QList<QAction *> shown;
    for (QAction *a : menu->actions())
        if (a->isVisible())
            shown << a;
    return shown;
}

QString trim_blanks(const QString &s)
{
    // Only the space character is trimmed, not tabs or other white space: "  Open " gives "Open".
    int from = 0, to = s.size();
    while (from < to && s.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && s.at(to - 1) == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

// The caption colour of an active window: a deeper shade of the highlight, so that the
// check box's outline stands out on a highlighted item.
long active_caption(const QPalette &palette)
{
    const QColor hl = palette.color(QPalette::Active, QPalette::Highlight);
    // `darker(160)` divides the brightness by 1.6, so 200 becomes 125. A highlight already darker
    // than 64 falls back to mid grey instead.
    const QColor c = hl.value() < 64 ? QColor(128, 128, 128) : hl.darker(160);
    return nvo_supermenu_class::rgb(c.red(), c.green(), c.blue());
}

} // namespace

nvo_supermenu_class::nvo_supermenu_class(QObject *parent) : QObject(parent)
{
    m_style = new supermenu_style(this);
    m_style->setParent(this);
    // The gradient runs from the highlight to the menu colour unless the owner says otherwise.
    const menu_dc app{nullptr, QApplication::palette()};
    color_start = getsyscolor(app, color_highlight);
    color_end = getsyscolor(app, color_menu);
}

// The icons go with their rows; the menu items belong to the frame's menu, which frees them.
nvo_supermenu_class::~nvo_supermenu_class() = default;

long nvo_supermenu_class::getsyscolor(const menu_dc &hdc, int index)
{
    QPalette::ColorRole role = QPalette::Window;
    // Colour numbers map to palette roles, and two numbers can share one role, e.g.
    // `color_btnshadow` and `color_background` both map to Dark. An unknown number falls back to
    // Window.
    switch (index) {
    case color_menu:
    case color_window:
        role = QPalette::Window;
        break;
    case color_menutext:
    case color_windowtext:
        role = QPalette::WindowText;
        break;
    case color_highlight:
        role = QPalette::Highlight;
        break;
    case color_activecaption:
        // The active caption colour is derived from the highlight, not read from a palette role.
        return active_caption(hdc.palette);
    case color_highlighttext:
        role = QPalette::HighlightedText;
        break;
    case color_btnface:
        role = QPalette::Button;
        break;
    case color_btnshadow:
    case color_background:
        role = QPalette::Dark;
        break;
    case color_btnhighlight:
        role = QPalette::Light;
        break;
    case color_infobk:
        role = QPalette::ToolTipBase;
        break;
    default:
        break;
    }
    const QColor c = hdc.palette.color(QPalette::Active, role);
    // Packed as red + 256 × green + 65536 × blue: (10, 20, 30) gives 10 + 5120 + 1966080 =
    // 1971210.
    return rgb(c.red(), c.green(), c.blue());
}

bool nvo_supermenu_class::owns(const QAction *entry)
{
    // Both marks are needed: the owner-draw flag and a positive item id.
    return entry && entry->property(ownerdraw_property).toBool()
           && entry->property(itemdata_property).toLongLong() > 0;
}

void nvo_supermenu_class::take_over(QMenu *popup)
{
    if (popup && popup->style() != m_style)
        popup->setStyle(m_style);
}

void nvo_supermenu_class::of_registerwindow(QMainWindow *aw_win, MenuItem *menuid)
{
    // The pair is stored even when null, so a later `of_setvisible` registers against whatever was
    // passed last.
    iw_win = aw_win;
    im_menuid = menuid;
    if (!aw_win || !menuid)
        return;
    QMenuBar *bar = aw_win->menuBar();
    if (!bar)
        return;
    // Level 0 is the bar itself; its own entries are walked but never taken over.
    of_registermenu(menuid, 0, bar);
}

void nvo_supermenu_class::of_registermenu(MenuItem *am_menu, int ai_level, QWidget *al_hmenu)
{
    if (!am_menu || !al_hmenu)
        return;
    // One shown entry per shown item, in the items' order: a hidden item takes no position.
    const QList<QAction *> positions = shown_entries(al_hmenu);
    int li_itempos = 0;
    for (MenuItem *item : am_menu->items()) {
        if (!item->visible())
            continue;
        ++li_itempos;
        // `value` gives null past the end, so the walk stops when the drop-down shows fewer
        // entries than the menu has shown items.
        QAction *entry = positions.value(li_itempos - 1);
        if (!entry)
            break;
        QMenu *hsubmenu = entry->menu();
        // A separator is disabled, so it cannot be chosen, and `of_drawitem` never highlights it.
        if (item->text() == QLatin1String("-"))
            entry->setEnabled(false);
        if (ai_level > 0) {
            const long data = entry->property(itemdata_property).toLongLong();
            // An entry already carrying both marks is skipped, so registering again after
            // `of_setvisible` only adds rows for new entries. An entry with an id but no flag gets
            // back the id of its old row if that row still exists.
            if (data == 0 || !entry->property(ownerdraw_property).toBool()) {
                entry->setProperty(ownerdraw_property, true);
                const int li_row = data > 0 ? of_find_byid(data) : 0;
                if (li_row > 0) {
                    entry->setProperty(itemdata_property,
                                       qlonglong(ist_menuinfo.at(li_row - 1).itemid));
                } else {
                    // `of_add` appends exactly one row each time `ii_num` rises, so the row at
                    // position N holds id N, which is what `of_find_byid`'s quick look relies on.
                    ++ii_num;
                    entry->setProperty(itemdata_property, qlonglong(ii_num));
                    of_add(ii_num, item->text(), item, entry, ai_level);
                }
            }
            // The whole drop-down gets the style; this runs once per registered item, and
            // `take_over` skips a popup that already has it.
            take_over(qobject_cast<QMenu *>(al_hmenu));
        }
        // The bar's drop-downs are registered at level 1, and each deeper submenu one level more.
        if (hsubmenu)
            of_registermenu(item, ai_level + 1, hsubmenu);
    }
}

int nvo_supermenu_class::of_add(long al_itemid, const QString &as_text, MenuItem *am_menu,
                                QAction *entry, int ai_level)
{
    ust_menuinfo row;
    // The first TAB splits the text: "Save\tCtrl+S" gives the name "Save" and the shortcut
    // "Ctrl+S". Without a TAB, the shortcut is a null string.
    const int li_pos = as_text.indexOf(QLatin1Char('\t'));
    row.itemid = static_cast<unsigned long>(al_itemid);
    row.itemname = li_pos >= 0 ? as_text.left(li_pos) : as_text;
    row.shortcutkey = li_pos >= 0 ? as_text.mid(li_pos + 1) : QString();
    row.menupt = am_menu;
    row.entry = entry;
    row.level = ai_level;
    if (am_menu && !am_menu->toolbaritemname().isEmpty())
        row.hicon = of_geticonhandle(am_menu->toolbaritemname());
    ist_menuinfo.append(row);
    // The new row's position, counted from 1.
    return ist_menuinfo.size();
}

int nvo_supermenu_class::of_find_bymenuid(const QString &as_itemname) const
{
    for (int i = 0; i < ist_menuinfo.size(); ++i) {
        const MenuItem *item = ist_menuinfo.at(i).menupt;
        // The first row whose item has this class name wins; rows whose item is gone are passed
        // over.
        if (item && !as_itemname.isNull() && item->class_name() == as_itemname)
            return i + 1;
    }
    return 0;
}

int nvo_supermenu_class::of_find_byname(const QString &as_itemname) const
{
    if (as_itemname.isNull())
        return 0;
    // A shortcut after a TAB is no part of the name, as registration splits the texts.
    const int tab = as_itemname.indexOf(QLatin1Char('\t'));
    // "  Save \tCtrl+S" is looked up as "Save", and stored names are trimmed the same way before
    // comparing.
    const QString wanted = trim_blanks(tab >= 0 ? as_itemname.left(tab) : as_itemname);
    for (int i = 0; i < ist_menuinfo.size(); ++i) {
        const QString &name = ist_menuinfo.at(i).itemname;
        if (!name.isNull() && trim_blanks(name) == wanted)
            return i + 1;
    }
    return 0;
}

int nvo_supermenu_class::of_find_byid(long al_itemid) const
{
    if (al_itemid < 1)
        return 0;
    const long n = ist_menuinfo.size();
    // Row N holds id N, so one look answers all but the last row.
    if (al_itemid < n && long(ist_menuinfo.at(al_itemid - 1).itemid) == al_itemid)
        return int(al_itemid);
    // When the quick look misses, every row is scanned.
    for (long i = 0; i < n; ++i)
        if (long(ist_menuinfo.at(i).itemid) == al_itemid)
            return int(i + 1);
    return 0;
}

bool nvo_supermenu_class::of_containselement(long al_src, long al_exponent)
{
    if (al_exponent == 0)
        return false;
    // The truncated quotient is odd exactly when the bit of a power-of-two `al_exponent` is set.
    // With src 5: exponent 4 gives 1, true; exponent 2 gives 2, false. A negative quotient leaves
    // a remainder of -1 or 0, so the answer is false.
    const long q = long(std::trunc(double(al_src) / double(al_exponent)));
    return q % 2 == 1;
}

int nvo_supermenu_class::menu_row_height()
{
    // Scales 20 pixels by the dpi: 144 dpi gives 30.
    return int(std::lround(20.0 * units::logical_dpi() / 96.0));
}

void nvo_supermenu_class::of_measureitem(unsigned long childid, measureitemstruct &record,
                                         const QFont &menu_font)
{
    Q_UNUSED(childid);
    // The request is filled in a copy and written back only at the end, so every early return
    // leaves it unchanged.
    measureitemstruct t = record;
    if (t.ctltype != odt_menu || t.itemdata == 0)
        return;
    const int li_row = of_find_byid(t.itemdata);
    if (li_row == 0)
        return;
    const ust_menuinfo &row = ist_menuinfo.at(li_row - 1);
    if (!row.menupt)
        return;
    const QString text = row.menupt->text();
    QString ls_text = trim_blanks(text);
    // A stored shortcut is appended to a text without a TAB, so the width also covers the
    // shortcut.
    if (!ls_text.contains(QLatin1Char('\t')))
        ls_text += row.shortcutkey;
    if (text == QLatin1String("-")) {
        // A separator is a third of a row high (20 / 3 = 6 at 96 dpi) and asks for no width.
        t.itemheight = menu_row_height() / 3;
        t.itemwidth = 0;
    } else {
        // A normal row is 23 pixels at 96 dpi.
        t.itemheight = menu_row_height() + 3;
        // Room for the icon column before the label and a margin after it.
        t.itemwidth = 24 + QFontMetrics(menu_font).horizontalAdvance(ls_text) + 12;
    }
    record = t;
}

double nvo_supermenu_class::of_getshortcutkeyrate(MenuItem *am_menu) const
{
    if (!am_menu)
        return 0;
    const QFontMetrics fm(QApplication::font("QMenu"));
    int li_width1 = 0, li_width2 = 0;
    for (MenuItem *child : am_menu->items()) {
        const QString ls_text = child->text();
        const int li_pos = ls_text.indexOf(QLatin1Char('\t'));
        // Items without a TAB add nothing to either width.
        if (li_pos < 0)
            continue;
        li_width1 = qMax(li_width1, fm.horizontalAdvance(ls_text.left(li_pos)));
        li_width2 = qMax(li_width2, fm.horizontalAdvance(ls_text.mid(li_pos + 1)));
    }
    if (li_width1 + li_width2 <= 0)
        return 0;
    // Widest label 60 and widest shortcut 40 give 0.6; with no TAB in any item, the rate is 0.
    return double(li_width1) / double(li_width1 + li_width2);
}

std::optional<bool> nvo_supermenu_class::of_iswhitespace(const QString &as_source)
{
    if (as_source.isNull())
        return std::nullopt;
    if (as_source.isEmpty())
        return false;
    for (QChar c : as_source) {
        const ushort u = c.unicode();
        // Only codes 8 to 13 and 32 count as white space; any other character, such as a no-break
        // space, makes the answer false.
        if (!((u >= 8 && u <= 13) || u == 32))
            return false;
    }
    return true;
}

QFont nvo_supermenu_class::logfont::font() const
{
    QFont f(lffacename);
    // The sign is dropped, so -16 and 16 both become a 16-pixel font.
    if (lfheight != 0)
        f.setPixelSize(int(qAbs(lfheight)));
    if (lfweight > 0)
        f.setWeight(QFont::Weight(int(qBound(1L, lfweight, 1000L))));
    f.setItalic(lfitalic);
    f.setUnderline(lfunderline);
    f.setStrikeOut(lfstrikeout);
    return f;
}

nvo_supermenu_class::logfont nvo_supermenu_class::of_createverticalfont(const menu_dc &hdc)
{
    logfont verticalfont;
    // The face comes from the painter when there is one, else from the menu font.
    verticalfont.lffacename = hdc.painter ? hdc.painter->font().family()
                                          : QApplication::font("QMenu").family();
    verticalfont.lfweight = 700;
    // 900 tenths of a degree is a quarter turn.
    verticalfont.lfescapement = 900;
    verticalfont.lforientation = 900;
    verticalfont.lfheight = -16;
    return verticalfont;
}

void nvo_supermenu_class::of_textout(const menu_dc &hdc, const logfont &font, long x, long y,
                                     const QString &text)
{
    if (!hdc.painter)
        return;
    QPainter &p = *hdc.painter;
    // Saving and restoring hands the painter back with its font and transform unchanged.
    p.save();
    const QFont f = font.font();
    p.setFont(f);
    p.translate(double(x), double(y));
    // Screen y runs downward, so Qt's rotate turns clockwise; the minus makes 900 a quarter turn
    // counter-clockwise, and the text runs upward.
    p.rotate(-double(font.lfescapement) / 10.0);
    // Drawing the baseline one ascent down puts the text's top-left corner at the translated
    // origin.
    p.drawText(QPointF(0, QFontMetricsF(f).ascent()), text);
    p.restore();
}

void nvo_supermenu_class::of_setvisible(MenuItem *am_menu, bool ab_visible)
{
    if (am_menu)
        am_menu->set_visible(ab_visible);
    // A window that is gone leaves its QPointer null, and then the re-registration does nothing.
    of_registerwindow(iw_win, im_menuid);
}

void nvo_supermenu_class::of_setmenuicon(const QString &as_type, const QString &as_itemname,
                                         const QString &as_icon)
{
    const QString type = as_type.toUpper();
    const int li_row = type == QLatin1String("BYID") || type == QLatin1String("ID")
                           ? of_find_bymenuid(as_itemname)
                           : of_find_byname(as_itemname);
    if (li_row == 0)
        return;
    // An icon once given stays; the next painting shows a new one.
    ust_menuinfo &row = ist_menuinfo[li_row - 1];
    if (row.hicon.isNull())
        row.hicon = of_geticonhandle(as_icon);
}

QRgb nvo_supermenu_class::of_getmaskcolor(const QImage &bitmap)
{
    // The top-left pixel is the mask colour; a null image gives 0.
    return bitmap.isNull() ? 0 : bitmap.pixel(0, 0);
}

QPixmap nvo_supermenu_class::of_geticonhandle(const QString &as_iconname)
{
    return control_picture(as_iconname, QSize(16, 16));
}

void nvo_supermenu_class::of_drawfirstlevelmenu(zdrawitemstruct &ast_drawitemstruct,
                                                ust_menuinfo &ast_menuinfo)
{
    Q_UNUSED(ast_drawitemstruct);
    Q_UNUSED(ast_menuinfo);
}

void nvo_supermenu_class::of_drawitem(unsigned long childid, const zdrawitemstruct &record)
{
    Q_UNUSED(childid);
    const int li_row = of_find_byid(record.itemdata);
    if (li_row <= 0)
        return;
    ust_menuinfo &row = ist_menuinfo[li_row - 1];
    if (!row.menupt)
        return;
    tagrect rtmp = record.rcitem;
    // An entry that no longer exists counts as disabled.
    const bool enabled = row.entry && row.entry->isEnabled();
    // The menu clears an item before each painting, so the selection is laid over the
    // item's normal look: what a highlight leaves unpainted (the icon box of the edge
    // styles, the margins of the info box) shows the item as it was. A disabled item
    // shows no highlight: selected, it looks as it does otherwise.
    tagrect normal = rtmp;
    of_drawnormalitem(menubkstyle, record.hdc, normal, row);
    // `ods_selected` is 1, so any odd `itemstate` counts as selected.
    if (of_containselement(record.itemstate, ods_selected) && enabled)
        of_drawselectitem(menustyle, record.hdc, rtmp, row);
}
