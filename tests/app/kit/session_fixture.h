#pragma once

// What most folders' fixtures begin with: a database file of their own for each start, in a
// temporary directory, the session on it, and the message boxes recorded and answered.

#include "app_testkit.h"
#include "file_connection.h"
#include "dw/list_control.h"
#include "dw/list_header.h"
#include "dw/list_model.h"
#include "dw/list_render.h"
#include "globals.h"
#include "menu_item.h"
#include "transaction.h"
#include "window_registry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <optional>

namespace testkit {

// A new database file in `dir`, named by the next value of `count`, with the session started
// on it; the file's path, empty on failure.
inline QString start_new_database(const QTemporaryDir &dir, int &count)
{
    const QString file = make_database(dir.filePath(QString::number(++count)));
    return !file.isEmpty() && start_session(file) ? file : QString();
}

// Runs `statements` on sqlca in order; false at the first the database refuses, with the
// statement and the database's words in the log so that a broken seed is found quickly.
inline bool exec_all(const QStringList &statements)
{
    for (const QString &sql : statements)
        if (!sqlca.exec(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(sqlca.SQLErrText));
            return false;
        }
    return true;
}

// The operator 0001 (password "1") called `name`, who may use the items `items` of m_main.
inline QStringList operator_with_items(const QString &name, std::initializer_list<const char *> items)
{
    QStringList rows{QStringLiteral("INSERT INTO xt_zymd (zybh, zyxm, czqx, pass) VALUES ('0001', '%1', 9, '1')")
                         .arg(name)};
    for (const char *item : items)
        rows << QStringLiteral("INSERT INTO user_menu (userid, menu_name, item_class, item_name, useable) "
                               "VALUES ('0001', 'm_main', '%1', '', 'yes')")
                    .arg(QLatin1String(item));
    return rows;
}

struct SessionFixture {
    QTemporaryDir dir;
    QString file;
    BoxRecorder boxes;
    int count = 0;

    // A new database file with the session started on it; no box recorded or answered yet.
    bool start_database()
    {
        answer({});
        file = start_new_database(dir, count);
        return !file.isEmpty();
    }

    // Each box shown, as "title|text".
    QStringList box_texts() const
    {
        QStringList out;
        for (const MessageBoxCall &c : boxes.calls)
            out << c.title + QLatin1Char('|') + c.text;
        return out;
    }
    // Forgets the boxes shown; the next ones are answered with `answers`.
    void answer(const QList<int> &answers)
    {
        boxes.calls.clear();
        boxes.answers = answers;
    }

    // The user chooses the menu item `item` and gets the window `window` it opened; null when
    // the item is not there for him or opened something else.
    template <class W>
    static W *open_from_menu(const char *item, const char *window)
    {
        MenuItem *m = m_main ? m_main->find(QLatin1String(item)) : nullptr;
        if (!m || !m->visible())
            return nullptr;
        m->clicked();
        settle();
        return qobject_cast<W *>(window_ref(QLatin1String(window)));
    }

    // The table view a list shows its rows in (the visible one, where it has several).
    static QAbstractItemView *view(ListControl *list)
    {
        for (QAbstractItemView *v : list->findChildren<QAbstractItemView *>())
            if (qobject_cast<ListModel *>(v->model()) && v->isVisible())
                return v;
        return nullptr;
    }

    // The rows a list shows highlighted.
    static QList<int> highlighted(const ListControl *list)
    {
        QList<int> rows;
        for (int r = 1; r <= list->row_count(); ++r)
            if (list->is_selected(r))
                rows << r;
        return rows;
    }

