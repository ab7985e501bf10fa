/*
 * Opens and tracks application windows by class name. A table maps each name to a factory and to a
 * guarded pointer to the window of that name that is open now. The public open calls first clear
 * the global `message` and fill in any parameter. They then either bring an open window to the
 * front, or build a new one with its factory, record it, run its own `open()` slot and show it.
 * Response windows (dialogs) are run modally and deleted on return, other windows delete
 * themselves on close, and the guarded pointer then reads null.
 */
#include "window_registry.h"

#include "globals.h"

#include <QDialog>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QStyle>

namespace {

// `open` is a QPointer, so it turns null by itself once the window is deleted; `window_ref` relies
// on that instead of any unregister step.
struct Entry {
    WindowFactory make;
    QPointer<QWidget> open;
};

// A function-local static is built on first use, so the table exists whenever `register_window` is
// first called, even during static initialisation.
QHash<QString, Entry> &registry()
{
    static QHash<QString, Entry> r;
    return r;
}

// The window's own open event; QDialog's open() (show as window-modal) is not one.
void run_open_event(QWidget *w)
{
    const QMetaObject *mo = w->metaObject();
    const int i = mo->indexOfMethod("open()");
    if (i < 0)
        return;
    const QMetaMethod m = mo->method(i);
    // `indexOfMethod` searches from the most derived class, so a match whose enclosing meta-object
    // is QDialog's means the class declared no `open()` of its own.
    if (m.enclosingMetaObject() == &QDialog::staticMetaObject)
        return;
    m.invoke(w, Qt::DirectConnection);
}

QWidget *make(const QString &class_name)
{
    auto it = registry().find(class_name);
    if (it == registry().end() || !it->make)
        return nullptr;
    QWidget *w = it->make();
    // A name the factory set is kept; otherwise the class name becomes the object name.
    if (w && w->objectName().isEmpty())
        w->setObjectName(class_name);
    return w;
}

void bring_to_front(QWidget *w)
{
    // A sheet's widget is parented to its QMdiSubWindow, which the area activates; raising the
    // inner widget would not change the active sheet.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        return;
    }
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

void register_window(const QString &class_name, WindowFactory make)
{
    // `operator[]` creates the entry when missing; registering a name again replaces only the
    // factory and keeps the open-window pointer.
    registry()[class_name].make = std::move(make);
}

bool window_registered(const QString &class_name) { return registry().contains(class_name); }

QWidget *window_ref(const QString &class_name)
{
    auto it = registry().find(class_name);
    return it == registry().end() ? nullptr : it->open.data();
}

namespace {
QWidget *open_top_level(const QString &class_name)
{
    // When the window is already open, no new window is made and its open event does not run
    // again, although the caller has already reset `message`.
    if (QWidget *w = window_ref(class_name)) {
        bring_to_front(w);
        return w;
    }
    QWidget *w = make(class_name);
    if (!w)
        return nullptr;
    // The window is recorded before its open event, so code run from that event finds it through
    // `window_ref`.
    registry()[class_name].open = w;
    run_open_event(w);
    if (auto *dlg = qobject_cast<QDialog *>(w)) {
        // A response window: its opener waits until it has closed.
        QPointer<QDialog> guard(dlg);
        // The guard turns null if the dialog deletes itself during `exec()`; deleting a null
        // pointer then does nothing.
        dlg->exec();
        delete guard.data();
        return nullptr;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

} // namespace

QWidget *open_window(const QString &class_name)
{
    // Opened without a parameter, the window finds none left by an earlier opening.
    message = Message();
    return open_top_level(class_name);
}

QWidget *open_window_with_parm(const QString &class_name, const QString &parm)
{
    message = Message();
    message.StringParm = parm;
    return open_top_level(class_name);
}

QWidget *open_window_with_object(const QString &class_name, const QVariant &parm)
{
    message = Message();
    message.PowerObjectParm = parm;
    return open_top_level(class_name);
}

QWidget *open_sheet(const QString &class_name, QWidget *frame, int arrange)
{
    if (QWidget *w = window_ref(class_name)) {
        bring_to_front(w);
        return w;
    }
    // Without a frame, or without an MDI area among its descendants, nothing is made and null is
    // returned.
    QMdiArea *area = frame ? frame->findChild<QMdiArea *>() : nullptr;
    if (!area)
        return nullptr;
    message = Message();
    // The active sheet is read before the new one is added, because adding and activating the new
    // sheet changes it.
    QMdiSubWindow *before = area->activeSubWindow();
    QWidget *w = make(class_name);
    if (!w)
        return nullptr;
    registry()[class_name].open = w;
    run_open_event(w);
    // A sheet that moves itself in its open event (most go to the area's top-left corner)
    // is placed there, whatever the opener's arrange value; the move ran before it had a
    // frame in the area.
    const bool placed_itself = w->testAttribute(Qt::WA_Moved);
    const QPoint own_place = w->pos();
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = area->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(w->windowIcon());
    // Arrange 1, and any value other than 2, uses the area's top-left corner; 2 with no earlier
    // sheet does the same.
    QPoint at(0, 0);
    if (placed_itself) {
        at = own_place;
    } else if (arrange == 2 && before) {
        // With a 20-pixel title bar, a sheet opened after one at (40,40) goes to (60,60).
        const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        at = before->pos() + QPoint(step, step);
    }
    sub->move(at);
    sub->show();
    area->setActiveSubWindow(sub);
    return w;
}

bool close_window(const QString &class_name)
{
    QWidget *w = window_ref(class_name);
    if (!w)
        return false;
    // A sheet is closed through its frame so that the frame and the widget go together; `close()`
    // returns false when the window refuses to close.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        return sub->close();
    return w->close();
}
