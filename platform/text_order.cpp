#include "text_order.h"

#include <QCollator>
#include <QLocale>

namespace {

// ICU's Chinese collation (pinyin); built once, never changed.
const QCollator &collator()
{
    static const QCollator c(QLocale(QLocale::Chinese, QLocale::China));
    return c;
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

} // namespace

int text_compare(QStringView a, QStringView b)
{
    if (a == b)
        return 0;
    const int c = collator().compare(a, b);
    return c != 0 ? sign(c) : sign(a.compare(b));
}

QCollatorSortKey text_sort_key(const QString &text) { return collator().sortKey(text); }
