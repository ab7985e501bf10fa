#pragma once

#include "menu_item.h"
#include "nvo_supermenu_class.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <memory>

// Paints single menu items into images, with colours that tell every part apart.
struct ItemCanvas {
    using tagrect = nvo_supermenu_class::tagrect;

    static constexpr QRgb sentinel = 0xff010203;

    nvo_supermenu_class painter;
    QPalette palette;
    QFont font;
    MenuItem root{QStringLiteral("m_test")};
    QObject owner;

    ItemCanvas()
    {
        palette.setColor(QPalette::Window, QColor(236, 233, 216));
        palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
        palette.setColor(QPalette::Button, QColor(212, 208, 200));
        palette.setColor(QPalette::Dark, QColor(90, 90, 90));
        palette.setColor(QPalette::Light, QColor(240, 250, 200));
        palette.setColor(QPalette::Highlight, QColor(49, 106, 197));
        palette.setColor(QPalette::HighlightedText, QColor(255, 255, 250));
        palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
        font = QApplication::font();
        font.setPixelSize(12);
        // Whole pixels in one colour, so the text's place can be read exactly.
        font.setStyleStrategy(QFont::NoAntialias);
    }

    QColor role(QPalette::ColorRole r) const { return palette.color(QPalette::Active, r); }

    // A row for an item with that caption and toolbar picture, its entry enabled or not.
    nvo_supermenu_class::ust_menuinfo row(const QString &text, const QString &picture = {},
                                          bool enabled = true, bool checked = false)
    {
        MenuItem *item = root.add(QStringLiteral("m_%1").arg(root.items().size()), text);
        item->set_toolbaritemname(picture);
        auto *entry = new QAction(text, &owner);
        entry->setEnabled(enabled);
        entry->setCheckable(checked);
        entry->setChecked(checked);
        nvo_supermenu_class::ust_menuinfo r;
        r.itemid = 1;
        r.itemname = text;
        r.menupt = item;
        r.entry = entry;
        r.level = 1;
        if (!picture.isEmpty())
            r.hicon = nvo_supermenu_class::of_geticonhandle(picture);
        return r;
    }

    QImage blank(int w, int h) const
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(sentinel);
        return img;
    }

    // Paints the row as the draw request would: selected or not.
    QImage paint(nvo_supermenu_class::ust_menuinfo r, bool selected, int w = 200, int h = 23)
    {
        QImage img = blank(w, h);
        QPainter p(&img);
        p.setFont(font);
        p.setPen(role(QPalette::WindowText));
        menu_dc dc{&p, palette};
        tagrect rect{0, 0, w, h};
        if (selected)
            painter.of_drawselectitem(painter.menustyle, dc, rect, r);
        else
            painter.of_drawnormalitem(painter.menubkstyle, dc, rect, r);
        return img;
    }

    // The box of the pixels of colour `c` within `area`; null when there are none.
    static QRect ink_box(const QImage &img, const QColor &c, const QRect &area)
    {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (img.pixelColor(x, y).rgb() == c.rgb())
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    // Where the text's ink lies when it is drawn from (0, 0) in the canvas font.
    QRect text_box(const QString &text) const
    {
        QImage img(200, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 200, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text);
        p.end();
        return ink_box(img, Qt::black, img.rect());
    }

    // The icon as it shows over a background colour.
    static QImage icon_over(const QPixmap &icon, const QColor &background)
    {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(background);
        QPainter p(&img);
        p.drawPixmap(0, 0, 16, 16, icon);
        return img;
    }

    static bool same_region(const QImage &img, const QPoint &at, const QImage &expected)
    {
        return img.copy(QRect(at, expected.size())) == expected;
    }
};
