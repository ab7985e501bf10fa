/*
 * Turns a saved record into a journal or payables row through table-driven SQL. rule() and
 * posting_texts() each index a static array by the Posting value, so both arrays follow the enum's
 * order entry for entry. post_record first selects the keys through the rule's from clause, so a
 * missing record or missing joined parent fails early. It then runs INSERT … SELECT with the same
 * from and where, and last sets the record's flag named in the texts. The insert and the flag
 * update must each touch exactly one row, or the call fails with its own status text.
 */
#include "posting.h"

#include "transaction.h"

namespace {

// How one posting reads its record. `from` joins the receivable or payable that a receipt or
// a payment hangs on, whose numbers the new row takes. `values` follow the keys in the
// target's column order; a `?` among them is today's date.
struct Rule {
    const char *source;
    const char *from;
    // The first columns of the insert; for the company journal this is a single literal.
    const char *keys;
    const char *insert;
    // Keys and values together must fill every column named in insert: 2 + 6 for lsz, 2 + 4 for
    // yftz, 1 + 4 for qylsz.
    const char *values;
    // Set when values holds a ?, which is bound before the id.
    bool binds_today;
};

const char *const journal_insert = "INSERT INTO lsz (xmbh, xybh, zy, rq, sr, zc, bz, lx)";
const char *const payables_insert = "INSERT INTO yftz (xmbh, xybh, sm, yfrq, yfje, bz)";
const char *const company_insert = "INSERT INTO qylsz (zy, rq, sr, zc, bz)";

const Rule &rule(Posting p)
{
    static const Rule rules[] = {
        {"gcss", "gcss JOIN ystz ON ystz.id = gcss.fromid", "ystz.xmbh, ystz.xybh", journal_insert,
         "'应收收款', gcss.rq, gcss.je, 0, '', '现金'", false},
        {"gcsf", "gcsf JOIN yftz ON yftz.id = gcsf.fromid", "yftz.xmbh, yftz.xybh", journal_insert,
         "'应付支出', gcsf.rq, 0, gcsf.je, '', '现金'", false},
        {"gccb", "gccb", "gccb.xmbh, gccb.xybh", payables_insert,
         "gccb.sm, gccb.fsrq, gccb.je, '成本转入'", false},
        // A cost without a category gets no remark: '…' || NULL is NULL.
        {"gccb", "gccb", "gccb.xmbh, gccb.xybh", journal_insert,
         "gccb.sm, gccb.fsrq, 0, gccb.je, '成本分类：' || gccb.fl, '现金'", false},
        {"gcfb", "gcfb", "gcfb.xmbh, gcfb.xybh", payables_insert,
         "gcfb.zxmmc, ?, gcfb.je, '分包转入'", true},
        {"gcfb", "gcfb", "gcfb.xmbh, gcfb.xybh", journal_insert,
         "gcfb.zxmmc, ?, 0, gcfb.je, '', '现金'", true},
        // Company journal rows belong to no contract: the summary stands in the keys' place.
        {"bp_cgrk", "bp_cgrk", "'采购入库 支出'", company_insert,
         "?, 0, round(bp_cgrk.dev_count * bp_cgrk.dev_dj, 2), NULL", true},
        {"bp_xsck", "bp_xsck", "'销售出库 收入'", company_insert,
         "?, round(bp_xsck.dev_count * bp_xsck.dev_xsj, 2), 0, NULL", true},
    };
    // Indexed by the enum value, so the entry order must match Posting's order.
    return rules[int(p)];
}

PostingTexts texts(const char *source, const char *flag, bool to_journal, const char *none,
                   const char *ask)
{
    // The done and failed texts come in two pairs, one for the journal and one for the payables,
    // chosen by to_journal.
    return {QLatin1String(source),
            QLatin1String(flag),
            to_journal,
            QString::fromUtf8(none),
            QString::fromUtf8(ask),
            to_journal ? QStringLiteral("已生成流水") : QStringLiteral("已生成应付"),
            to_journal ? QStringLiteral("生成流水失败：") : QStringLiteral("生成应付失败：")};
}

} // namespace

