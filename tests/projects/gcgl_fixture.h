#pragma once

// The project window opened from the frame's menu by a logged-in user, on a database file in
// a temporary directory, with the helpers a test needs to click and type as a user does.

#include "app_testkit.h"
#include "dw/list_header.h"
#include "dw/list_model.h"
#include "globals.h"
#include "menu_item.h"
#include "session_fixture.h"
#include "uo_button_xp.h"
#include "w_gcgl.h"
#include "window_registry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

struct GcglSession : testkit::SessionFixture {
    QMainWindow *frame = nullptr;
    w_gcgl *w = nullptr;

    // A new database; `seed` statements run on it before the log-in.
    bool start(const QStringList &seed = {})
    {
        const QStringList user{
            QStringLiteral("INSERT INTO xt_zymd (zybh, zyxm, czqx, pass) VALUES ('0001', '张工', 9, '1')"),
            QStringLiteral("INSERT INTO user_menu (userid, menu_name, item_class, item_name, useable) "
                           "VALUES ('0001', 'm_main', 'm_ywbl', '项目管理', 'yes')")};
        if (!start_database() || !testkit::exec_all(user + seed))
            return false;
        frame = testkit::log_in(QStringLiteral("0001"), QStringLiteral("1"));
        if (frame)
            frame->resize(1200, 800);   // room for the sheet at its design size
        return frame != nullptr;
    }

    // The user chooses 项目管理 in the menu.
    w_gcgl *open_from_menu()
    {
        MenuItem *item = m_main ? m_main->find(QStringLiteral("m_ywbl")) : nullptr;
        if (!item || !item->visible())
            return nullptr;
        item->clicked();
        testkit::settle();
        w = qobject_cast<w_gcgl *>(window_ref(QStringLiteral("w_gcgl")));
        return w;
    }

    void end()
    {
        w = nullptr;
        testkit::end_session();
    }

    // A click on one of the window's buttons, run as the event loop runs it.
    void click(uo_button_xp *b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        testkit::settle();
    }

    static QAbstractItemView *view(u_datawindow *list)
    {
        for (QAbstractItemView *v : list->findChildren<QAbstractItemView *>())
            if (qobject_cast<ListModel *>(v->model()) && v->isVisible())
                return v;
        return nullptr;
    }
    // A click on a row of a list, in the cell of `column`.
    static void click_cell(u_datawindow *list, int row, const QString &column)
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
        testkit::settle();
    }
    // A click on a header text of a grid list (`xmmc_t`).
    static void click_header(u_datawindow *list, const QString &object)
    {
        auto *header = list->findChild<ListHeader *>();
        QVERIFY(header);
        for (const ListItem &item : header->items())
            if (item.name == object) {
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  item_rect(item, header->paint_at()).center().toPoint());
                testkit::settle();
                return;
            }
        QFAIL("no such header text");
    }
    // The first row of a list whose `column` reads `text`; 0 when none.
    static int find_row(u_datawindow *list, const QString &column, const QString &text)
    {
        for (int r = 1; r <= list->row_count(); ++r)
            if (list->get_item_string(r, column) == text)
                return r;
        return 0;
    }
    // Typing into a cell: click it, replace its text, and take the text.
    static void type_into(u_datawindow *list, int row, const QString &column, const QString &text)
    {
        click_cell(list, row, column);
        auto *ed = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY2(ed, qPrintable(column));
        ed->selectAll();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(ed, &press);
        }
        list->accept_text();
    }

    QVariantList row(const QString &sql, const QVariantList &binds = {}) const
    {
        return testkit::read_row(file, sql, binds);
    }
};
