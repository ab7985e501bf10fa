#pragma once

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVector>
#include <optional>

class MenuItem;
class QAction;
class QMainWindow;
class QMenu;
class QPainter;
class QStyle;
class QWidget;

// Where one item is painted: the painter of the menu, clipped to the item, and the menu's
// palette, which stands for the system colours.
struct menu_dc {
    QPainter *painter = nullptr;
    QPalette palette;
};

// The painter of the frame's drop-down menus. Registration takes over the items that the
// drop-downs show at that moment, at every depth: each gets a row in the item table and
// its id as item data on its menu entry, and the drop-down that holds it gets the
// painter's style, which sends the item's measuring and drawing here. Items shown later,
// and the menu bar's own entries, keep the usual look.
//
// Selected items are painted in one of eleven highlight styles (menustyle), the others in
// one of five background styles (menubkstyle), with an icon from the item's toolbar
// picture, a check box, a disabled look and separator lines. Colours are numbers in the
// layout red + 256 × green + 65536 × blue.
class nvo_supermenu_class : public QObject {
    Q_OBJECT

public:
    // Highlight styles of the selected item.
    static constexpr int style_normal = 1, style_office2k = 2, style_style3 = 3,
                         style_gradient = 4, style_vgradient = 5, style_vheadergradient = 6,
                         style_vedgegradient = 7, style_officexp = 8, style_officexp2 = 9,
                         style_terminal_xp = 10, style_color_infobk = 11;
    // Background styles of the other items.
    static constexpr int style_bknormal = 0, style_bkwhite = 1, style_bkgray = 2,
                         style_bkgray_xp = 3, style_bkamb = 4;
    // System colours by number; menu_dc's palette answers them (getsyscolor).
    static constexpr int color_background = 1, color_activecaption = 2, color_menu = 4,
                         color_window = 5, color_menutext = 7, color_windowtext = 8,
                         color_highlight = 13, color_highlighttext = 14, color_btnface = 15,
                         color_btnshadow = 16, color_btnhighlight = 20, color_infobk = 24;
    // Kind of control of a measure or draw request, and the selected state.
    static constexpr long odt_menu = 1;
    static constexpr long ods_selected = 1;
    // The menu entry's properties that carry the link to the item table.
    static constexpr const char *itemdata_property = "supermenu_itemdata";
    static constexpr const char *ownerdraw_property = "supermenu_ownerdraw";

    struct tagrect {
        long left = 0, top = 0, right = 0, bottom = 0;
    };

    // One row of the item table.
    struct ust_menuinfo {
        unsigned long itemid = 0;
        QString itemname;      // the text before its first TAB
        QString shortcutkey;   // the text after it
        QPointer<MenuItem> menupt;
        QPointer<QAction> entry;   // the item's entry in its drop-down: enabled, checked
        QPixmap hicon;             // null: no icon
        int level = 0;             // 1 for the bar's drop-downs, one more per depth
    };

    // A font as the painter describes it: heights in pixels (negative: the characters'
    // height, positive: the cell's), the angle of the text line and of each character in
    // tenths of a degree counter-clockwise, the weight from 100 (thin) to 900 (black).
    struct logfont {
        long lfheight = 0, lfwidth = 0, lfescapement = 0, lforientation = 0, lfweight = 0;
        bool lfitalic = false, lfunderline = false, lfstrikeout = false;
        QString lffacename;
        // The font without its angle.
        QFont font() const;
    };

    struct measureitemstruct {
        long ctltype = 0, ctlid = 0, itemid = 0, itemwidth = 0, itemheight = 0, itemdata = 0;
    };

    struct zdrawitemstruct {
        long ctltype = 0, ctlid = 0, itemid = 0, itemaction = 0, itemstate = 0;
        menu_dc hdc;
        tagrect rcitem;
        long itemdata = 0;
    };

    explicit nvo_supermenu_class(QObject *parent = nullptr);
    ~nvo_supermenu_class() override;

    int menustyle = style_normal;
    int menubkstyle = style_bknormal;
    long color_start = 0;   // the gradient's colours; the system's highlight and menu
    long color_end = 0;     // colours until the owner sets others

