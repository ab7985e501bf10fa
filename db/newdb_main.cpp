#include "new_database.h"

#include <QCoreApplication>
#include <QTextStream>

// tuvo-newdb PATH: a new database file with every table, for a first start.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: tuvo-newdb PATH\n";
        return 2;
    }
    QString error;
    if (!create_database(args.at(1), &error)) {
        err << "tuvo-newdb: " << error << '\n';
        return 1;
    }
    return 0;
}
