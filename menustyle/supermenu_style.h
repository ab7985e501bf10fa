#pragma once

#include <QPointer>
#include <QProxyStyle>

class nvo_supermenu_class;

// The style of the drop-downs that the menu painter has taken over: their items that
// registration marked are measured and drawn by the painter, every other item by the usual
// style. The items stand inside a frame of at least one pixel, drawn after them, and a
// separator the painter does not draw adds no width to its menu.
class supermenu_style : public QProxyStyle {
    Q_OBJECT

public:
    explicit supermenu_style(nvo_supermenu_class *painter);

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

private:
    QAction *marked_entry(const QWidget *widget) const;

    QPointer<nvo_supermenu_class> m_painter;
};
