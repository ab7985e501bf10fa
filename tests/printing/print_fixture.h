#pragma once

// The print set-up over a list on a database file in a temporary directory, with printers
// of our own making: P1 and P2 (P2 the machine's default) whose prints become PDF files, and
// on request Q, a queue that refuses every job.

#include "app_testkit.h"
#include "session_fixture.h"
#include "dw/list_control.h"
#include "dw/list_header.h"
#include "dw/list_print.h"
#include "edit_mask.h"
#include "globals.h"
#include "n_powerprinter.h"
#include "pdf_reader.h"
#include "printer_service.h"
#include "printer_stand_in.h"
#include "uo_button_xp.h"
#include "w_public_print.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>
#include <memory>

struct PrintSession : testkit::SessionFixture {
    FakePrinters *printers = nullptr;
    std::unique_ptr<QWidget> sheet;      // stands for the sheet whose list g_dw names
    ListControl *list = nullptr;

    // A new database with `rows` projects; the list shows `dataobject`.
    bool start(int rows = 5, const QString &dataobject = QStringLiteral("d_print_xmxx"))
    {
        auto backend = std::make_unique<FakePrinters>();
        printers = backend.get();
        printers->names = QStringList{QStringLiteral("P1"), QStringLiteral("P2")};
        printers->default_name = QStringLiteral("P2");
        printers->job_dir = dir.path();
        set_printer_backend(std::move(backend));
        if (!start_database())
            return false;
        g_zybh = QStringLiteral("0001");
        for (int i = 1; i <= rows; ++i)
            if (!sqlca.exec(QStringLiteral("INSERT INTO xmxx (xmbh, xmmc, khmc) VALUES (?, ?, ?)"),
                            {QStringLiteral("X%1").arg(i, 3, 10, QLatin1Char('0')),
                             QStringLiteral("项目%1").arg(i), QStringLiteral("客户%1").arg(i)}))
                return false;
        sheet = std::make_unique<QWidget>();
        sheet->resize(900, 600);
        list = new ListControl(sheet.get());
        list->resize(900, 600);
        if (list->set_dataobject(dataobject) != 1 || list->set_trans_object(&sqlca) != 1
            || list->retrieve() != rows)
            return false;
        sheet->show();
        g_dw = list;
        return true;
    }

    // Q joins the printers: a queue that refuses every job handed to it.
    void add_refusing_queue()
    {
        printers->names << QStringLiteral("Q");
        printers->refusing << QStringLiteral("Q");
    }

    void end()
    {
        g_dw.clear();
        list = nullptr;
        testkit::end_session();
        sheet.reset();
        printers = nullptr;
        set_printer_backend(nullptr);
    }

    // The window as the toolbar opens it, but not modal, so that the test can act in it.
    w_public_print *open_window()
    {
        auto *w = new w_public_print;
        w->setObjectName(QStringLiteral("w_public_print"));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->open();
        if (w->closed_at_open()) {
            delete w;
            return nullptr;
        }
        w->show();
        testkit::settle();
        return w;
    }

    // What the user does in the controls. A field (a QLineEdit or an EditMask) takes `text`
    // in place of what it held, and Return.
    template <class Field>
    static void type(Field *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        testkit::settle();
    }
    static bool choose(QComboBox *box, const QString &text)
    {
        const int i = box->findText(text, Qt::MatchExactly);
        if (i < 0)
            return false;
        box->setCurrentIndex(i);
        emit box->activated(i);
        testkit::settle();
        return true;
    }
    // A double-click on an object of the preview's first page.
    static bool double_click_hides(w_public_print *w, const QString &object)
    {
        ListPreview *preview = w->dw_1->findChild<ListPreview *>();
        if (!preview || !preview->isVisible())
            return false;
        const ListStore &store = *w->dw_1->store();
        const ListPages pages(store, list_page_layout(store.definition(), current_page_size(),
                                                      current_page_orientation()));
        const QRect page = preview->page_rect(1);
        for (const ListItem &it : pages.items(1))
            if (it.name == object) {
                const QPoint at = item_rect(it, pages.paint_for(preview->px_per_mm(), page.topLeft()))
                                      .center()
                                      .toPoint();
                QTest::mouseDClick(preview->viewport(), Qt::LeftButton, {}, at);
                testkit::settle();
                return true;
            }
        return false;
    }

    static QString attr(ListControl *l, const char *name) { return l->describe(QLatin1String(name)); }
};
