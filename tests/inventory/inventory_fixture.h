#pragma once

// An inventory sheet opened from the frame's menu 物料管理 by a logged-in user, on a database
// file in a temporary directory, with the helpers a test needs to click and type as a user does.

#include "app_testkit.h"
#include "session_fixture.h"
#include "stored_text.h"
#include "dw/list_header.h"
#include "inventory_controls.h"
#include "dw/list_control.h"
#include "dw/list_model.h"
#include "globals.h"
#include "menu_item.h"
#include "transaction.h"
#include "uo_button_xp.h"
#include "window_registry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

struct InventorySession : testkit::SessionFixture {
    QMainWindow *frame = nullptr;

    // A new database; `seed` statements run on it before the log-in of 张工, who may use every
    // item of 物料管理.
    bool start(const QStringList &seed = {})
    {
        if (!start_database()
            || !testkit::exec_all(testkit::operator_with_items(QStringLiteral("张工"),
                                                               {"m_ywbl", "m_1", "m_2", "m_3", "m_4", "m_5", "m_wlfk",
                                                                "m_wldb", "m_6", "m_7", "m_8"})
                                  + seed))
            return false;
        return log_in();
    }

    // The program ends and starts again on the same file; 张工 logs in again.
    bool restart()
    {
        testkit::end_session();
        return testkit::start_session(file) && log_in();
    }

    // 张工 logs in; the frame gets room for the sheets.
    bool log_in()
    {
        frame = testkit::log_in(QStringLiteral("0001"), QStringLiteral("1"));
        if (frame)
            frame->resize(1280, 860);
        return frame != nullptr;
    }

    void end() { testkit::end_session(); }

    // Picks `text` in the drop-down of a cell as a user does, and leaves the cell.
    static void pick_in_cell(ListControl *list, int row, const QString &column, const QString &text)
    {
        click_cell(list, row, column);
        auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
        if (!combo) {
            // A click on an editor already open drops its list down.
            QAbstractItemView *v = view(list);
            const auto *m = qobject_cast<const ListModel *>(v->model());
            combo = qobject_cast<QComboBox *>(v->indexWidget(m->index(row - 1, m->section_of(column))));
            if (combo) {
                combo->hidePopup();
                combo->setFocus();
            }
        }
        QVERIFY2(combo, qPrintable(column));
        choose_and_leave(combo, text);
    }
    // Picks `text` in a cell's open drop-down and leaves the cell by Tab.
    static void choose_and_leave(QComboBox *combo, const QString &text)
    {
        const int at = combo->findText(text);
        QVERIFY2(at >= 0, qPrintable(text));
        combo->setCurrentIndex(at);
        emit combo->activated(at);
        QTest::keyClick(combo, Qt::Key_Tab);
        testkit::settle();
    }
    // A command button of the frame's toolbar (m_com1 添加, m_com2 删除, m_com3 存储 …), as
    // the user presses it.
    static void command(const char *item) { press_command(item); }
    // The row of the list whose `column` reads `text`; 0 when none.
    static int row_of(ListControl *list, const QString &column, const QString &text)
    {
        for (int r = 1; r <= list->row_count(); ++r)
            if (list->get_item_string(r, column) == text)
                return r;
        return 0;
    }
    // Picks the entry `text` of a drop-down list as a user does.
    static void pick(QComboBox *box, const QString &text)
    {
        const int i = box->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        box->setCurrentIndex(i);
        emit box->activated(i);
        testkit::settle();
    }

    // A column of a list, one text per row as the list holds it.
    static QStringList column(ListControl *list, const QString &name)
    {
        QStringList out;
        for (int r = 1; r <= list->row_count(); ++r)
            out << list->get_item_string(r, name);
        return out;
    }
    // The text a cell shows (drop-down names, formatted prices).
    static QString shown(ListControl *list, int row, const QString &column)
    {
        const auto *m = qobject_cast<const ListModel *>(view(list)->model());
        return m->index(row - 1, m->section_of(column)).data(Qt::DisplayRole).toString();
    }

    // What another program sees: the rows of a query, one text per row, columns joined by "/",
    // numbers with every digit stored.
    QStringList rows(const QString &sql) const
    {
        Transaction other;
        QStringList out;
        QVector<QVariantList> got;
        if (other.connect(file) && other.exec(sql, {}, &got))
            out = stored_rows(got);
        other.disconnect();
        return out;
    }
};
