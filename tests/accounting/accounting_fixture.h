#pragma once

// A logged-in user with the rights to the journals and to project accounting, on a database
// file in a temporary directory, with what a test needs to use the sheets as a user does:
// the menu, the command toolbar, clicks and typing in lists and date fields.

#include "app_testkit.h"
#include "dw/list_control.h"
#include "dw/list_header.h"
#include "dw/list_model.h"
#include "globals.h"
#include "menu_item.h"
#include "session_fixture.h"
#include "transaction.h"
#include "u_datawindow.h"
#include "u_query.h"
#include "w_public_wncx.h"
#include "window_registry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

struct AccountingSession : testkit::SessionFixture {
    QMainWindow *frame = nullptr;

    // A new database; `seed` statements run on it before the log-in of 李会计, who may use the
    // journals, the queries and project accounting.
    bool start(const QStringList &seed = {})
    {
        if (!start_database()
            || !testkit::exec_all(testkit::operator_with_items(
                                      QStringLiteral("李会计"), {"m_qyls", "m_cx", "m_xmlscx", "m_tj", "m_xmhs"})
                                  + seed))
            return false;
        frame = testkit::log_in(QStringLiteral("0001"), QStringLiteral("1"));
        if (frame)
            frame->resize(1400, 900);
        return frame != nullptr;
    }

    void end() { testkit::end_session(); }

    // A command button of the toolbar (m_com1 add, m_com2 delete, m_com3 save …), as the user
    // presses it.
    static void command(const char *item_class) { press_command(item_class); }

    // The close box of a sheet.
    static void close_sheet(QWidget *sheet)
    {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(sheet->parentWidget()))
            sub->close();
        else
            sheet->close();
        testkit::settle();
    }

    // Types into a date field as a user does: select all, type the digits (or nothing).
    static void type_date(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QString digits = text;
        digits.remove(QLatin1Char('-'));
        field->setCursorPosition(0);
        type_text(field, digits);
    }

    static QPoint cell_point(ListControl *list, int row, const QString &column,
                             QAbstractItemView **out)
    {
        QAbstractItemView *v = view(list);
        *out = v;
        if (!v)
            return {};
        const auto *m = qobject_cast<const ListModel *>(v->model());
        const QModelIndex i = m->index(row - 1, m->section_of(column));
        if (!i.isValid())
            return {};
        v->scrollTo(i);
        return v->visualRect(i).center();
    }
    static void double_click_cell(ListControl *list, int row, const QString &column)
    {
        QAbstractItemView *v = nullptr;
        const QPoint p = cell_point(list, row, column, &v);
        QVERIFY(v);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
        testkit::settle();
    }
    // A right click on row `row` of `list` opens 万能查询; `use` works in it while it is
    // open. False when no dialog came up.
    static bool with_wncx(ListControl *list, int row, const QString &column,
                          const std::function<void(w_public_wncx *)> &use)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *d = window_ref_as<w_public_wncx>(QStringLiteral("w_public_wncx"));
            seen = d && d->isVisible();
            if (!d)
                return;
            use(d);
            if (auto *still = window_ref_as<w_public_wncx>(QStringLiteral("w_public_wncx")))
                if (still->isVisible())
                    still->reject();
        });
        QAbstractItemView *v = nullptr;
        const QPoint p = cell_point(list, row, column, &v);
        if (!v)
            return false;
        QTest::mousePress(v->viewport(), Qt::RightButton, {}, p);
        QTest::mouseRelease(v->viewport(), Qt::RightButton, {}, p);
        testkit::settle();
        return seen;
    }
    // One condition in the dialog's first row (the field by its database name), then 查   询.
    static void query_with(w_public_wncx *d, const QString &field, const QString &op,
                           const QString &value)
    {
        ListControl *term = d->uo_1->dw_term;
        if (term->row_count() == 0)
            d->uo_1->addrow();
        term->set_item(1, QStringLiteral("fildname"), field);
        term->set_item(1, QStringLiteral("opretor"), op);
        term->set_item(1, QStringLiteral("value"), value);
        d->cb_3_clicked();
    }

    // The list's rows, the given columns as shown, joined by "/".
    static QStringList shown(ListControl *list, const QStringList &columns)
    {
        QStringList out;
        for (int r = 1; r <= list->row_count(); ++r) {
            QStringList cells;
            for (const QString &c : columns)
                cells << list->store()->display_text(r, c);
            out << cells.join(QLatin1Char('/'));
        }
        return out;
    }
};
