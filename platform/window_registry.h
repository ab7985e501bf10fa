#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QMdiArea;

// Windows are opened by their class name ("w_main", "w_gkl"), the way the menus and the
// windows' global references name them; each folder registers the windows it defines, so
// code that opens a window does not include its header.
//
// Opening runs like this: the factory makes the window with its controls; its `open`
// event (a slot `void open()`, when the class declares one) runs before it is shown; then
// it is shown. A window closes for good: it is deleted when closed, and its class's
// reference becomes null.

using WindowFactory = std::function<QWidget *()>;

void register_window(const QString &class_name, WindowFactory make);
template <class W>
void register_window_class(const QString &class_name)
{
    register_window(class_name, [] { return new W; });
}
bool window_registered(const QString &class_name);

// The global reference: the open window of that class, or null.
QWidget *window_ref(const QString &class_name);
template <class W>
W *window_ref_as(const QString &class_name)
{
    return qobject_cast<W *>(window_ref(class_name));
}

// Opens a window of its own (main or pop-up window). When one of the class is open
// already it is brought to the front instead. A response window (a QDialog) is modal:
// the call returns when it has closed, with null. Null for an unknown class.
QWidget *open_window(const QString &class_name);
// The same, with a text the window reads from `message.StringParm` in its open event.
QWidget *open_window_with_parm(const QString &class_name, const QString &parm);
// The same, with a value of any kind (a request structure) in `message.PowerObjectParm`.
QWidget *open_window_with_object(const QString &class_name, const QVariant &parm);

// Opens the window as a sheet inside the MDI area of `frame`. Arrange 1 places it at the
// area's top-left corner, 2 cascades it below the sheet opened before. A sheet of that
// class that is open already becomes the active sheet instead. Returns the sheet.
QWidget *open_sheet(const QString &class_name, QWidget *frame, int arrange = 1);

// Closes the open window of the class; false when none is open.
bool close_window(const QString &class_name);
