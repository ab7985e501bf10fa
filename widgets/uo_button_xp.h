#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QPushButton>   // the windows name the click signal as QPushButton::clicked
#include <QSet>
#include <QString>

class nvo_tooltips;

// The push button of the system's windows, drawn by itself: a face shaded row by row, edge
// bands whose colours show the state (normal, hot under the pointer, pressed, default), a dark
// blue frame with cut corners, a picture left of the caption. The windows set its caption, its
// picture name and its place; it is 288 × 96 layout units and "宋体" 9 points unless the
// window says otherwise.
//
// The button decides itself when it is pressed and clicked: a left press or Space or Enter
// held presses it, the release (of the mouse button, or of any key) clicks it when the press
// was not cancelled on the way, by the pointer leaving or by the focus going. `clicked` is
// posted: it arrives after the release has been handled.
class uo_button_xp : public QAbstractButton {
    Q_OBJECT

public:
    // What a window fixes as it places a button; the button reads it once, when it is made.
    struct Setup {
        QString tag;              // the text of the button's tool tip
        int tooltiptype = 1;      // 1 an ordinary tip, 2 a balloon tip, any other value none
        bool is_default = false;  // the window's default button: drawn so, takes the focus
    };

    explicit uo_button_xp(QWidget *parent = nullptr);
    explicit uo_button_xp(const Setup &setup, QWidget *parent = nullptr);
    ~uo_button_xp() override;

    // A stock picture name ("Exit!"), an icon file (".\sysbmp\queren.ico") or a bitmap file
    // whose top-left colour is its background; any other name shows no picture.
    QString picname() const { return m_picname; }
    void set_picname(const QString &name);
    // The picture's edge in pixels.
    int picsize() const { return m_picsize; }
    void set_picsize(int px);
    // A dotted rectangle 4 px inside the edge while the button has the focus.
    bool havefocusrect() const { return m_havefocusrect; }
    void set_havefocusrect(bool on);
    bool is_default() const { return m_default; }
    void set_default(bool on);
    QString tag() const { return m_tag; }
    int tooltiptype() const { return m_tooltiptype; }
    nvo_tooltips *tooltip() const { return m_tooltip; }

    // Pressed, and hot (the pointer over it).
    bool ib_pushdown() const { return m_pushdown; }
    bool ib_captured() const { return m_captured; }

    // Places the button in layout units; a height of 0 keeps the class's 96.
    void place(int x, int y, int width, int height = 0);

    // A window's button: its control name, caption and place in one call.
    static uo_button_xp *make(QWidget *parent, const char *name, const QString &caption, int x,
                              int y, int width, int height = 0);

    QSize sizeHint() const override;

    // Where the picture's top-left corner and the caption's rectangle fall in the present
    // state; `icon` is meaningful only while there is a picture.
    struct Layout {
        QPoint icon;
        QRect text;
    };
    Layout of_layout() const;
    // The picture as loaded (null when there is none).
    QPixmap picture() const { return m_pic; }

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void pointer_outside();
    void lbuttonup();
    void post_click();
    bool key_down(QKeyEvent *e);

    // Painting (uo_button_xp_paint.cpp).
    void of_drawxpstyle(QPainter &p);
    void of_drawfocusrect(QPainter &p);
    void of_drawicoandtxt(QPainter &p);
    void of_init_draw();
    void of_destroyrc();
    QPixmap of_geticonhandle(const QString &name, int size) const;

    QString m_picname;
    int m_picsize = 16;
    bool m_havefocusrect = false;
    bool m_default = false;
    QString m_tag;
    int m_tooltiptype = 1;
    nvo_tooltips *m_tooltip;

    bool m_pushdown = false;
    bool m_captured = false;
    QSet<int> m_held;   // Space and Enter keys down on the button
    QRect m_winrect;    // the client rectangle as of the last size change
    QPixmap m_pic;
};
