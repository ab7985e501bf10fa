#include "app_windows.h"
#include "fonts.h"
#include "pictures.h"
#include "qt_texts.h"
#include "tuvo.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    install_font_substitutions();
    install_qt_texts();
    // Sheets and dialogs show the program's own picture, not the toolkit's.
    qapp.setWindowIcon(picture_icon(QStringLiteral(".\\sysbmp\\sj.jpg")));
    register_all_windows();
    tuvo app;
    if (!app.open())
        return 1;
    return qapp.exec();
}
