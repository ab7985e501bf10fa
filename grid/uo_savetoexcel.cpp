#include "uo_savetoexcel.h"

#include "command_target.h"
#include "dialog_service.h"
#include "dw/host_format.h"
#include "dw/list_store.h"
#include "workbook_export.h"

#include <QApplication>
#include <QStringEncoder>
#include <algorithm>

// The buffer's list object lives in this folder's resources, which a static library must
// pull in by hand.
static void init_grid_resources() { Q_INIT_RESOURCE(grid); }

int gbk_length(const QString &text)
{
    QStringEncoder gbk("GBK");
    if (gbk.isValid())
        return int(QByteArray(gbk.encode(text)).size());
    int n = 0;
    for (QChar c : text)
        n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

QString gbk_left(const QString &text, int bytes)
{
    QString out;
    int used = 0;
    for (int i = 0; i < text.size();) {
        const int len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, len);
        const int n = gbk_length(ch);
        if (used + n > bytes)
            break;
        out += ch;
        used += n;
        i += len;
    }
    return out;
}

namespace {

// One exported object of the list (the column list of an export).
struct ExportColumn {
    QString colname;
    int x = 0;
    QString coltype;    // upper case, cut before "("
    QString coltitle;
    QString objtype;    // "COLUMN" or "COMPUTE"
};

QString cut_at_paren(const QString &s)
{
    const int p = s.indexOf(QLatin1Char('('));
    return p < 0 ? s : s.left(p);
}

// A header text as a title: each line break goes with the character before it (the
// carriage return), then every blank and double quote.
QString clean_title(QString t)
{
    for (int lf = t.indexOf(QLatin1Char('\n')); lf >= 0; lf = t.indexOf(QLatin1Char('\n')))
        t.remove(qMax(0, lf - 1), lf > 0 ? 2 : 1);
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('"'));
    return t;
}

QString attr(const ListStore &dw, const QString &name, const char *what)
{
    return dw.describe(name + QLatin1String(what));
}

QVector<ExportColumn> export_columns(const ListStore &dw)
{
    QVector<ExportColumn> ds_col;
    const QStringList names = dw.describe(QStringLiteral("DataWindow.Objects"))
                                  .split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        const QString band = attr(dw, name, ".Band").toUpper();
        const QString kind = attr(dw, name, ".Type").toUpper();
        // Only what the user sees: hidden columns and sort helpers too narrow to show stay
        // out of the file.
        if (band != QLatin1String("DETAIL") || attr(dw, name, ".visible") != QLatin1String("1")
            || too_narrow_to_see(attr(dw, name, ".width").toInt())
            || (kind != QLatin1String("COLUMN") && kind != QLatin1String("COMPUTE")))
            continue;
        ExportColumn c;
        c.colname = name;
        c.x = attr(dw, name, ".x").toInt();
        c.coltype = cut_at_paren(attr(dw, name, ".coltype").toUpper());
        const QString title = attr(dw, name, "_t.text");
        c.coltitle = title == QLatin1String("!") ? QString() : clean_title(title);
        c.objtype = kind;
        ds_col.append(c);
    }
    // Left to right, as the list shows them.
    std::stable_sort(ds_col.begin(), ds_col.end(),
                     [](const ExportColumn &a, const ExportColumn &b) { return a.x < b.x; });
    return ds_col;
}

// The cell text of one object in one row; empty for NULL.
QString cell_value(const ListStore &dw, const ExportColumn &c, int row)
{
    if (dw.is_null(row, c.colname))
        return QString();
    if (c.objtype == QLatin1String("COLUMN")) {
        const QString v = dw.describe(QStringLiteral("Evaluate('LookupDisplay(%1)',%2)")
                                          .arg(c.colname)
                                          .arg(row));
        return v == QLatin1String("!") ? QString() : v;
    }
    const QString &t = c.coltype;
    if (t == QLatin1String("CHAR"))
        return dw.get_item_string(row, c.colname);
    if (t == QLatin1String("DATE"))
        return host_string(dw.get_item_date(row, c.colname), QStringLiteral("yyyy年mm月dd日"));
    if (t == QLatin1String("DATETIME"))
        return host_string(dw.get_item_datetime(row, c.colname).date(),
                           QStringLiteral("yyyy年mm月dd日"));
    static const QStringList numbers = {QStringLiteral("INT"),    QStringLiteral("LONG"),
                                        QStringLiteral("NUMBER"), QStringLiteral("REAL"),
                                        QStringLiteral("UNLONG"), QStringLiteral("DECIMAL")};
    if (numbers.contains(t))
        return host_string(dw.get_item_number(row, c.colname));
    if (t == QLatin1String("TIME") || t == QLatin1String("TIMESTAMP"))
        return host_string(dw.get_item_time(row, c.colname));
    // A type the export does not know gets an empty cell.
    return QString();
}

