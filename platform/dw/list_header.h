#pragma once

#include "list_render.h"

#include <QHeaderView>
#include <QWidget>
#include <functional>

class QMouseEvent;

// What the band widgets of a visual list read from it and report to it.
class ListBandHost {
public:
    virtual ~ListBandHost() = default;
    virtual const ListStore &band_store() const = 0;
    virtual const ListGeometry &band_geometry() const = 0;
    // Pixels per unit and fonts at the list's zoom; the origin is left to the widget.
    virtual ListPaint band_paint() const = 0;
    // How far the list is scrolled to the left, in pixels.
    virtual int band_scroll() const = 0;
    // A press or double click on a band; `hit` is the object under the pointer or null.
    virtual void band_mouse(QWidget *widget, ListBand band, QMouseEvent *event, bool double_click,
                            const ListItem *hit) = 0;
};

// The header band of a grid list, drawn over the columns of its table: the header texts
// and whatever else the band holds, at their own positions. Sections are not clicked,
// moved or resized: a press is reported to the list with the object under the pointer.
class ListHeader : public QHeaderView {
    Q_OBJECT

public:
    ListHeader(ListBandHost *host, QWidget *parent = nullptr);

    QVector<ListItem> items() const;
    ListPaint paint_at() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ListBandHost *m_host;
};

// A band drawn across the list: the header band of a free-form list, the summary and the
// footer band below the rows, scrolled sideways with them.
class ListBandBar : public QWidget {
    Q_OBJECT

public:
    ListBandBar(ListBandHost *host, ListBand band, QWidget *parent = nullptr);

    ListBand band() const { return m_band; }
    QVector<ListItem> items() const;
    ListPaint paint_at() const;
    // Takes the height of the band at the list's zoom (the list shows or hides the bar).
    void update_height();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    ListBandHost *m_host;
    ListBand m_band;
};

// The foreground band over the whole list (the sort arrow): drawn on top of the header and
// the rows, transparent to the mouse; the list hit-tests it itself.
class ListForeground : public QWidget {
    Q_OBJECT

public:
    ListForeground(ListBandHost *host, QWidget *parent = nullptr);

    // Where the band's top-left lies in this widget when the list is not scrolled.
    void set_origin(std::function<QPoint()> origin) { m_origin = std::move(origin); }
    QVector<ListItem> items() const;
    ListPaint paint_at() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ListBandHost *m_host;
    std::function<QPoint()> m_origin;
};
