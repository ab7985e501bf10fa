#pragma once

#include <QPixmap>
#include <QString>

// The rights tree's pictures: the state pictures ".\sysbmp\yes.bmp" (not granted, an empty
// box) and ".\sysbmp\no.bmp" (granted, the box with the "V" mark the sheet's instructions
// speak of), and the item picture "Menu5!". A file of that name below the working directory
// is used when present; otherwise the program draws its own.
QPixmap tree_picture(const QString &name, int size = 16);
