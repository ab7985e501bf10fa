#include "accounting_util.h"

#include "dw/list_control.h"
#include "globals.h"
#include "user_event.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace {
const QString up_bmp = QStringLiteral(".\\sysbmp\\up.bmp");
const QString down_bmp = QStringLiteral(".\\sysbmp\\down.bmp");
}

void set_microhelp(const QString &text)
{
    if (gw_mdi)
        gw_mdi->statusBar()->showMessage(text);
}

void reactivate_active_sheet()
{
    QMdiArea *area = gw_mdi ? gw_mdi->findChild<QMdiArea *>() : nullptr;
    QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr;
    if (sub && sub->widget())
        trigger_event(sub->widget(), "activate");
}

QString field_beneath(const ListControl *list, const QString &header_object)
{
    const ListDef &def = list->store()->definition();
    const ListObject *header = def.object(header_object);
    if (!header)
        return {};
    const int middle = header->x + header->width / 2;
    for (const ListObject &o : def.objects) {
        if (o.band != ListBand::Detail || !o.visible
            || (o.kind != ListObjectKind::Column && o.kind != ListObjectKind::Compute))
            continue;
        if (middle >= o.x && middle < o.x + o.width)
            return o.name;
    }
    return {};
}

void sort_by_header(ListControl *list, const QString &field, QString &oldcol)
{
    list->select_row(0, false);
    const ListObject *o = list->store()->definition().object(field);
    if (!o)
        return;
    // A computed field sorts by what it computes.
    const QString key = o->kind == ListObjectKind::Compute ? o->expression : field;
    if (field != oldcol) {
        list->modify(QStringLiteral("destroy p_sort"));
        oldcol = field;
        const int x = o->x + o->width - 70;
        list->modify(QStringLiteral("create bitmap(band=foreground filename=\"") + up_bmp
                     + QStringLiteral("\" x=\"") + QString::number(x)
                     + QStringLiteral("\" y=\"17\" height=\"65\" width=\"65\" border=\"0\" "
                                      "name=p_sort visible=\"1\")"));
        list->set_sort(key + QStringLiteral(" A"));
        list->sort();
        return;
    }
    const bool up = list->describe(QStringLiteral("p_sort.filename")) == up_bmp;
    list->modify(QStringLiteral("p_sort.filename='") + (up ? down_bmp : up_bmp) + QLatin1Char('\''));
    list->set_sort(key + (up ? QStringLiteral(" D") : QStringLiteral(" A")));
    list->sort();
}
