// The text order (digits, Latin, Chinese by pinyin) as an SQLite collation (ORDER BY …
// COLLATE pinyin). Apart from text_order.cpp, which needs no database.

#include "text_order.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace {

// SQLite hands both texts over as UTF-16 in the machine's byte order, on even addresses.
int sqlite_compare(void *, int len_a, const void *a, int len_b, const void *b)
{
    return text_compare(QStringView(static_cast<const QChar *>(a), len_a / 2),
                        QStringView(static_cast<const QChar *>(b), len_b / 2));
}

} // namespace

bool install_text_collation(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return false;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    return h
           && sqlite3_create_collation(h, text_collation, SQLITE_UTF16_ALIGNED, nullptr,
                                       &sqlite_compare)
                  == SQLITE_OK;
}
