// app_probe WORKDIR ACTION: starts the program in WORKDIR, performs ACTION, prints "done"
// once the action has reported success, then waits to be killed.
//   start   the start-up up to the log-in window (which adds the built-in account)
//   passwd  also changes the built-in account's password to "neu"
//   upgrade-first, upgrade-last   the start-up on a file of an earlier build, held (and
//           "done" printed) inside the upgrade's unit of work, right after its first or its
//           last statement
//   trade   a purchase on the day's number: one line of material 1 into warehouse 01, 10 @ 7,
//           入库, then 生成应付台帐 with 30 paid, then 生成流水 of the line (the file must hold
//           the material and the warehouse)
#include "app_testkit.h"
#include "app_windows.h"
#include "fonts.h"
#include "schema_upgrade.h"
#include "tuvo.h"
#include "u_datawindow.h"
#include "w_gkl.h"
#include "w_wl_cgrk.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTextStream>
#include <QThread>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    const QStringList args = qapp.arguments();
    QTextStream out(stdout);
    if (args.size() != 3 || !QDir::setCurrent(args.at(1))) {
        out << "usage: app_probe WORKDIR start|passwd|upgrade-first|upgrade-last|trade" << Qt::endl;
        return 2;
    }
    testkit::BoxRecorder boxes;
    install_font_substitutions();
    register_all_windows();
    const QString action = args.at(2);
    if (action.startsWith(QLatin1String("upgrade-")))
        set_upgrade_step_hook([&out, action](int done, int total) {
            if (done == (action == QLatin1String("upgrade-first") ? 1 : total)) {
                out << "done" << Qt::endl;
                for (;;)
                    QThread::sleep(60);   // till the test kills the program here
            }
        });
    tuvo app;
    if (!app.open()) {
        out << "failed: connect" << Qt::endl;
        return 1;
    }
    if (args.at(2) == QLatin1String("passwd")) {
        w_gkl dialog;
        dialog.sle_1->setText(QStringLiteral("sys"));
        dialog.sle_2->setText(QStringLiteral("qoruv"));
        dialog.sle_3->setText(QStringLiteral("neu"));
        dialog.sle_4->setText(QStringLiteral("neu"));
        dialog.cb_1_clicked();
        if (dialog.result() != QDialog::Accepted || !boxes.calls.isEmpty()) {
            out << "failed: passwd" << Qt::endl;
            return 1;
        }
    }
    if (args.at(2) == QLatin1String("trade")) {
        auto *sheet = new w_wl_cgrk;
        sheet->open();
        sheet->ddlb_2->setEditText(QStringLiteral("宏达"));
        sheet->cb_20_clicked();
        sheet->dw_1->set_item(1, QStringLiteral("seq_id"), 1);
        sheet->dw_1->set_item(1, QStringLiteral("store_id"), QStringLiteral("01"));
        sheet->dw_1->set_item(1, QStringLiteral("dev_count"), 10);
        sheet->dw_1->set_item(1, QStringLiteral("dev_dj"), 7);
        sheet->cb_10_clicked();
        sheet->em_2->setText(QStringLiteral("30"));
        sheet->cb_1_clicked();
        sheet->dw_1->set_row(1);
        sheet->cb_28_clicked();
        QStringList said;
        for (const MessageBoxCall &c : boxes.calls)
            said << c.text.left(4);
        if (said != QStringList{QStringLiteral("入库完成"), QStringLiteral("成功生成"), QStringLiteral("已生成流")}) {
            out << "failed: trade " << said.join(QLatin1Char(',')) << Qt::endl;
            return 1;
        }
    }
    out << "done" << Qt::endl;
    return qapp.exec();
}
