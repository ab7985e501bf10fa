#pragma once

// What most folders' fixtures begin with: a database file of their own for each start, in a
// temporary directory, the session on it, and the message boxes recorded and answered.

#include "app_testkit.h"
#include "dw/list_control.h"
#include "dw/list_model.h"
#include "globals.h"
#include "menu_item.h"
#include "transaction.h"
#include "window_registry.h"

#include <QAbstractItemView>
#include <QStringList>
#include <QTemporaryDir>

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

    // What another program sees: the rows of a query, columns joined by "/", "-" for null.
    QStringList rows(const QString &sql) const
    {
        Transaction other;
        QStringList out;
        QVector<QVariantList> got;
        if (other.connect(file) && other.exec(sql, {}, &got))
            for (const QVariantList &r : got) {
                QStringList cells;
                for (const QVariant &v : r)
                    cells << (v.isNull() ? QStringLiteral("-") : v.toString());
                out << cells.join(QLatin1Char('/'));
            }
        other.disconnect();
        return out;
    }
};

} // namespace testkit
