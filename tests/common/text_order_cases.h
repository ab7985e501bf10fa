#pragma once

// Names of every kind a list holds, for the tests that pin the text order: the lists' sort,
// the SQLite collation and a window's header click all put them the same way.

#include <QStringList>
#include <QVariantList>

namespace textorder {

// In ascending order: NULL, the empty text, digits, Latin letters (lower case before upper
// case where nothing else differs), then Chinese by pinyin (安 an, 钢 gang, 甲 jia, 乙 yi).
inline QVariantList ascending()
{
    return {QVariant(), QStringLiteral(""), QStringLiteral("10"), QStringLiteral("2号楼"), QStringLiteral("apple"),
            QStringLiteral("Apple"), QStringLiteral("A组"), QStringLiteral("b组"), QStringLiteral("Zebra"),
            QStringLiteral("安装"), QStringLiteral("钢管"), QStringLiteral("甲"), QStringLiteral("乙")};
}

// The same names as they are entered, in no order.
inline QVariantList as_entered()
{
    const QVariantList a = ascending();
    QVariantList out;
    for (const int i : {10, 5, 12, 1, 7, 3, 9, 0, 11, 6, 2, 8, 4})
        out << a[i];
    return out;
}

// A name as a test compares it: "-" for NULL.
inline QString shown(const QVariant &v) { return v.isNull() ? QStringLiteral("-") : v.toString(); }

inline QStringList shown(const QVariantList &names)
{
    QStringList out;
    for (const QVariant &v : names)
        out << shown(v);
    return out;
}

} // namespace textorder
