#include "supermenu_style.h"

#include "menu_view.h"
#include "nvo_supermenu_class.h"

#include <QAction>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionMenuItem>

supermenu_style::supermenu_style(nvo_supermenu_class *painter) : m_painter(painter) {}

QAction *supermenu_style::marked_entry(const QWidget *widget) const
{
    const auto *popup = qobject_cast<const MenuPopup *>(widget);
    QAction *entry = popup ? popup->styled_action() : nullptr;
    return m_painter && nvo_supermenu_class::owns(entry) ? entry : nullptr;
}

QSize supermenu_style::sizeFromContents(ContentsType type, const QStyleOption *option,
                                        const QSize &size, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    QAction *entry = type == CT_MenuItem && item ? marked_entry(widget) : nullptr;
    if (!entry) {
        QSize plain = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuItem && item && item->menuItemType == QStyleOptionMenuItem::Separator)
            plain.setWidth(1);
        return plain;
    }
    nvo_supermenu_class::measureitemstruct m;
    m.ctltype = nvo_supermenu_class::odt_menu;
    m.itemdata = long(entry->property(nvo_supermenu_class::itemdata_property).toLongLong());
    m_painter->of_measureitem(0, m, item->font);
    if (m.itemheight <= 0)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // The menu adds the widest shortcut text to every item, so an item's own shortcut
    // comes off its measured width. A width of 0 leaves the menu's width to the other
    // items, but the menu would drop an item without width.
    long width = m.itemwidth;
    const int tab = item->text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        width -= QFontMetrics(item->font).horizontalAdvance(item->text.mid(tab + 1));
    return QSize(int(qMax<long>(1, width)), int(m.itemheight));
}

void supermenu_style::drawControl(ControlElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    QAction *entry = element == CE_MenuItem && item ? marked_entry(widget) : nullptr;
    if (!entry) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    nvo_supermenu_class::zdrawitemstruct d;
    d.ctltype = nvo_supermenu_class::odt_menu;
    d.itemstate = (option->state & State_Selected) ? nvo_supermenu_class::ods_selected : 0;
    d.hdc.painter = painter;
    d.hdc.palette = widget->palette();
    const QRect r = option->rect;
    d.rcitem = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    d.itemdata = long(entry->property(nvo_supermenu_class::itemdata_property).toLongLong());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setFont(item->font);
    painter->setPen(widget->palette().color(QPalette::Active, QPalette::WindowText));
    m_painter->of_drawitem(0, d);
    painter->restore();
    // An item that opens a further menu keeps the menu's arrow at its right end.
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOption arrow = *option;
        arrow.rect = QRect(r.right() - 11, r.top(), 9, r.height());
        arrow.state &= ~State_Selected;
        proxy()->drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
    }
}

int supermenu_style::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                 const QWidget *widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_MenuPanelWidth ? qMax(1, base) : base;
}

void supermenu_style::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                    QPainter *painter, const QWidget *widget) const
{
    // A style whose menus have no frame of their own draws the edge with the menu's panel,
    // under the items; drawn here, in the frame's place, it stays visible around them.
    if (element == PE_FrameMenu && QProxyStyle::pixelMetric(PM_MenuPanelWidth, option, widget) == 0) {
        QProxyStyle::drawPrimitive(PE_PanelMenu, option, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
