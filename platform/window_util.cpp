#include "window_util.h"

#include "units.h"

#include <QColor>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPalette>
#include <QScreen>
#include <QWidget>

void place_units(QWidget *w, int x, int y, int width, int height)
{
    w->setGeometry(units::x_to_px(x), units::y_to_px(y), units::x_to_px(width), units::y_to_px(height));
}

void set_fixed_size_units(QWidget *window, int width, int height)
{
    window->setFixedSize(units::x_to_px(width), units::y_to_px(height));
}

void center_on_screen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect r(QPoint(0, 0), window->size());
    r.moveCenter(screen->availableGeometry().center());
    window->move(r.topLeft());
}

void set_edit_colors(QWidget *edit, const QColor &text)
{
    QPalette pal = edit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::Text, text);
    pal.setColor(QPalette::Base, Qt::white);
    edit->setPalette(pal);
}

void let_clicks_through(QWidget *label)
{
    // A disabled widget still swallows the clicks on it; one transparent for the mouse is
    // passed over when the window looks for the widget under the pointer.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void keep_text_colour_when_disabled(QWidget *label)
{
    let_clicks_through(label);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, pal.color(QPalette::Active, QPalette::WindowText));
    label->setPalette(pal);
    label->setEnabled(false);
}

namespace {

// A sheet as large as its window with the title bar and frame it shows when not maximised,
// and not to be resized by its border.
void keep_sheet_size(QMdiSubWindow *sheet)
{
    sheet->setOption(QMdiSubWindow::RubberBandResize, false);
    sheet->setMinimumSize(0, 0);
    sheet->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    sheet->adjustSize();
    sheet->setFixedSize(sheet->sizeHint());
}

// Puts a sheet without a maximise box that the area maximised back as it was, once the area
// is done with it (the area maximises a sheet as it shows it, so not from within the sheet's
// show): at its own size, and with the system menu of a sheet that is not maximised (移动
// offered, 恢复 greyed), which Qt works out from the sheet's state as its flags are set.
void unmaximise_later(QMdiSubWindow *sheet, bool fixed)
{
    QMetaObject::invokeMethod(
        sheet,
        [sheet, fixed] {
            if (!sheet->isMaximized())
                return;
            sheet->showNormal();
            sheet->setWindowFlags(sheet->windowFlags());
            if (fixed)
                keep_sheet_size(sheet);
        },
        Qt::QueuedConnection);
}

} // namespace

void set_sheet_title_bar(QWidget *window, Qt::WindowFlags boxes)
{
    auto *sheet = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    if (!sheet)
        return;
    const bool fixed = window->minimumSize() == window->maximumSize();
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | boxes;
    // A sheet of a fixed size offers no 大小 in its system menu.
    if (fixed)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    if (sheet->windowFlags() == flags)
        return;
    sheet->setWindowFlags(flags);
    const bool maximisable = boxes & Qt::WindowMaximizeButtonHint;
    if (fixed && !sheet->isMaximized())
        keep_sheet_size(sheet);
    if (maximisable)
        return;
    // The area maximises a sheet that opens or becomes active while the one before it is
    // maximised. A sheet without a maximise box stays as it is, with its own title bar, size
    // and system menu, instead of standing title-less in the corner of the area under a
    // restore box.
    if (sheet->isMaximized())
        unmaximise_later(sheet, fixed);
    QObject::connect(sheet, &QMdiSubWindow::windowStateChanged, sheet,
                     [sheet, fixed](Qt::WindowStates, Qt::WindowStates now) {
                         if (now & Qt::WindowMaximized)
                             unmaximise_later(sheet, fixed);
                     });
}

void name_field_by_label(QWidget *field, QLabel *label, const QString &before)
{
    label->setBuddy(field);
    field->setAccessibleName(before + label->text());
}
