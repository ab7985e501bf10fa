/*
 * Adjusts the first toolbar directly under a main window. of_inittoolbar must succeed first, since
 * each other member does nothing until a toolbar is stored. Font, sample label, separator extent
 * and icon size are passed to the toolbar's uo_toolbarutil_style; an init size above 16 is kept
 * for showing icons alone.
 */
#include "uo_toolbarutil.h"

#include "uo_toolbarutil_style.h"

#include <QMainWindow>
#include <QToolBar>

uo_toolbarutil::uo_toolbarutil(QObject *parent) : QObject(parent) {}

bool uo_toolbarutil::of_inittoolbar(QMainWindow *aw_frame, std::optional<int> ai_size)
{
    if (!aw_frame)
        return false;
    // Only a direct child is found; the first one Qt returns is taken.
    QToolBar *found = aw_frame->findChild<QToolBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!found)
        return false;
    m_toolbar = found;
    uo_toolbarutil_style::of(m_toolbar);
    // A missing size or one of 16 or less keeps the earlier bitmap and icon size.
    if (!ai_size || *ai_size <= 16)
        return true;
    // A picture of the screen's kind, blank until something draws on it.
    m_bitmap = QPixmap(*ai_size, *ai_size);
    m_bitmap.fill(Qt::transparent);
    m_iconsize = *ai_size;
    return true;
}

void uo_toolbarutil::of_settoolbarfont(const QString &as_fontname, int ai_fontsize,
                                       const QString &as_extent)
{
    if (!m_toolbar)
        return;
    QFont f(as_fontname);
    // A negative size counts pixels at 96 per inch: -16 gives 12 points.
    if (ai_fontsize < 0)
        f.setPointSizeF(-ai_fontsize * 72.0 / 96.0);
    else
        f.setPointSize(ai_fontsize);
    m_toolbar->setFont(f);
    uo_toolbarutil_style::of(m_toolbar)->set_sample_label(as_extent, m_bitmap);
}

void uo_toolbarutil::of_toolbarshowtext(bool ib_show)
{
    if (!m_toolbar)
        return;
    m_toolbar->setToolButtonStyle(ib_show ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    if (ib_show)
        of_displayseperator();
    else if (m_iconsize > 16)
        of_adjusttoolbariconsize();
}

void uo_toolbarutil::of_displayseperator()
{
    if (m_toolbar)
        uo_toolbarutil_style::of(m_toolbar)->set_separator_extent(4);
}

void uo_toolbarutil::of_adjusttoolbariconsize()
{
    if (!m_toolbar || m_iconsize <= 16)
        return;
    m_toolbar->setIconSize(QSize(m_iconsize, m_iconsize));
    uo_toolbarutil_style::of(m_toolbar)->set_face_icon_size(m_iconsize);
}

bool f_create_toolbarutil(QPointer<uo_toolbarutil> &util, QObject *parent)
{
    // Any earlier object is deleted first; the result is always true.
    delete util.data();
    util = new uo_toolbarutil(parent);
    return true;
}
