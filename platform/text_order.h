#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class QSqlDatabase;

// Texts in the order a Chinese user expects, as the system's GBK code page ordered them:
// digits, then Latin letters, then Chinese characters by their pinyin (甲 before 乙, 安装
// before 钢管); the empty text first. One order for the list engine's sorts and comparisons
// and for the database's ORDER BY, so a list sorted by the engine and one sorted in SQL agree.

// -1, 0 or 1. 0 only for equal texts: texts the collation cannot tell apart (full-width and
// half-width forms of one letter, say) go by code point, so equality stays exact.
int text_compare(QStringView a, QStringView b);

// A key whose bytes order as text_compare does, up to the code-point tie-break; for sorting
// many texts, where building a key once beats comparing over and over. Compare two keys with
// QByteArray::compare (or <).
QByteArray text_sort_key(QStringView text);

// The collation's name in SQL: "ORDER BY xmxx.xmmc COLLATE pinyin".
inline constexpr char text_collation[] = "pinyin";

// Makes the collation known to an open SQLite connection. False when `db` is not an open
// SQLite connection.
bool install_text_collation(const QSqlDatabase &db);
