#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;

// Pictures named the way the window and menu definitions name them: a stock picture name
// ending in "!" ("Save!", "CreateTable!") or a picture file below the working directory
// (".\sysbmp\del.bmp"). A file that exists below the working directory is loaded from
// there; otherwise the program draws its own picture of that name. Every picture is
// drawn here, for this program.

// True when the name is known (drawn or found as a file).
bool has_picture(const QString &name);
// The picture as an icon (empty when unknown).
QIcon picture_icon(const QString &name);
// The picture at a size in pixels (null when unknown). Stock and icon pictures are
// square; the photograph-like pictures ("sj.jpg") are scaled to fill the size.
QPixmap picture_pixmap(const QString &name, const QSize &size);

// Adds a drawing under a stock picture name ("Count!"), for pictures only one folder's
// windows use; drawn on a 32 × 32 canvas the painter scales. A name drawn here already
// keeps its drawing.
void register_picture(const QString &name, const std::function<void(QPainter &)> &draw);

// A bitmap picture stretched to `size`, clear wherever it has the colour of its top-left
// pixel, the way such bitmaps mark their background (null when unknown).
QPixmap picture_keyed_pixmap(const QString &name, const QSize &size);

// The picture a button or menu item shows for `name`, told by what the name contains, the
// first match deciding: ".ico" (any case) an icon, ".bmp" a keyed bitmap, "!" a stock
// picture. Null for any other name and for a picture that is not there.
QPixmap control_picture(const QString &name, const QSize &size);
