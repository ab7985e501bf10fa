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

    // The first row of a list whose `column` reads `text`; 0 when none.
    static int find_row(u_datawindow *list, const QString &column, const QString &text)
    {
        for (int r = 1; r <= list->row_count(); ++r)
            if (list->get_item_string(r, column) == text)
                return r;
        return 0;
    }

    QVariantList row(const QString &sql, const QVariantList &binds = {}) const
    {
        return testkit::read_row(file, sql, binds);
    }
};
