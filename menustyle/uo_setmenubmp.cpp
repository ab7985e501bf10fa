/*
 * Gives menu entries bitmap pictures read from files named by their items' tags. uf_setmenubmp
 * pairs the shown items of a MenuItem with the visible actions of a menu bar or drop-down by
 * position and descends into each submenu. Each picture is stored on its action as a property,
 * read back by item_bitmap, and is also set as the icon of entries inside a drop-down. Pictures
 * are scaled to the style's check-mark size.
 */
#include "uo_setmenubmp.h"

#include "menu_item.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

namespace {

constexpr const char *bitmap_property = "setmenubmp_bitmap";

// The bitmap file `path` names, below the working directory unless it is absolute; the
// name is taken as it stands, blanks included.
QPixmap load_bitmap(const QString &path, const QSize &size)
{
    QString file = path;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QImage image;
    // A missing or unreadable file gives a null pixmap, which clears both the property and the
    // icon.
    if (file.isEmpty() || !image.load(QDir::current().filePath(file), "BMP"))
        return {};
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void set_item_bitmap(QWidget *menu, QAction *entry, const QPixmap &bitmap)
{
    entry->setProperty(bitmap_property, bitmap);
    // The bar shows no check marks, so no picture in their place either.
    if (qobject_cast<QMenu *>(menu))
        entry->setIcon(bitmap.isNull() ? QIcon() : QIcon(bitmap));
}

} // namespace

QSize uo_setmenubmp::check_mark_size(const QWidget *menu)
{
    const QStyle *style = menu ? menu->style() : nullptr;
    // Without a menu or a style the size falls back to 13 by 13.
    if (!style)
        return QSize(13, 13);
    return QSize(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, menu),
                 style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, menu));
}

QPixmap uo_setmenubmp::item_bitmap(const QAction *entry)
{
    return entry ? entry->property(bitmap_property).value<QPixmap>() : QPixmap();
}

void uo_setmenubmp::uf_setmenubmp(MenuItem *amenu, QWidget *mhandle)
{
    if (!amenu || !mhandle)
        return;
    QList<QAction *> entries;
    for (QAction *a : mhandle->actions())
        if (a->isVisible())
            entries << a;
    // j advances only on shown items, so the n-th shown item meets the n-th visible action; an
    // item past the last action gets a null entry.
    int j = 0;
    for (MenuItem *lm_menu : amenu->items()) {
        if (!lm_menu->visible())
            continue;
        QAction *entry = entries.value(j);
        const QString ls_bmppath = lm_menu->tag();
        // A blank tag leaves the entry untouched, keeping any picture set earlier.
        if (entry && !ls_bmppath.trimmed().isEmpty())
            set_item_bitmap(mhandle, entry, load_bitmap(ls_bmppath, check_mark_size(mhandle)));
        // With no entry or no submenu the handle is null and the call returns at once.
        uf_setmenubmp(lm_menu, entry ? entry->menu() : nullptr);
        ++j;
    }
}

void uo_setmenubmp::uf_setmenu(QMainWindow *mwindow, MenuItem *menuid)
{
    if (mwindow)
        uf_setmenubmp(menuid, mwindow->menuBar());
}
