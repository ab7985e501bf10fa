/*
 * Shows a frameless tool box that stays on top and displays a wait message. The message is drawn
 * twice, a white copy behind a dark blue one, which gives a shadowed text. open() takes the text
 * from message.StringParm when that is not empty; otherwise it keeps the default held in the
 * hidden st_1, and it copies the text to both labels. setVisible waits until the window is
 * exposed, or until half a second has passed, then paints at once.
 */
#include "w_tipsabc.h"

#include "fonts.h"
#include "globals.h"
#include "pictures.h"
#include "window_util.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>
#include <QWindow>

w_tipsabc::w_tipsabc(QWidget *parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setWindowIcon(picture_icon(QStringLiteral("AppIcon!")));
    setAutoFillBackground(true);
    set_fixed_size_units(this, 1723, 440);

    dw_1 = new QWidget(this);
    dw_1->setObjectName(QStringLiteral("dw_1"));
    place_units(dw_1, 73, 140, 1513, 200);

    st_1 = new QLabel(QStringLiteral("正在进行数据处理，请稍候........."), this);
    place_units(st_1, 133, 76, 914, 72);
    st_1->setFont(song_font(9));
    st_1->setEnabled(false);
    let_clicks_through(st_1);
    st_1->setVisible(false);

    QFont big = song_font(12);
    st_text1 = new QLabel(dw_1);
    st_text = new QLabel(dw_1);
    for (QLabel *l : {st_text1, st_text}) {
        let_clicks_through(l);
        l->setFont(big);
        l->setAlignment(Qt::AlignCenter);
    }
    // st_text1 sits at (1,1) and st_text at (0,0), raised above it, so the white copy shows only
    // as an edge below and to the right.
    st_text1->setGeometry(1, 1, dw_1->width(), dw_1->height());
    st_text1->setStyleSheet(QStringLiteral("color: white;"));
    st_text->setGeometry(0, 0, dw_1->width(), dw_1->height());
    st_text->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    st_text->raise();

    setFocusPolicy(Qt::NoFocus);
    // Shown without activating, the box never takes focus from the window that started the job.
    setAttribute(Qt::WA_ShowWithoutActivating);
    center_on_screen(this);
}

void w_tipsabc::open()
{
    if (!message.StringParm.isEmpty())
        st_1->setText(message.StringParm);
    st_text1->setText(st_1->text());
    st_text->setText(st_1->text());
}

void w_tipsabc::setVisible(bool visible)
{
    QFrame::setVisible(visible);
    if (!visible)
        return;
    // The window system maps the new window a moment later; until it is exposed nothing
    // painted reaches the screen. Keyboard, mouse and timers wait meanwhile.
    QWindow *window = windowHandle();
    QElapsedTimer waited;
    waited.start();
    const auto only_the_window = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
    QCoreApplication::processEvents(only_the_window);
    // Without a native window handle the loop is skipped. Otherwise it gives up after 500 ms even
    // if the window never reports being exposed.
    while (window && !window->isExposed() && waited.elapsed() < 500) {
        QThread::yieldCurrentThread();
        QCoreApplication::processEvents(only_the_window);
    }
    // repaint() paints immediately instead of scheduling an update, because the caller will not
    // return to the event loop until its job ends.
    repaint();
}

QString w_tipsabc::text() const { return st_text->text(); }
