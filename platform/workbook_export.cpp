/*
 * Writes the rows of a list, as the list shows them, into an .xlsx workbook with libxlsxwriter.
 * The `of_set…` calls store options on an `n_cst_dw2excel`, and `of_dw2excel` reads them. It
 * describes the detail band's visible fields as columns, then writes an optional merged header
 * row, the header row, one row per list row and a summary row. The output goes to a ".part" file
 * that replaces the target only after the workbook has closed without error.
 * `export_list_with_dialog` asks for the path and runs an export with fixed options, showing a
 * tips window while it writes.
 */
#include "workbook_export.h"

#include "dialog_service.h"
#include "dw/list_render.h"
#include "dw/list_store.h"
#include "window_registry.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <xlsxwriter.h>

namespace {

// Class name of the window that `export_list_with_dialog` opens with a wait text while the file is
// written.
const QString tips_window = QStringLiteral("w_tipsabc");

bool is_date_type(HostType t)
{
    return t == HostType::Date || t == HostType::DateTime || t == HostType::Time;
}

bool is_number_type(HostType t)
{
    return t == HostType::Number || t == HostType::Long || t == HostType::Decimal;
}

// Quotes the characters an Excel format would not take literally (Chinese text such as
// "年", "余额"), leaving quoted parts alone.
QString quote_literals(const QString &section)
{
    QString out;
    bool in_quote = false;
    bool in_literal = false;
    for (const QChar c : section) {
        // A quote first closes any open literal run, so the quotes inserted here never pair with
        // the format's own quotes.
        if (c == QLatin1Char('"')) {
            if (in_literal) {
                out += QLatin1Char('"');
                in_literal = false;
            }
            in_quote = !in_quote;
            out += c;
            continue;
        }
        // Each run of characters above 0x7F outside quotes gets one pair of quotes: `yyyy年m月`
        // becomes `yyyy"年"m"月"`, while `"余额"0` stays as it is.
        const bool literal = !in_quote && c.unicode() > 0x7f;
        if (literal && !in_literal)
            out += QLatin1Char('"');
        if (!literal && in_literal)
            out += QLatin1Char('"');
        in_literal = literal;
        out += c;
    }
    // A run that reaches the end of the section is closed here.
    if (in_literal)
        out += QLatin1Char('"');
    return out;
}

// `object` points into the list definition's objects, so the definition must outlive the column.
struct Column {
    const ListObject *object = nullptr;
    QString header;
    HostType type = HostType::String;
    bool as_text = false;   // shown through a code table: written as the text shown
    QString display;        // the list's display format
    QString format;         // Excel number format
};

// Owns the workbook, creates its single worksheet on first use, and caches formats so that equal
// cell styles share one format object.
class Writer {
public:
    // `workbook_new` returns null when it cannot create the workbook; `ok()` reports this.
    Writer(const QString &path) { m_wb = workbook_new(QFile::encodeName(path).constData()); }
    ~Writer()
    {
        if (m_wb)
            workbook_close(m_wb);   // only after a failure; close() normally takes it
    }

