#pragma once

#include "tip_window.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;

// One tip window for the controls added to it as tools. A tool is a control, an id and a
// rectangle of the control with a text: while the pointer rests in the rectangle the tip
// shows the text (an empty text shows nothing) below the pointer, or as a balloon whose stem
// points at it. A tracking tool shows instead at the position the program gives, for as long
// as tracking is on.
//
// The tip window is made by the first addtool, in the kind tipstyle names then; before it
// exists the other functions have nothing to act on and change nothing.
class nvo_tooltips : public QObject {
    Q_OBJECT

public:
    static constexpr int style_normal = 0;
    static constexpr int style_balloontip = 1;

    // Tool flags for addtool.
    static constexpr int ttf_centertip = 2;     // centred below the tool, not at the pointer
    static constexpr int ttf_rtlreading = 4;
    static constexpr int ttf_subclass = 16;
    static constexpr int ttf_track = 32;
    static constexpr int ttf_absolute = 128;
    static constexpr int ttf_transparent = 256;
    static constexpr int ttf_di_setitem = -32768;

    // Title icons for settiptitle.
    static constexpr int tti_none = 0;
    static constexpr int tti_info = 1;
    static constexpr int tti_warning = 2;
    static constexpr int tti_error = 3;

    explicit nvo_tooltips(QObject *parent = nullptr);
    ~nvo_tooltips() override;   // and the tip window with it

    // The kind of tip: set before the first tool is added, which fixes it.
    int tipstyle() const { return m_tipstyle; }
    void set_tipstyle(int style) { m_tipstyle = style; }

    // Adds `object` as a tool showing `tiptext` over its whole client area as its window
    // places it: the size it has when first shown (or now, when it already shows). A later
    // resize keeps that rectangle. Returns the tool's id (1, 2, ... per wrapper, never
    // reused), -1 without a control.
    int addtool(QWidget *object, const QString &tiptext, int flags);
    // Takes the tool away (hiding its tip); 1 whether or not there was such a tool.
    int removetool(QWidget *object, int toolid);

    // Hands a mouse move over `object` (at `pos`, in its coordinates) to the tip: the tip
    // goes away once the pointer is off the tool it shows.
    void relaymsg(QWidget *object, const QPoint &pos);
    // As a button press on `object`: its tip goes away and stays away until the pointer
    // has left the tool.
    void hidetip(QWidget *object);

    void setfont(const QFont &font);
    // Where a tracking tip shows, in screen pixels: the ordinary tip's top left corner, the
    // point of the balloon's stem.
    void settipposition(int x, int y);
    // Tracking on shows the tool's tip at the tracking position, off hides it.
    void settrack(QWidget *object, int uid, bool status);
    // The tool's rectangle in the control's pixels, right and bottom exclusive.
    void updatetiprect(QWidget *object, int uid, int left, int top, int right, int bottom);
    void settiptext(QWidget *object, int uid, const QString &tiptext);
    // The width at which the text wraps, in layout units (taken as a 16-bit number; below 0
    // the text wraps only at its own line breaks).
    void setmaxwidth(int al_maxwidth);
    // A bold title above the text, with an icon (tti_none .. tti_error); empty: none.
    void settiptitle(int ai_icon, const QString &as_title);
    // The tip's fill, a colour value red + 256 × green + 65536 × blue.
    void settipbkcolor(quint32 aul_color);
    bool tipvisible() const;

    // The tip window; null until the first addtool.
    tip_window *tip() const { return m_tip; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tool {
        QPointer<QWidget> control;
        int uid = 0;
        int flags = 0;
        QRect rect;
        QString text;
        bool placed = false;     // the rectangle is fixed
        bool tracking = false;
        bool held_off = false;   // hidden by a press until the pointer leaves
    };
    Tool *tool(const QObject *control, int uid);
    Tool *tool_at(const QObject *control, const QPoint &pos);
    void show_tip(const Tool &t, const QPoint &pointer);
    void hide_tip();
    bool shows(const Tool &t) const;
    void pointer_off(QWidget *control, const QPoint &pos);

    QList<Tool> m_tools;
    int m_toolid = 1;
    int m_tipstyle = style_normal;
    QPointer<tip_window> m_tip;
    QPoint m_track_pos;
    // The tool whose tip shows.
    QPointer<QWidget> m_shown_control;
    int m_shown_uid = 0;
};
