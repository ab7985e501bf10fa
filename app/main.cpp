#include "app_windows.h"
#include "fonts.h"
#include "tuvo.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    install_font_substitutions();
    register_all_windows();
    tuvo app;
    if (!app.open())
        return 1;
    return qapp.exec();
}