    // Takes over the drop-down items that `aw_win`'s menu bar shows now; `menuid` is the
    // menu the bar shows.
    void of_registerwindow(QMainWindow *aw_win, MenuItem *menuid);
    void of_registermenu(MenuItem *am_menu, int ai_level, QWidget *al_hmenu);
    int of_add(long al_itemid, const QString &as_text, MenuItem *am_menu, QAction *entry,
               int ai_level);

    // Row lookups: the position from 1, 0 when none. By the class name of the row's item;
    // by the id; by the item text before any TAB, blanks around it not counting.
    int of_find_bymenuid(const QString &as_itemname) const;
    int of_find_byid(long al_itemid) const;
    int of_find_byname(const QString &as_itemname) const;
    static bool of_containselement(long al_src, long al_exponent);

    // The answer to a measure request, in `menu_font`: fills itemheight and itemwidth.
    void of_measureitem(unsigned long childid, measureitemstruct &record, const QFont &menu_font);
    // The height of a menu row at the screen's dpi (20 at 96 dpi).
    static int menu_row_height();
    // The widest label's share of the widest label plus the widest shortcut text.
    double of_getshortcutkeyrate(MenuItem *am_menu) const;
    // True when the text is not empty and all white space; no value for a null text.
    static std::optional<bool> of_iswhitespace(const QString &as_source);
    // A bold font of the face `hdc` draws in, 16 pixels high, turned to run upward.
    static logfont of_createverticalfont(const menu_dc &hdc);
    // Text in a font at its angle, the top left corner of its first character at (x, y).
    static void of_textout(const menu_dc &hdc, const logfont &font, long x, long y,
                           const QString &text);

    // Shows or hides an item and registers the remembered window again, so that an item
    // now shown is drawn like the others.
    void of_setvisible(MenuItem *am_menu, bool ab_visible);
    // Gives a registered item the icon of a picture name when it has none yet: found by
    // class name when `as_type` is "BYID" or "ID" (any case), by its text otherwise.
    void of_setmenuicon(const QString &as_type, const QString &as_itemname,
                        const QString &as_icon);

    // The answer to a draw request.
    void of_drawitem(unsigned long childid, const zdrawitemstruct &record);
    // The menu bar's own entries keep the usual look: nothing to draw.
    void of_drawfirstlevelmenu(zdrawitemstruct &ast_drawitemstruct, ust_menuinfo &ast_menuinfo);
    void of_drawnormalitem(int ai_menubkstyle, const menu_dc &hdc, tagrect &ast_rect,
                           ust_menuinfo &ast_menuinfo);
    void of_drawselectitem(int ai_menustyle, const menu_dc &hdc, tagrect &ast_rect,
                           ust_menuinfo &ast_menuinfo);
    void of_drawtext(const menu_dc &hdc, const QString &as_text, const QString &as_shortcutkey,
                     tagrect ast_rect, bool ab_enabled);
    void of_xprect(const menu_dc &hdc, tagrect rect, long al_pencolor, long al_brushcolor);
    void of_drawchecked(const menu_dc &hdc, const tagrect &rect);
    void of_fillwithgradient(const menu_dc &hdc, tagrect rect, long colorfrom, long colorto);
    static void of_color2rgb(long lg_color, int &r, int &g, int &b);

    // A picture name's menu icon, 16 × 16; null when there is none.
    static QPixmap of_geticonhandle(const QString &as_iconname);
    static QRgb of_getmaskcolor(const QImage &bitmap);

    // The system colour by number, taken from the menu's palette.
    static long getsyscolor(const menu_dc &hdc, int index);
    static long rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

    const QVector<ust_menuinfo> &rows() const { return ist_menuinfo; }
    int registered_count() const { return ii_num; }
    // True for a menu entry that registration took over.
    static bool owns(const QAction *entry);
    QStyle *style() const { return m_style; }

private:
    void take_over(QMenu *popup);

    QPointer<QMainWindow> iw_win;
    QPointer<MenuItem> im_menuid;   // the menu the registered window's bar shows
    QVector<ust_menuinfo> ist_menuinfo;
    int ii_num = 0;
    QStyle *m_style = nullptr;
};
