/*
 * The general query dialog. open_wncx passes a wncx_dw to the window opener as a QVariant, and
 * open() takes it back from message.PowerObjectParm, copies its fields and runs uo_1->init on the
 * list. 增加 and 删除 add and delete condition rows. 查询 sets the new SELECT, retrieves with the
 * arguments the flags pick, and closes only when that retrieve succeeds.
 */
#include "w_public_wncx.h"

#include "dialog_service.h"
#include "fonts.h"
#include "globals.h"
#include "u_query.h"
#include "uo_button_xp.h"
#include "window_registry.h"
#include "window_util.h"

void open_wncx(const wncx_dw &request)
{
    open_window_with_object(QStringLiteral("w_public_wncx"), QVariant::fromValue(request));
}

void open_wncx(ListControl *dw, const QString &sqltext)
{
    wncx_dw request;
    request.dw = dw;
    request.sqltext = sqltext;
    open_wncx(request);
}

w_public_wncx::w_public_wncx(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("万能查询"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 128));
    setPalette(pal);
    set_fixed_size_units(this, 1870, 520);

    uo_1 = new u_query(this);
    place_units(uo_1, 0, 0, u_query::design_width, u_query::design_height);
    auto button = [this](const char *name, const QString &text, int y) {
        auto *b = new uo_button_xp(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setFont(song_font(9));
        b->place(1481, y, 370, 108);
        return b;
    };
    cb_1 = button("cb_1", QStringLiteral("增   加"), 60);
    cb_2 = button("cb_2", QStringLiteral("删   除"), 168);
    cb_3 = button("cb_3", QStringLiteral("查   询"), 276);
    // Queued: each handler runs from the event loop after the click signal has returned.
    connect(cb_1, &QAbstractButton::clicked, this, &w_public_wncx::cb_1_clicked, Qt::QueuedConnection);
    connect(cb_2, &QAbstractButton::clicked, this, &w_public_wncx::cb_2_clicked, Qt::QueuedConnection);
    connect(cb_3, &QAbstractButton::clicked, this, &w_public_wncx::cb_3_clicked, Qt::QueuedConnection);
}

void w_public_wncx::open()
{
    const wncx_dw stru = message.PowerObjectParm.value<wncx_dw>();
    // The parameter is cleared as soon as it is read, so the same request is taken only once.
    message.PowerObjectParm = QVariant();
    dw = stru.dw;
    sqltext = stru.sqltext;
    cs1 = stru.cs1;
    date1 = stru.date1;
    cs2 = stru.cs2;
    date2 = stru.date2;
    cs3 = stru.cs3;
    cbbh = stru.cbbh;
    uo_1->init(dw);
}

void w_public_wncx::cb_1_clicked() { uo_1->addrow(); }

void w_public_wncx::cb_2_clicked() { uo_1->delrow(); }

void w_public_wncx::cb_3_clicked()
{
    // With no list, or a list that has since been destroyed, 查询 only closes the dialog.
    if (!dw) {
        close();
        return;
    }
    // The current SELECT is kept, so it can be put back if the retrieve fails.
    const QString previous = dw->get_sqlselect();
    // setwhere has already shown its own message; this one follows it.
    if (uo_1->setwhere(sqltext) != 0) {
        message_box(QStringLiteral("提示"), QStringLiteral("检索条件设定错误!"));
        return;
    }
    int rows = 0;
    // The flags pick the arguments: cs1 alone gives {date1}, cs1 with cs2 gives both dates, cs3
    // alone gives {cbbh}, and cs1 with cs3 gives {cbbh, date1}.
    if (cs1 == 0 && cs2 == 0 && cs3 == 0)
        rows = dw->retrieve();   // the arguments the list was last retrieved with
    else if (cs1 == 0 && cs2 == 0)
        rows = dw->retrieve({cbbh});
    else if (cs2 == 0 && cs3 == 0)
        rows = dw->retrieve({date1});
    else if (cs3 == 0)
        rows = dw->retrieve({date1, date2});
    else if (cs2 == 0)
        rows = dw->retrieve({cbbh, date1});
    else
        rows = dw->retrieve({date1, date2, cbbh});
    if (rows < 0) {
        // The list keeps the rows it showed; its SELECT goes back with them.
        dw->set_sqlselect(previous);
        message_box(QStringLiteral("错误提示"),
                    QStringLiteral("按所设条件检索失败，列表保留原来的查询条件和数据。"));
        return;
    }
    // The dialog closes only after a successful retrieve.
    close();
}
