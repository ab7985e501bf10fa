#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;

// The tool tip of a control: each tool is a control with a text and the rectangle the control
// covered when it was added. Qt's own tip window shows the text while the pointer rests in
// that rectangle; an empty text shows nothing. A balloon tip shows as an ordinary one.
class nvo_tooltips : public QObject {
    Q_OBJECT

public:
    static constexpr int style_normal = 0;
    static constexpr int style_balloontip = 1;

    explicit nvo_tooltips(QObject *parent = nullptr);

    // The kind of tip: set before the first tool is added, which fixes it.
    int tipstyle() const { return m_tipstyle; }
    void set_tipstyle(int style) { m_tipstyle = style; }

    // Adds `object` as a tool showing `tiptext` over its whole client area as it is now.
    // Returns the tool's id (1, 2, ... per wrapper, never reused), -1 without a control.
    int addtool(QWidget *object, const QString &tiptext, int flags);

    // Hands a mouse move over `object` (at `pos`, in its coordinates) to the tip: a tip
    // of this wrapper goes away once the pointer is off every tool of that control.
    void relaymsg(QWidget *object, const QPoint &pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tool {
        QPointer<QWidget> control;
        int uid;
        QRect rect;
        QString text;
    };
    const Tool *tool_at(const QObject *control, const QPoint &pos) const;

    QList<Tool> m_tools;
    int m_toolid = 1;
    int m_tipstyle = style_normal;
    bool m_showing = false;   // the visible tip is one of ours
};
