#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

// The window of a tool tip: the text, under a bold title with its icon when there is one.
// The ordinary kind is a rectangle with a one-pixel frame whose top left corner stands where it
// is shown; the balloon is a body with rounded corners and a stem whose point is the spot it
// explains, below that spot where the screen leaves room, else above it; near the screen's
// sides the stem leans so that its point still is the spot.
class tip_window : public QWidget {
    Q_OBJECT

public:
    // Title icons, in the numbering the callers pass.
    static constexpr int icon_none = 0;
    static constexpr int icon_info = 1;
    static constexpr int icon_warning = 2;
    static constexpr int icon_error = 3;

    // Balloon geometry in pixels.
    static constexpr int balloon_radius = 8;
    static constexpr int stem_height = 14;
    static constexpr int stem_width = 14;

    explicit tip_window(bool balloon);

    bool is_balloon() const { return m_balloon; }

    QString text() const { return m_text; }
    void set_text(const QString &text);
    QString title() const { return m_title; }
    int title_icon() const { return m_icon; }
    void set_title(int icon, const QString &title);
    // The fill inside the frame; invalid: the palette's tip colour.
    QColor background() const;
    void set_background(const QColor &color);
    // The text wraps at this width in pixels; below 0 only its own line breaks break it.
    int max_width() const { return m_max_width; }
    void set_max_width(int px);
    void set_tip_font(const QFont &font);

    // Shows the tip for the screen point `at`: the balloon's stem ends there, the ordinary
    // tip's top left corner stands there. Both are kept on the screen.
    void show_at(const QPoint &at);
    // The screen point the tip was last shown for.
    QPoint anchor() const { return m_anchor; }
    // The balloon's stem points up (the body below the spot) or down.
    bool stem_up() const { return m_stem_up; }
    // The stem's point, from the window's left edge.
    int stem_x() const { return m_stem_x; }
    // Where the stem's base begins on the body's edge, from the window's left edge: under the
    // point, or, for a point near the window's side, as near it as the rounded corner lets it
    // (the stem then leans over to its point).
    int stem_base() const { return m_stem_base; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    bool has_icon() const { return m_icon > icon_none && m_icon <= icon_error; }
    QSize content_size() const;
    QRect body_rect() const;
    QPainterPath outline() const;
    void relayout();

    bool m_balloon;
    QString m_text;
    QString m_title;
    int m_icon = icon_none;
    QColor m_background;
    int m_max_width = -1;
    QPoint m_anchor;
    bool m_stem_up = true;
    int m_stem_x = 2 * balloon_radius;
    int m_stem_base = 2 * balloon_radius;
};
