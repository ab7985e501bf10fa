#include "text_order.h"

#include <unicode/ucol.h>

#include <QtGlobal>

namespace {

// ICU's Chinese collation (pinyin), with the scripts in ICU's root order instead of the
// Chinese locale's own, which puts Han first: digits, Latin, Greek, Cyrillic, kana, then
// Chinese, as in GBK. Built once, never changed.
UCollator *make_collator()
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator *c = ucol_open("zh", &status);
    if (U_FAILURE(status))
        qFatal("text_order: ICU has no Chinese collation (%s)", u_errorName(status));
    // Canonically equivalent texts (a precomposed letter and its decomposed form) sort alike.
    ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    const int32_t root_order[] = {UCOL_REORDER_CODE_NONE};
    ucol_setReorderCodes(c, root_order, 1, &status);
    if (U_FAILURE(status))
        qFatal("text_order: the Chinese collation cannot be set up (%s)", u_errorName(status));
    return c;
}

const UCollator *collator()
{
    static const UCollator *c = make_collator();
    return c;
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

const UChar *units(QStringView s) { return reinterpret_cast<const UChar *>(s.utf16()); }

} // namespace

int text_compare(QStringView a, QStringView b)
{
    if (a == b)
        return 0;
    const UCollationResult c = ucol_strcoll(collator(), units(a), int32_t(a.size()), units(b),
                                            int32_t(b.size()));
    return c != UCOL_EQUAL ? (c == UCOL_LESS ? -1 : 1) : sign(a.compare(b));
}

QByteArray text_sort_key(QStringView text)
{
    // Most keys fit at first; a longer one says how long it is.
    QByteArray key(qMax<qsizetype>(32, text.size() * 4), Qt::Uninitialized);
    int32_t n = ucol_getSortKey(collator(), units(text), int32_t(text.size()),
                                reinterpret_cast<uint8_t *>(key.data()), int32_t(key.size()));
    if (n > key.size()) {
        key.resize(n);
        n = ucol_getSortKey(collator(), units(text), int32_t(text.size()),
                            reinterpret_cast<uint8_t *>(key.data()), int32_t(key.size()));
    }
    // Without the closing zero byte, which no other byte of a key is.
    key.resize(qMax(0, n - 1));
    return key;
}