    // A click on a button as the window system hands it over: to the window first, then to
    // the button under the pointer, with the focus moved on the way as for a user's click
    // (a cell being edited is left then); run as the event loop runs it. In a dialog that
    // is up (its own event loop running), straight to the button.
    static void click(QAbstractButton *b)
    {
        QWidget *top = b->window();
        const QPoint at = b->mapTo(top, b->rect().center());
        QWindow *window = top->windowHandle();
        QWidget *hit = top->childAt(at);
        if (window && window->isExposed() && b->isVisible() && !QApplication::activeModalWidget()
            && (hit == b || b->isAncestorOf(hit)))
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

    // The frame's toolbar button of the command `item` (m_com3 存储 …), pressed as the user
    // presses it.
    static void press_command(const char *item)
    {
        MenuItem *m = m_main ? m_main->find(QLatin1String(item)) : nullptr;
        QVERIFY2(m && m->toolbaritemvisible(), item);
        const QString label = m->toolbaritemtext().isEmpty() ? m->text() : m->toolbaritemtext();
        QToolBar *bar = gw_mdi ? gw_mdi->findChild<QToolBar *>() : nullptr;
        QVERIFY(bar);
        for (QAction *a : bar->actions())
            if (a->isVisible() && a->text() == label)
                if (auto *b = qobject_cast<QAbstractButton *>(bar->widgetForAction(a)); b && b->isVisible()) {
                    click(b);
                    return;
                }
        QFAIL(item);
    }

    // A click on a row of a list, in the cell of `column` (on the cell's own widget where it
    // shows one).
    static void click_cell(ListControl *list, int row, const QString &column)
    {
        QAbstractItemView *v = view(list);
        QVERIFY(v);
        const auto *m = qobject_cast<const ListModel *>(v->model());
        const QModelIndex i = m->index(row - 1, m->section_of(column));
        QVERIFY(i.isValid());
        v->scrollTo(i);
        if (QWidget *ed = v->indexWidget(i))
            QTest::mouseClick(ed, Qt::LeftButton, {}, ed->rect().center());
        else
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
        settle();
    }

    // The middle of the header text named `object` in the header's viewport; none when the
    // list has no such header text.
    static std::optional<QPoint> header_point(ListControl *list, const QString &object)
    {
        if (auto *header = list->findChild<ListHeader *>())
            for (const ListItem &item : header->items())
                if (item.name == object)
                    return item_rect(item, header->paint_at()).center().toPoint();
        return std::nullopt;
    }

    // A click on the header text named `object` (`xmmc_t`, `zy_t`) as the user does.
    static void click_header(ListControl *list, const QString &object)
    {
        const std::optional<QPoint> at = header_point(list, object);
        if (!at)
            QFAIL(qPrintable(QStringLiteral("no header text ") + object));
        QTest::mouseClick(list->findChild<ListHeader *>()->viewport(), Qt::LeftButton, {}, *at);
        settle();
    }

    // Key presses carrying each character (Chinese included) to the widget.
    static void type_text(QWidget *w, const QString &text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }

    // Typing into a cell: click it, replace its text (or empty it), and take the text.
    static void type_into(ListControl *list, int row, const QString &column, const QString &text)
    {
        click_cell(list, row, column);
        auto *ed = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY2(ed, qPrintable(column));
        ed->selectAll();
        QTest::keyClick(ed, Qt::Key_Delete);
        ed->setCursorPosition(0);
        type_text(ed, text);
        list->accept_text();
    }

    // Pasting into a cell: click it, replace its text with the clipboard's `text` (Ctrl+V),
    // and take the text.
    static void paste_into(ListControl *list, int row, const QString &column, const QString &text)
    {
        click_cell(list, row, column);
        auto *ed = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY2(ed, qPrintable(column));
        ed->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
        list->accept_text();
    }

    // What another program sees: the rows of a query, columns joined by "/", "-" for null.
    QStringList rows(const QString &sql) const
    {
        Transaction other;
        QVector<QVariantList> got;
        const bool read = other.connect(file) && other.exec(sql, {}, &got);
        other.disconnect();
        return read ? row_texts(got) : QStringList();
    }
};

} // namespace testkit
