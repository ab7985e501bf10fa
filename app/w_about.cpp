/*
 * Builds the about box: three picture buttons in a column on the right, a bold version label, a
 * title label that open() fills from gs_xtmc, and a framed picture on the left. Positions are in
 * layout units, converted by place_units and by the buttons' place. Each button's click reaches
 * its slot queued, so the slot runs once the click has finished. OK closes the box, system
 * information starts an external program if its file exists, and support shows a message box.
 * showEvent sets the title-bar buttons every time the box is shown.
 */
#include "w_about.h"

#include "dialog_service.h"
#include "fonts.h"
#include "globals.h"
#include "pictures.h"
#include "units.h"
#include "uo_button_xp.h"
#include "window_registry.h"
#include "window_util.h"

#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProcess>

w_about::w_about(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("关于工程项目管理系统"));
    set_fixed_size_units(this, 1655, 1488);

    cb_3 = new uo_button_xp(this);
    cb_3->setObjectName(QStringLiteral("cb_3"));
    cb_3->setText(QStringLiteral("技术支持"));
    cb_3->set_picname(QStringLiteral(".\\sysbmp\\dianhua.ico"));
    cb_3->place(1221, 1164, 375, 96);

    cb_2 = new uo_button_xp(this);
    cb_2->setObjectName(QStringLiteral("cb_2"));
    cb_2->setText(QStringLiteral("系统信息"));
    cb_2->set_picname(QStringLiteral(".\\sysbmp\\xtxx.ico"));
    cb_2->place(1221, 1056, 375, 96);

    cb_1 = new uo_button_xp(this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("确    定"));
    cb_1->set_picname(QStringLiteral(".\\sysbmp\\queren.ico"));
    cb_1->place(1221, 948, 375, 96);

    st_4 = new QLabel(QStringLiteral("ver 2.1"), this);
    st_4->setObjectName(QStringLiteral("st_4"));
    QFont small = song_font(9);
    small.setBold(true);
    st_4->setFont(small);
    place_units(st_4, 933, 164, 297, 56);
    keep_text_colour_when_disabled(st_4);

    st_1 = new QLabel(this);
    st_1->setObjectName(QStringLiteral("st_1"));
    QFont title = song_font(12);
    title.setBold(true);
    st_1->setFont(title);
    place_units(st_1, 745, 40, 658, 100);
    keep_text_colour_when_disabled(st_1);

    p_1 = new QLabel(this);
    p_1->setObjectName(QStringLiteral("p_1"));
    place_units(p_1, 5, 0, 526, 932);
    p_1->setFrameShape(QFrame::Box);
    // The pixmap is scaled to the label's contents rect, so the geometry and the box frame must
    // already be set; the frame's width shrinks that rect.
    p_1->setPixmap(picture_pixmap(QStringLiteral(".\\sysbmp\\sj.jpg"), p_1->contentsRect().size()));
    p_1->setAccessibleName(QStringLiteral("sj.jpg"));

    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);

    // The buttons' clicks are posted: they run after the click itself has ended.
    connect(cb_1, &QPushButton::clicked, this, &w_about::cb_1_clicked, Qt::QueuedConnection);
    connect(cb_2, &QPushButton::clicked, this, &w_about::cb_2_clicked, Qt::QueuedConnection);
    connect(cb_3, &QPushButton::clicked, this, &w_about::cb_3_clicked, Qt::QueuedConnection);
}

QString w_about::msinfo_path()
{
    return QStringLiteral("C:\\Program Files\\Common Files\\Microsoft Shared\\MSINFO\\MSINFO32.EXE");
}

// The title is set when the box is opened, not when it is built, so it shows gs_xtmc as it stands
// at that moment.
void w_about::open() { st_1->setText(gs_xtmc); }

void w_about::cb_1_clicked()
{
    // Shown as a sheet, the box's parent is the QMdiSubWindow, and closing that wrapper removes
    // the whole sheet. A box shown without a sheet closes itself.
    if (auto *sheet = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sheet->close();
    else
        close();
}

void w_about::cb_2_clicked()
{
    // Where the program is missing nothing happens, and nothing is reported.
    if (QFile::exists(msinfo_path()))
        QProcess::startDetached(msinfo_path(), {});
}

void w_about::cb_3_clicked()
{
    message_box(QStringLiteral("提示"),
                QStringLiteral("如需技术支持，请拨打服务电话：400-000-0000"));
}

void w_about::showEvent(QShowEvent *e)
{
    // A box, not an ordinary sheet: a close box but no minimise or maximise box, and a
    // fixed size.
    set_sheet_title_bar(this, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The flags are applied before the base handler, so they are in place as the box appears.
    QWidget::showEvent(e);
}
