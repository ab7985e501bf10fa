/*
 * Loads Qt's zh_CN base catalogue from Qt's own translations folder and installs it on the
 * application once.
 */
#include "qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

bool install_qt_texts()
{
    // QPointer clears itself when the application object deletes its child translator, so a later
    // call loads it again.
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    auto *catalogue = new QTranslator(QCoreApplication::instance());
    if (!catalogue->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete catalogue;
        return false;
    }
    QCoreApplication::installTranslator(catalogue);
    installed = catalogue;
    return true;
}