    bool ok() const { return m_wb != nullptr; }
    lxw_worksheet *sheet()
    {
        if (!m_ws)
            m_ws = workbook_add_worksheet(m_wb, nullptr);
        return m_ws;
    }
    lxw_format *format(const QString &num, bool border, bool bold, bool centre)
    {
        // The key joins the number format and the three flags as digits; a bordered, non-bold,
        // uncentred "0.00" gives `0.00|100`.
        const QString key = num + QLatin1Char('|') + QString::number(border) + QString::number(bold)
                            + QString::number(centre);
        if (lxw_format *f = m_formats.value(key))
            return f;
        // A cell with no number format and no style takes a null format, which libxlsxwriter
        // treats as the default style; nothing is cached for it.
        if (num.isEmpty() && !border && !bold && !centre)
            return nullptr;
        lxw_format *f = workbook_add_format(m_wb);
        if (!num.isEmpty())
            format_set_num_format(f, num.toUtf8().constData());
        if (border)
            format_set_border(f, LXW_BORDER_THIN);
        if (bold)
            format_set_bold(f);
        if (centre) {
            // Both calls are needed: the first sets the horizontal alignment, the second the
            // vertical alignment.
            format_set_align(f, LXW_ALIGN_CENTER);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        }
        m_formats.insert(key, f);
        return f;
    }
    lxw_error close()
    {
        // `workbook_close` writes the file and frees the workbook even on error, so the pointer is
        // cleared to keep the destructor from closing it twice.
        const lxw_error err = workbook_close(m_wb);
        m_wb = nullptr;
        return err;
    }

private:
    lxw_workbook *m_wb = nullptr;
    lxw_worksheet *m_ws = nullptr;
    QHash<QString, lxw_format *> m_formats;
};

// Only whole seconds are kept; milliseconds are dropped.
lxw_datetime to_lxw(const QDateTime &dt)
{
    lxw_datetime out{};
    out.year = dt.date().year();
    out.month = dt.date().month();
    out.day = dt.date().day();
    out.hour = dt.time().hour();
    out.min = dt.time().minute();
    out.sec = dt.time().second();
    return out;
}

lxw_datetime time_to_lxw(const QTime &t)
{
    lxw_datetime out{};   // a time alone: Excel's day 0
    out.hour = t.hour();
    out.min = t.minute();
    out.sec = t.second();
    return out;
}

// The column (0-based) under which an object of another band stands: the one whose span
// holds its left edge, else the nearest by centre.
int column_under(const QVector<Column> &cols, const ListObject &obj)
{
    // For columns at x 0 and x 100, each 100 wide, an object at x 150 lies in the span of column
    // 1. An object at x −30 that is 20 wide lies in no span, so it goes to the nearest centre:
    // column 0 (distance 70 against 170). The result is −1 only for an empty list of columns.
    int best = -1;
    int best_distance = 0;
    for (int i = 0; i < cols.size(); ++i) {
        const ListObject &c = *cols.at(i).object;
        // `qMax(1, …)` gives a zero-width column a span of one unit, so an object at its exact x
        // still matches.
        if (obj.x >= c.x && obj.x < c.x + qMax(1, c.width))
            return i;
        const int distance = qAbs((obj.x + obj.width / 2) - (c.x + c.width / 2));
        if (best < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

// A header text that is not named after its column (t_1 …) stands above it: its middle
// lies within the column's span.
const ListObject *header_above(const ListDef &def, const ListObject &column)
{
    // The first matching text in definition order wins.
    for (const ListObject &t : def.objects) {
        if (t.band != ListBand::Header || t.kind != ListObjectKind::Text || !t.visible)
            continue;
        const int middle = t.x + t.width / 2;
        if (middle >= column.x && middle < column.x + column.width)
            return &t;
    }
    return nullptr;
}

} // namespace

QString excel_number_format(const QString &display_format, bool is_date)
{
    QString f = display_format.trimmed();
    // An empty result means no number format at all.
    if (f.isEmpty() || f.compare(QLatin1String("[general]"), Qt::CaseInsensitive) == 0)
        return {};
    const struct { const char *host; const char16_t *excel; } named[] = {
        {"[shortdate]", u"yyyy-mm-dd"},
        {"[date]", u"yyyy-mm-dd"},
        {"[longdate]", u"yyyy\"年\"m\"月\"d\"日\""},
        {"[time]", u"hh:mm:ss"},
        {"[general]", u"General"},
    };
    // The named host formats are replaced before splitting, so they can appear inside any section.
    for (const auto &n : named)
        f.replace(QLatin1String(n.host), QString::fromUtf16(n.excel), Qt::CaseInsensitive);
    // The lists' fourth section is for NULL, which stays an empty cell here.
    QStringList sections;
    QString current;
    bool in_quote = false;
    // A semicolon inside quotes belongs to the text and does not start a new section.
    for (const QChar c : f) {
        if (c == QLatin1Char('"'))
            in_quote = !in_quote;
        if (c == QLatin1Char(';') && !in_quote) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    // `#,##0.00元;-#,##0.00元;0;无` keeps three sections and becomes `#,##0.00"元";-#,##0.00"元";0`.
    while (sections.size() > 3)
        sections.removeLast();
    for (QString &s : sections)
        s = quote_literals(s);
    QString out = sections.join(QLatin1Char(';'));
    // For dates "General" is returned as it is, so the caller's default date format does not
    // replace it; a number column gets no format.
    if (!is_date && out == QLatin1String("General"))
        return {};
    return out;
}

// Empty begin or end names mean the first or last exported column.
void n_cst_dw2excel::of_setgridborder(bool flag, const QString &begin_obj, const QString &end_obj)
{
    m_border = flag;
    m_border_begin = begin_obj;
    m_border_end = end_obj;
}

void n_cst_dw2excel::of_mergecolumnheader(bool flag, const QString &obj_name)
{
    m_merge = flag;
    m_merge_obj = obj_name;
}

// Style 1 repeats the header rows at the top of each printed page; other values do not.
void n_cst_dw2excel::of_setprintheader(int style) { m_print_header = style; }
void n_cst_dw2excel::of_openexcelfile(bool flag) { m_open = flag; }

void n_cst_dw2excel::of_settipswindow(const QString &window_class, const QString &text)
{
    m_tips_window = window_class;
    m_tips_text = text;
}

// Returns 1 on success and −1 on any failure, after showing a message box for it.
int n_cst_dw2excel::of_dw2excel(ListStore *list, const QString &file_name)
{
    if (!list) {
        message_box(QStringLiteral("提示"), QStringLiteral("没有指定要导出的数据。"),
                    MsgIcon::Exclamation);
        return -1;
    }
    if (file_name.trimmed().isEmpty()) {
        message_box(QStringLiteral("提示"), QStringLiteral("请指定要保存的Excel文件名。"),
                    MsgIcon::Exclamation);
        return -1;
    }
    const ListDef &def = list->definition();

    // The list's fields as it shows them: visible columns and computed fields of the detail
    // band, left to right.
    QVector<Column> cols;
    const ListGeometry geometry(def);
    // `fields()` gives indices into `def.objects`; the exported columns follow its order.
    for (const int index : geometry.fields()) {
        const ListObject &o = def.objects.at(index);
        if (too_narrow_to_see(o.width))
            continue;
        Column c;
        c.object = &o;
        c.display = o.format;
        // The header is a text named "<field>_t", else a header text whose middle lies over the
        // field, else the field's own name.
        const ListObject *header = def.object(o.name + QStringLiteral("_t"));
        if (!header || header->kind != ListObjectKind::Text)
            header = header_above(def, o);
        c.header = header ? header->text : o.name;
        c.type = o.is_column() ? o.column.type : o.compute_type;
        // Columns shown through a code table, as a drop-down child or as a check box are written
        // as their shown text, with no number format.
        c.as_text = o.is_column()
                    && (!o.column.values.isEmpty() || o.column.edit_style == EditStyle::DropDownChild
                        || o.column.edit_style == EditStyle::CheckBox);
        c.format = c.as_text ? QString() : excel_number_format(o.format, is_date_type(c.type));
        // A date, date-time or time column whose display format gives nothing gets a default Excel
        // format.
        if (c.format.isEmpty() && !c.as_text) {
            if (c.type == HostType::Date)
                c.format = QStringLiteral("yyyy-mm-dd");
            else if (c.type == HostType::DateTime)
                c.format = QStringLiteral("yyyy-mm-dd hh:mm:ss");
            else if (c.type == HostType::Time)
                c.format = QStringLiteral("hh:mm:ss");
        }
        cols << c;
    }

    // Names match without regard to case; a name that matches no exported column falls back to the
    // first or last column.
    auto column_index = [&cols](const QString &name, int fallback) {
        for (int i = 0; i < cols.size(); ++i)
            if (cols.at(i).object->name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return fallback;
    };
    const int border_first = m_border_begin.isEmpty() ? 0 : column_index(m_border_begin, 0);
    // With no columns, `border_last` is −1, so no cell is bordered.
    const int border_last = m_border_end.isEmpty() ? int(cols.size()) - 1
                                                   : column_index(m_border_end, int(cols.size()) - 1);
    auto bordered = [&](int col) { return m_border && col >= border_first && col <= border_last; };

    // The wait text reaches the window through `message.StringParm`.
    if (!m_tips_window.isEmpty())
        open_window_with_parm(m_tips_window, m_tips_text);   // painted as it opens
    auto close_tips = [&] {
        if (!m_tips_window.isEmpty())
            close_window(m_tips_window);
    };

    // Written beside the target first, so that a failure leaves an existing file alone.
    const QString part = file_name + QStringLiteral(".part");
    // Any ".part" file left by an earlier run is removed first.
    QFile::remove(part);
    Writer w(part);
    if (!w.ok()) {
        close_tips();
        message_box(QStringLiteral("错误"), QStringLiteral("无法生成Excel文件：") + file_name,
                    MsgIcon::StopSign);
        return -1;
    }
    lxw_worksheet *ws = w.sheet();
    int row = 0;

    // Header texts that span several columns, merged above the column headers.
    if (m_merge) {
        bool any = false;
        for (const ListObject &o : def.objects) {
            if (o.band != ListBand::Header || o.kind != ListObjectKind::Text)
                continue;
            if (!m_merge_obj.isEmpty() && o.name.compare(m_merge_obj, Qt::CaseInsensitive) != 0)
                continue;
            // A header text covers the columns whose centres lie within its span. Only texts that
            // cover two or more columns are merged, and every merged text goes to row 0.
            int first = -1, last = -1;
            for (int i = 0; i < cols.size(); ++i) {
                const ListObject &c = *cols.at(i).object;
                const int centre = c.x + c.width / 2;
                if (centre >= o.x && centre < o.x + o.width) {
                    if (first < 0)
                        first = i;
                    last = i;
                }
            }
            if (first < 0 || last <= first)
                continue;
            // Whether the merged cell is bordered depends on its first column only.
            lxw_format *f = w.format(QString(), bordered(first), true, true);
            worksheet_merge_range(ws, 0, lxw_col_t(first), 0, lxw_col_t(last),
                                  o.text.toUtf8().constData(), f);
            any = true;
        }
        if (any)
            ++row;
    }

    for (int i = 0; i < cols.size(); ++i) {
        const Column &c = cols.at(i);
        worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(i), c.header.toUtf8().constData(),
                               w.format(QString(), bordered(i), true, true));
        // Layout units to character widths: about 32 units to one character.
        const double chars = qBound(4.0, c.object->width / 32.0 + 1, 80.0);
        worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), chars, nullptr);
    }
    // Counts the merged row, when one was written, together with the header row; these are the
    // rows repeated in print.
    const int header_rows = row + 1;
    ++row;

    auto cell_format = [&](int col, const Column &c) {
        return w.format(c.format, bordered(col), false, false);
    };
    auto write_value = [&](int r, int col, const Column &c, lxw_format *f, const QVariant &value,
                           const QString &shown) {
        const lxw_row_t xr = lxw_row_t(r);
        const lxw_col_t xc = lxw_col_t(col);
        // Null values, code-table columns and strings are written as text, or as a blank cell that
        // keeps the format and border when the text is empty.
        if (value.isNull() || c.as_text || c.type == HostType::String) {
            if (shown.isEmpty())
                worksheet_write_blank(ws, xr, xc, f);
            else
                worksheet_write_string(ws, xr, xc, shown.toUtf8().constData(), f);
            return;
        }
        if (is_number_type(c.type)) {
            bool ok = false;
            const double d = value.toDouble(&ok);
            // The number is passed through `shown_number` with the list's display format before it
            // is written; a value that does not convert is written as its text.
            if (ok)
                worksheet_write_number(ws, xr, xc, shown_number(d, c.display), f);
            else
                worksheet_write_string(ws, xr, xc, shown.toUtf8().constData(), f);
            return;
        }
        if (c.type == HostType::Time) {
            const QTime t = value.toTime();
            if (t.isValid()) {
                lxw_datetime dt = time_to_lxw(t);
                worksheet_write_datetime(ws, xr, xc, &dt, f);
                return;
            }
        } else if (value.typeId() == QMetaType::QDate && value.toDate().isValid()) {
            // A day needs no clock: building a local date-time for each cell would ask the
            // system for its time zone every time.
            lxw_datetime x{};
            const QDate d = value.toDate();
            x.year = d.year();
            x.month = d.month();
            x.day = d.day();
            worksheet_write_datetime(ws, xr, xc, &x, f);
            return;
        } else {
            // Other date-like values are read as a date-time, or as a date at midnight; a value
            // that is neither is written as text.
            QDateTime dt = host_to_datetime(value);
            if (!dt.isValid() && host_to_date(value).isValid())
                dt = QDateTime(host_to_date(value), QTime(0, 0));
            if (dt.isValid()) {
                lxw_datetime x = to_lxw(dt);
                worksheet_write_datetime(ws, xr, xc, &x, f);
                return;
            }
        }
        worksheet_write_string(ws, xr, xc, shown.toUtf8().constData(), f);
    };

    // Columns are read by number; computed fields (number 0) by name. Each column's format
    // is looked up once, not for every cell.
    QVector<int> numbers;
    QVector<lxw_format *> formats;
    for (int i = 0; i < cols.size(); ++i) {
        const Column &c = cols.at(i);
        // `column_number` gives the column's number for reading by number; 0 makes the row loop
        // read a computed field by name.
        numbers << (c.object->is_column() ? def.column_number(c.object->name) : 0);
        formats << cell_format(i, c);
    }
    const int rows = list->row_count();
    // List rows are counted from 1, while `row` continues below the header rows.
    for (int r = 1; r <= rows; ++r, ++row) {
        for (int i = 0; i < cols.size(); ++i) {
            const Column &c = cols.at(i);
            const int n = numbers.at(i);
            const QVariant value = n > 0 ? list->get_item(r, n) : list->get_item(r, c.object->name);
            // The shown text is fetched only for cells that are written as text. It stays empty
            // for numbers and dates, whose text fallback becomes `value.toString()` at the call
            // below.
            const QString shown = c.as_text || c.type == HostType::String || value.isNull()
                                      ? (n > 0 ? list->display_text(r, n)
                                               : list->display_text(r, c.object->name))
                                      : QString();
            write_value(row, i, c, formats.at(i), value, shown.isEmpty() ? value.toString() : shown);
        }
    }

    // The summary band: totals and their captions under the columns they stand beneath.
    if (rows > 0 && !cols.isEmpty()) {
        bool any = false;
        for (const ListObject &o : def.objects) {
            if (o.band != ListBand::Summary || !o.visible)
                continue;
            const int i = column_under(cols, o);
            if (i < 0)
                continue;
            if (o.kind == ListObjectKind::Text) {
                // A summary caption is bold but not centred.
                worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(i), o.text.toUtf8().constData(),
                                       w.format(QString(), bordered(i), true, false));
                any = true;
            } else if (o.kind == ListObjectKind::Compute || o.kind == ListObjectKind::Column) {
                Column c;
                c.object = &o;
                c.type = o.is_column() ? o.column.type : o.compute_type;
                c.display = o.format;
                c.format = excel_number_format(o.format, is_date_type(c.type));
                const QVariant value = list->get_item(1, o.name);
                write_value(row, i, c, cell_format(i, c), value, value.toString());
                any = true;
            }
        }
        if (any)
            ++row;
    }

    if (m_print_header == 1)
        worksheet_repeat_rows(ws, 0, lxw_row_t(header_rows - 1));

    const lxw_error err = w.close();
    // The tips window is closed before any message box below appears.
    close_tips();
    if (err != LXW_NO_ERROR) {
        QFile::remove(part);
        message_box(QStringLiteral("错误"),
                    QStringLiteral("Excel文件生成失败：") + file_name + QLatin1Char('\n')
                        + QString::fromUtf8(lxw_strerror(err)),
                    MsgIcon::StopSign);
        return -1;
    }
    // An existing target is removed first because `QFile::rename` does not overwrite a file that
    // exists.
    if (QFile::exists(file_name) && !QFile::remove(file_name)) {
        QFile::remove(part);
        message_box(QStringLiteral("错误"),
                    QStringLiteral("无法替换文件（可能正被其他程序打开）：") + file_name,
                    MsgIcon::StopSign);
        return -1;
    }
    if (!QFile::rename(part, file_name)) {
        QFile::remove(part);
        message_box(QStringLiteral("错误"), QStringLiteral("Excel文件生成失败：") + file_name,
                    MsgIcon::StopSign);
        return -1;
    }
    // The file is opened only when `m_open` is set and the Yes/No box returns 1.
    if (m_open
        && message_box(QStringLiteral("提示"),
                       QStringLiteral("Excel文件已生成：") + file_name
                           + QStringLiteral("\n现在打开吗？"),
                       MsgIcon::Question, MsgButtons::YesNo) == 1) {
        const QString path = QFileInfo(file_name).absoluteFilePath();
        if (!open_document(path))
            message_box(QStringLiteral("提示"),
                        QStringLiteral("没有可以打开Excel文件的程序。文件已保存在：\n") + path,
                        MsgIcon::Information);
    }
    return 1;
}

void export_list_with_dialog(ListStore *list)
{
    // The list is guarded while the save dialog is open; if the list is destroyed meanwhile, the
    // export receives null and reports that there is no data.
    QPointer<ListStore> target(list);
    SaveFileCall call;
    call.title = QStringLiteral("另存为");
    call.extension = QStringLiteral("xlsx");
    call.filter = QStringLiteral("Excel文件 (*.xlsx)");
    QString path;
    // Any result from the dialog other than 1 ends the export without writing anything.
    if (get_file_save_name(call, path) != 1)
        return;
    n_cst_dw2excel excel;
    // This export uses no borders, no merged header, no repeated header rows, and asks whether to
    // open the file when done.
    excel.of_setgridborder(false, QString(), QString());
    excel.of_mergecolumnheader(false, QString());
    excel.of_setprintheader(0);
    excel.of_openexcelfile(true);
    excel.of_settipswindow(tips_window, QStringLiteral("正在生成Excel文件,请稍候....."));
    excel.of_dw2excel(target.data(), path);
}
