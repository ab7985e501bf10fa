#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;
class tip_window;

// One tip window shared by the controls added to it as tools: each tool is a control (its
// whole area, or a rectangle of it) with a tip text. Hovering a tool shows its text; a
// tracking tool instead shows where the program places it, for as long as tracking is on.
// Nothing in the program uses it yet; it is kept for windows that want tips on plain
// controls.
class nvo_tooltip : public QObject {
    Q_OBJECT

public:
    // Tool flags offered to callers of addtool.
    static constexpr int ttf_centertip = 2;
    static constexpr int ttf_rtlreading = 4;
    static constexpr int ttf_subclass = 16;
    static constexpr int ttf_track = 32;
    static constexpr int ttf_absolute = 128;
    static constexpr int ttf_transparent = 256;

    explicit nvo_tooltip(QObject *parent = nullptr);   // constructor: makes the tip window
    ~nvo_tooltip() override;                           // destructor: and removes it

    // Adds the control as a tool covering its whole area. Returns the tool's identifier
    // (1, 2, 3 … in the order of adding; an identifier is never given out twice), or -1
    // after the message "Cannot register object in the toolwindow control!" when the
    // control cannot take a tool (no control).
    int addtool(QWidget *object, const QString &tiptext, int flags = 0);
    // Passes the control's present mouse move on to the tip: leaving the tool hides it.
    void relaymsg(QWidget *object);
    void settiptext(QWidget *object, int uid, const QString &tiptext);
    // The tool's rectangle in the control's pixels.
    void updatetiprect(QWidget *object, int uid, int left, int top, int right, int bottom);
    // Tracking on shows the tool's tip at the tracking position; off hides it.
    void settrack(QWidget *object, int uid, bool status);
    // Where a tracking tip stands, in screen pixels.
    void settipposition(int x, int y);
    void setfont(const QFont &font);

    // What the tip window shows now; empty when it is hidden.
    QString shown_text() const;
    QPoint shown_at() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tool {
        QPointer<QWidget> widget;
        int uid = 0;
        int flags = 0;
        QString text;
        QRect rect;          // empty: the control's whole area
        bool tracking = false;
    };
    Tool *tool(QWidget *object, int uid);
    QRect area(const Tool &t) const;
    void show_tip(const Tool &t, const QPoint &global);
    void hide_tip();

    QList<Tool> m_tools;
    int toolid = 1;
    QPointer<tip_window> m_tip;
    int m_shown_uid = 0;
    QPointer<QWidget> m_shown_widget;
    QPoint m_shown_for;   // the point the shown tip was placed from (a centred one re-centres)
    QPoint m_track_pos;
};
