/*
 * Turns a picture name into a pixmap. A file of that name below the working directory is loaded,
 * its white is made transparent, and it is scaled to the requested square. Failing that, the
 * lowercased file part of the name picks one of the three pictures drawn here on a 16-unit canvas.
 * Any other name gives a null pixmap.
 */
#include "state_pictures.h"

#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace {

QString file_below_working_dir(const QString &name)
{
    QString path = name;
    // Backslashes become slashes and leading "./" pieces are dropped, so ".\sysbmp\yes.bmp" is
    // looked up as sysbmp/yes.bmp in the working directory. Anything that is not an existing file
    // gives an empty string.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1String("./")))
        path.remove(0, 2);
    const QString full = QDir::current().filePath(path);
    return QFileInfo(full).isFile() ? full : QString();
}

// Drawn on a 16 × 16 canvas, scaled by the painter.
void check_box(QPainter &p, bool granted)
{
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    if (!granted)
        return;
    p.setPen(QPen(QColor(0, 128, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(4.5, 7.5), QPointF(7, 11), QPointF(12, 4)}));
}

void menu_icon(QPainter &p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(250, 250, 244));
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.fillRect(QRectF(3, 2, 10, 3), QColor(38, 96, 176));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    for (double y : {7.5, 10.0, 12.5})
        p.drawLine(QPointF(5, y), QPointF(11, y));
}

} // namespace

QPixmap tree_picture(const QString &name, int size)
{
    const QString file = file_below_working_dir(name);
    if (!file.isEmpty()) {
        QPixmap pm(file);
        if (!pm.isNull()) {
            // White is the state pictures' transparent colour.
            pm.setMask(pm.createMaskFromColor(Qt::white));
            return pm.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    // Only the file part decides which picture is drawn, and case is ignored, so ".\sysbmp\NO.bmp"
    // and "no.bmp" both draw the box with the mark.
    const QString base = QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')))
                             .fileName().toLower();
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    if (base == QLatin1String("yes.bmp"))
        check_box(p, false);
    else if (base == QLatin1String("no.bmp"))
        check_box(p, true);
    else if (base == QLatin1String("menu5!"))
        menu_icon(p);
    else
        return {};
    return pm;
}