const PostingTexts &posting_texts(Posting p)
{
    static const char *const ask_journal = "已生成流水了，您确认还要生成吗？";
    static const char *const ask_payables = "已生成应付了，您确认还要生成吗？";
    // One entry per Posting, in enum order. post_record takes the flag from here and the table
    // from the Rule, so both must name the same source.
    static const PostingTexts all[] = {
        texts("gcss", "sfscls", true, "请选中需要转化为流水的收款记录", ask_journal),
        texts("gcsf", "sfscls", true, "请选中需要转化为流水的付款记录", ask_journal),
        texts("gccb", "sfscyf", false, "请选中需要转化为应付的成本记录", ask_payables),
        texts("gccb", "sfscls", true, "请选中需要转化为流水的成本记录", ask_journal),
        texts("gcfb", "sfscyf", false, "请选中需要转化为应付的分包记录", ask_payables),
        texts("gcfb", "sfscls", true, "请选中需要转化为流水的分包记录", ask_journal),
        texts("bp_cgrk", "sfscls", true, "请选中需要转化为流水的入库记录", ask_journal),
        texts("bp_xsck", "sfscls", true, "请选中需要转化为流水的入库记录", ask_journal),
    };
    return all[int(p)];
}

bool is_posted(const QVariant &flag)
{
    return !flag.isNull() && flag.toString() == QStringLiteral("是");
}

bool post_record(Transaction &t, Posting p, qint64 id, const QDate &today, QVariantList *keys)
{
    const Rule &r = rule(p);
    const QString source = QString::fromUtf8(r.source);
    // For a receipt this gives " FROM gcss JOIN ystz ON ystz.id = gcss.fromid WHERE gcss.id = ?",
    // which the select and the insert share.
    const QString where = QStringLiteral(" FROM %1 WHERE %2.id = ?").arg(QString::fromUtf8(r.from), source);

    QVariantList found;
    if (!t.select_into(QStringLiteral("SELECT ") + QString::fromUtf8(r.keys) + where, {id}, found))
        return false;
    // SQLCode 100 after the select means no row: the record, or the receivable or payable its
    // inner join needs, is not there.
    if (t.SQLCode == 100) {
        t.set_status(-1, p == Posting::Receipt   ? QStringLiteral("找不到此收款或它所属的应收记录")
                         : p == Posting::Payment ? QStringLiteral("找不到此付款或它所属的应付记录")
                                                 : QStringLiteral("找不到此记录，它可能已被删除"));
        return false;
    }

    QVariantList binds;
    // The date is bound first because the ? in values comes before the ? of the where clause.
    if (r.binds_today)
        binds << today.toString(Qt::ISODate);
    binds << id;
    const QString insert = QString::fromUtf8(r.insert) + QStringLiteral(" SELECT ") + QString::fromUtf8(r.keys)
                           + QStringLiteral(", ") + QString::fromUtf8(r.values) + where;
    if (!t.exec(insert, binds))
        return false;
    // The insert reads through the same where, so a record gone since the select writes no row and
    // is refused here.
    if (t.SQLNRows != 1) {
        t.set_status(-1, QStringLiteral("没有写入新行"));
        return false;
    }

    const QString flag = posting_texts(p).flag;
    if (!t.exec(QStringLiteral("UPDATE %1 SET %2 = '是' WHERE id = ?").arg(source, flag), {id}))
        return false;
    // The flag update must also hit exactly one row; otherwise the posting fails, and its writes
    // are left to the caller's unit of work.
    if (t.SQLNRows != 1) {
        t.set_status(-1, QStringLiteral("无法标记为已生成"));
        return false;
    }
    if (keys)
        *keys = found.mid(0, 2);
    return true;
}
