/*
 * Builds the connection parameter text from fixed pieces and a directory, and reads back the
 * database file a parameter text names, mapped to the SQLite file beside it. A text made by
 * make_dbparm gives, through its dbq= key, the directory plus the tail path with suffix .db.
 */
#include "dbparm.h"

#include <QDir>

namespace {
const char head[] = "ConnectString='DSN=MS Access Database;UID=";
const char default_user[] = "Admin";
const char password_key[] = ";PWD=";
const char password[] = "Pqmw3175Tb";
const char file_key[] = ";dbq=";
const char file_tail[] = "\\db\\tuvo.mdb";
}

QString make_dbparm(const QString &current_dir)
{
    return QLatin1String(head) + QLatin1String(default_user) + QLatin1String(password_key)
           + QLatin1String(password) + QLatin1String(file_key) + current_dir
           + QLatin1String(file_tail) + QLatin1Char('\'');
}

QString dbparm_database_file(const QString &dbparm)
{
    // The key is matched without regard to case, and the file starts right after its 4 characters.
    const int key = int(dbparm.indexOf(QLatin1String("dbq="), 0, Qt::CaseInsensitive));
    if (key < 0)
        return {};
    const int start = key + 4;
    // The file runs to the closing quote, so a directory may hold ';' itself.
    int end = int(dbparm.lastIndexOf(QLatin1Char('\'')));
    if (end < start)
        end = int(dbparm.size());
    QString file = dbparm.mid(start, end - start);
    if (file.isEmpty())
        return {};
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes become slashes first, so a tail such as \db\tuvo.mdb ends as /db/tuvo.db.
    if (file.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        file = file.chopped(4) + QLatin1String(".db");
    return QDir::cleanPath(file);
}
