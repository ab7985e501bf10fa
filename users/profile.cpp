#include "profile.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

// Read by hand rather than through QSettings: its INI reader takes ';' and '#' inside a
// value for syntax, and the rights tree's value is a list of names between '#' marks.
QString profile_string(const QString &file, const QString &section, const QString &key,
                       const QString &fallback)
{
    QFile f(QDir::current().filePath(file));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return fallback;
    QTextStream in(&f);
    bool in_section = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            const int close = line.indexOf(QLatin1Char(']'));
            in_section = close > 0
                         && line.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!in_section || line.startsWith(QLatin1Char(';')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return fallback;
}
