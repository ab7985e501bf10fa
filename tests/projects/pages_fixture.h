#pragma once

// The project window with one project and its contract selected, the way a user gets there:
// log in, 项目管理 from the menu, a click on the project, a click on the contract.

#include "gcgl_fixture.h"
#include "w_gcgl_pages.h"

#include <QTabWidget>

struct PagesSession : GcglSession {
    GcglPages *pages = nullptr;

    // Project "20261201" with contract "XY-01" (amount 80000) and another project whose
    // contract has the same number; `seed` adds rows.
    bool start_with_contract(const QStringList &seed = {})
    {
        QStringList all{
            QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('20261201', '滨江花园二期')"),
            QStringLiteral("INSERT INTO xmxx (xmbh, xmmc) VALUES ('20261202', '城西小学改造')"),
            QStringLiteral("INSERT INTO xyxx (xybh, xymc, je, xmbh) VALUES ('XY-01', '土建施工协议', 80000, '20261201')"),
            QStringLiteral("INSERT INTO xyxx (xybh, xymc, je, xmbh) VALUES ('XY-01', '操场翻新协议', 5000, '20261202')"),
        };
        all += seed;
        return start(all) && open();
    }

    // Opens the window from the menu (again after a restart).
    bool open()
    {
        if (!open_from_menu())
            return false;
        frame->resize(1280, 860);
        testkit::settle();
        pages = w->findChild<GcglPages *>();
        return pages != nullptr;
    }

    // The program ends and starts again on the same file; the user comes back to the window.
    bool restart()
    {
        w = nullptr;
        pages = nullptr;
        testkit::end_session();
        if (!testkit::start_session(file))
            return false;
        frame = testkit::log_in(QStringLiteral("0001"), QStringLiteral("1"));
        return frame && open();
    }

    // Project 20261201 (the list's newest first: row 2), then its contract.
    void select_contract()
    {
        click_cell(w->dw_2, row_of(w->dw_2, QStringLiteral("xmbh"), QStringLiteral("20261201")),
                   QStringLiteral("xmmc"));
        click_cell(w->dw_7, 1, QStringLiteral("xymc"));
    }

    void show_page(QWidget *page)
    {
        w->tab_1->setCurrentWidget(page);
        testkit::settle();
    }

    static int row_of(u_datawindow *list, const QString &column, const QVariant &value)
    {
        for (int r = 1; r <= list->row_count(); ++r)
            if (list->get_item(r, column) == value)
                return r;
        return 0;
    }

    // A statement on the program's own connection (a temporary trigger, for example).
    static bool exec(const QString &sql) { return sqlca.exec(sql); }
};
