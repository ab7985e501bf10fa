#pragma once

// Query windows as a user meets them: a database file in a temporary directory, a logged-in
// user who may open every item of 查询, and the helpers a test needs to click, right-click and
// type as the user does, with message boxes answered through the dialog service.

#include "app_testkit.h"
#include "dw/list_control.h"
#include "dw/list_header.h"
#include "dw/list_model.h"
#include "globals.h"
#include "menu_item.h"
#include "query_list.h"
#include "session_fixture.h"
#include "transaction.h"
#include "u_query.h"
#include "uo_button_xp.h"
#include "w_public_wncx.h"
#include "window_registry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <functional>

struct QuerySession : testkit::SessionFixture {
    QMainWindow *frame = nullptr;

    // A new database with `seed` run on it; with `log_in`, 张工 logs in and may use 查询.
    bool start(const QStringList &seed = {}, bool log_in = true)
    {
        if (!start_database()
            || !testkit::exec_all(testkit::operator_with_items(
                                      QStringLiteral("张工"),
                                      {"m_cx", "m_htcx", "m_yscx", "m_yfcx", "m_qyyscx", "m_qyyfcx"})
                                  + seed))
            return false;
        if (!log_in)
            return true;
        frame = testkit::log_in(QStringLiteral("0001"), QStringLiteral("1"));
        if (frame)
            frame->resize(1400, 900);
        return frame != nullptr;
    }
    void end() { testkit::end_session(); }

    static QRect cell_rect(ListControl *list, int row, const QString &column)
    {
        QAbstractItemView *v = view(list);
        const auto *m = qobject_cast<const ListModel *>(v->model());
        const QModelIndex i = m->index(row - 1, m->section_of(column));
        v->scrollTo(i);
        return v->visualRect(i);
    }

    // Right-clicks the list (on a row when `row` > 0, else below the rows) and, once 万能查询 is
    // up, lets `use` work in it; a dialog still open afterwards is closed.
    static bool with_wncx(ListControl *list, int row, const std::function<void(w_public_wncx *)> &use)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *d = window_ref_as<w_public_wncx>(QStringLiteral("w_public_wncx"));
            seen = d && d->isModal() && d->isVisible();
            if (!d)
                return;
            use(d);
            if (auto *still = window_ref_as<w_public_wncx>(QStringLiteral("w_public_wncx")))
                if (still->isVisible())
                    still->reject();
        });
        QAbstractItemView *v = view(list);
        QPoint at = v->viewport()->rect().bottomLeft() + QPoint(5, -5);
        if (row > 0)
            at = cell_rect(list, row, list->describe(QStringLiteral("#1.Name"))).center();
        QTest::mousePress(v->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(v->viewport(), Qt::RightButton, {}, at);
        testkit::settle();
        return seen;
    }

    // In the dialog: row `row` of the conditions gets the field whose label is `label`, the
    // relation and the value, chosen and typed as the user does.
    static void set_condition(w_public_wncx *d, int row, const QString &label, const QString &op,
                              const QString &value, bool pick_value = false)
    {
        ListControl *term = d->uo_1->dw_term;
        if (!label.isEmpty())
            choose(term, row, QStringLiteral("fildname"), label);
        if (!op.isEmpty())
            choose(term, row, QStringLiteral("opretor"), op);
        if (pick_value) {
            choose(term, row, QStringLiteral("value"), value);
            return;
        }
        click_cell(term, row, QStringLiteral("value"));
        auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY2(box, "value drop-down");
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        type_text(box->lineEdit(), value);
        term->accept_text();
        testkit::settle();
    }
    // Chooses the entry `text` in the drop-down of a condition's cell.
    static void choose(ListControl *term, int row, const QString &column, const QString &text)
    {
        click_cell(term, row, column);
        auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY2(box, qPrintable(column));
        const int i = box->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        box->setCurrentIndex(i);
        emit box->activated(i);
        term->accept_text();
        testkit::settle();
    }

    static QStringList column(ListControl *list, const QString &name)
    {
        QStringList out;
        for (int r = 1; r <= list->row_count(); ++r)
            out << list->get_item_string(r, name);
        return out;
    }
};
