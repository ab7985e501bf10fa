#include "uo_toolbarutil.h"

#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

uo_toolbarutil::uo_toolbarutil(QObject *parent) : QObject(parent) {}

bool uo_toolbarutil::of_inittoolbar(QMainWindow *aw_frame, int ai_size)
{
    m_toolbar = aw_frame ? aw_frame->findChild<QToolBar *>() : nullptr;
    if (!m_toolbar)
        return false;
    m_icon_size = ai_size;
    m_toolbar->setIconSize(QSize(ai_size, ai_size));
    return true;
}

void uo_toolbarutil::of_settoolbarfont(const QString &as_fontname, int ai_fontsize,
                                       const QString &as_extent)
{
    if (!m_toolbar)
        return;
    QFont f(as_fontname);
    if (ai_fontsize < 0)
        f.setPointSizeF(-ai_fontsize * 72.0 / 96.0);
    else
        f.setPointSize(ai_fontsize);
    m_toolbar->setFont(f);
    // The buttons size themselves to their labels in this font; no sample text is needed.
    Q_UNUSED(as_extent);
}

void uo_toolbarutil::of_toolbarshowtext(bool ib_show)
{
    if (!m_toolbar)
        return;
    m_toolbar->setIconSize(QSize(m_icon_size, m_icon_size));
    m_toolbar->setToolButtonStyle(ib_show ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

bool f_create_toolbarutil(QPointer<uo_toolbarutil> &util, QObject *parent)
{
    delete util.data();
    util = new uo_toolbarutil(parent);
    return true;
}
