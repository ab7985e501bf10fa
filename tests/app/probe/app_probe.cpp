// app_probe WORKDIR ACTION: starts the program in WORKDIR, performs ACTION, prints "done"
// once the action has reported success, then waits to be killed.
//   start   the start-up up to the log-in window (which adds the built-in account)
//   passwd  also changes the built-in account's password to "neu"
#include "app_testkit.h"
#include "app_windows.h"
#include "fonts.h"
#include "tuvo.h"
#include "w_gkl.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    const QStringList args = qapp.arguments();
    QTextStream out(stdout);
    if (args.size() != 3 || !QDir::setCurrent(args.at(1))) {
        out << "usage: app_probe WORKDIR start|passwd" << Qt::endl;
        return 2;
    }
    testkit::BoxRecorder boxes;
    install_font_substitutions();
    register_all_windows();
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
    out << "done" << Qt::endl;
    return qapp.exec();
}
