#pragma once

// A working directory with a database, a session, a log-in through the real window and the
// ways a user reaches the sheets: the frame's menu, its toolbar buttons, the list cells.

#include "app_testkit.h"
#include "app_windows.h"
#include "dw/list_control.h"
#include "dw/list_model.h"
#include "globals.h"
#include "w_main.h"
#include "window_registry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

class UsersSession {
public:
    QTemporaryDir dir;
    QString file;
    QString previous_dir = QDir::currentPath();

    ~UsersSession() { end(); }

    // A fresh database, the working directory inside it, and the session started.
    bool begin()
    {
        if (!dir.isValid())
            return false;
        file = testkit::make_database(dir.path());
        if (file.isEmpty())
            return false;
        QDir::setCurrent(dir.path());
        return restart();
    }
    // The program started again on the same file.
    bool restart()
    {
        if (!testkit::start_session(file))
            return false;
        // Every folder's windows, as the program registers them at start.
        register_all_windows();
        return true;
    }
    void end()
    {
        // Sheets still holding changes are closed without saving them.
        set_message_box_responder([](const MessageBoxCall &) { return 2; });
        testkit::end_session();
        set_message_box_responder(nullptr);
        QDir::setCurrent(previous_dir);
    }

    // Statements on a connection of its own, as another program would run them.
    bool run(const QString &sql, const QVariantList &binds = {})
    {
        Transaction other;
        const bool ok = other.connect(file) && other.exec(sql, binds);
        other.disconnect();
        return ok;
    }
    int count(const QString &sql, const QVariantList &binds = {})
    {
        const QVariantList row = testkit::read_row(file, sql, binds);
        return row.isEmpty() ? -1 : row.first().toInt();
    }
    // The profile file the rights sheet reads its left-out items from.
    void write_profile(const QString &value)
    {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("nom")));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QStringLiteral("[m]\nsfnom=%1\n").arg(value).toUtf8());
    }
};

namespace users_ui {

inline w_main *log_in(const QString &zybh, const QString &pass)
{
    auto *frame = qobject_cast<w_main *>(testkit::log_in(zybh, pass));
    if (!frame)
        return nullptr;
    frame->resize(1280, 900);
    frame->show();
    frame->activateWindow();
    if (!QTest::qWaitForWindowActive(frame))
        return nullptr;
    testkit::settle();
    return frame;
}

// The menu-bar entry or item reached by its captions, as shown now.
inline QAction *menu_action(QMainWindow *frame, const QStringList &path)
{
    QList<QAction *> actions = frame->menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &caption : path) {
        found = nullptr;
        for (QAction *a : actions)
            if (a->isVisible() && a->text() == caption) {
                found = a;
                break;
            }
        if (!found)
            return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

// Every visible entry of the menu bar and below, as "menu/item" captions.
inline QStringList visible_menu(QMainWindow *frame)
{
    QStringList out;
    std::function<void(const QList<QAction *> &, const QString &)> walk =
        [&](const QList<QAction *> &actions, const QString &prefix) {
            for (QAction *a : actions) {
                if (!a->isVisible() || a->isSeparator())
                    continue;
                const QString name = prefix.isEmpty() ? a->text() : prefix + QLatin1Char('/') + a->text();
                out << name;
                if (a->menu())
                    walk(a->menu()->actions(), name);
            }
        };
    walk(frame->menuBar()->actions(), QString());
    return out;
}

// Opens a sheet by choosing its menu item; returns the sheet.
inline QWidget *choose(QMainWindow *frame, const QStringList &path, const QString &sheet_class)
{
    QAction *a = menu_action(frame, path);
    if (!a)
        return nullptr;
    a->trigger();
    testkit::settle();
    return window_ref(sheet_class);
}

// Clicks a shown toolbar button by its caption; false when it is not shown.
inline bool click_button(w_main *frame, const QString &caption)
{
    for (QAction *a : frame->toolbar()->actions()) {
        if (a->text() != caption || !a->isVisible())
            continue;
        QWidget *button = frame->toolbar()->widgetForAction(a);
        if (!button || !button->isVisible())
            continue;
        QTest::mouseClick(button, Qt::LeftButton);
        testkit::settle();
        return true;
    }
    return false;
}

inline QStringList shown_buttons(w_main *frame)
{
    QStringList out;
    for (QAction *a : frame->toolbar()->actions())
        if (a->isVisible() && !a->isSeparator())
            if (QWidget *b = frame->toolbar()->widgetForAction(a); b && b->isVisible())
                out << a->text();
    return out;
}

inline QTableView *grid(ListControl *list) { return list->findChild<QTableView *>(); }

inline QModelIndex cell(ListControl *list, int row, const QString &column)
{
    const auto *m = qobject_cast<const ListModel *>(grid(list)->model());
    const int section = m ? m->section_of(column) : -1;
    return section < 0 ? QModelIndex() : m->index(row - 1, section);
}

// A click on a cell, as the user makes it: delivered to whatever widget stands there (the
// editor of the cell being edited, for one).
inline bool click_cell(ListControl *list, int row, const QString &column)
{
    const QModelIndex i = cell(list, row, column);
    if (!i.isValid())
        return false;
    QTableView *view = grid(list);
    view->scrollTo(i);
    testkit::settle();
    const QPoint at = view->visualRect(i).center();
    QWidget *target = view->viewport()->childAt(at);
    if (!target)
        target = view->viewport();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(view->viewport(), at));
    return true;
}

// Typed characters, Chinese included, as the keyboard delivers them.
inline void type_text(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Clicks the cell and types over its value; the editor that took the text, or null.
inline QLineEdit *type_into(ListControl *list, int row, const QString &column, const QString &text)
{
    if (!click_cell(list, row, column))
        return nullptr;
    auto *ed = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!ed)
        return nullptr;
    ed->selectAll();
    type_text(ed, text);
    return ed;
}

} // namespace users_ui