// The buffer's definition with exactly `columns` columns (the file holds no empty ones) and
// titles of any length.
ListDef buffer_definition(const ListDef &base, int columns)
{
    ListDef def = base;
    QVector<ListObject> cols;
    ListObject proto;
    proto.kind = ListObjectKind::Column;
    proto.width = 190;
    if (const ListObject *first = def.column(1))
        proto = *first;
    for (int k = 1; k <= columns; ++k) {
        const ListObject *c = def.column(k);
        ListObject o = c ? *c : proto;
        if (!c) {
            o.name = QStringLiteral("a%1").arg(k);
            o.x = proto.x + (k - 1) * proto.width;
        }
        o.column.limit = 0;
        cols.append(o);
    }
    QVector<ListObject> rest;
    for (const ListObject &o : def.objects)
        if (!o.is_column())
            rest.append(o);
    def.objects = cols + rest;
    return def;
}

} // namespace

uo_savetoexcel::uo_savetoexcel(QWidget *parent) : QWidget(parent)
{
    init_grid_resources();
    setObjectName(QStringLiteral("uo_savetoexcel"));
    m_ds_tmp = new ListStore(this);
    m_ds_tmp->setObjectName(QStringLiteral("ds_tmp"));
    m_ds_tmp->set_dataobject(QStringLiteral("dw_savetoexcel"));
    // The sheets keep it out of sight.
    setVisible(false);
}

uo_savetoexcel::~uo_savetoexcel() = default;

void uo_savetoexcel::uf_savatoexcel(QWidget *dw_1, const QString &filename)
{
    auto *target = dynamic_cast<CommandTarget *>(dw_1);
    uf_savatoexcel(target ? target->command_store() : nullptr, filename);
}

void uo_savetoexcel::uf_savatoexcel(ListStore *dw_1, const QString &filename)
{
    if (!dw_1)
        return;
    // The file is chosen here rather than by the save itself, so that a file that could
    // not be written is told apart from a dialog the user cancelled.
    QString target = filename;
    if (!choose_text_file(target))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QVector<ExportColumn> ds_col = export_columns(*dw_1);

    // Every export starts from an empty buffer wide enough for all its columns.
    ListDef base;
    ListDef::load(QStringLiteral("dw_savetoexcel"), &base);
    m_ds_tmp->set_definition(buffer_definition(base, ds_col.size()));

    const QString limit_text = QStringLiteral("”超过了 60 个字符，系统将截短该项!");
    const int rows = dw_1->row_count();
    for (int r = 1; r <= rows; ++r) {
        const int row = m_ds_tmp->insert_row(0);
        for (int k = 0; k < ds_col.size(); ++k) {
            QString value = cell_value(*dw_1, ds_col[k], r);
            if (gbk_length(value) > 60) {
                QApplication::restoreOverrideCursor();
                message_box(QStringLiteral("提示"), QStringLiteral("“") + value + limit_text);
                QApplication::setOverrideCursor(Qt::WaitCursor);
                value = gbk_left(value, 60);
            }
            m_ds_tmp->set_item(row, k + 1, value);
        }
    }
    const int title_row = m_ds_tmp->insert_row(m_ds_tmp->row_count() > 0 ? 1 : 0);
    for (int k = 0; k < ds_col.size(); ++k)
        m_ds_tmp->set_item(title_row, k + 1, ds_col[k].coltitle);

    QApplication::restoreOverrideCursor();
    if (m_ds_tmp->save_as(target, false) == 1)
        message_box(QStringLiteral("提示"), QStringLiteral("输出成功!"));
    else
        message_box(QStringLiteral("错误"), QStringLiteral("输出失败! 无法写入文件“") + target
                                              + QStringLiteral("”"), MsgIcon::StopSign);
}
