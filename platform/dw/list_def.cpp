/*
 * Reads a list definition from JSON into a ListDef and looks its objects up by number, name and
 * kind. Reader walks the root in a fixed order: arguments, layout, band heights, font, update
 * rules and print settings, then columns, written texts, the headers given with columns, computed
 * fields and bitmaps. Because columns come first in objects, ListDef counts and numbers them from
 * the start of the vector. Reader keeps its first error, which from_json reports with the
 * definition's name, and from_json writes out only when the read succeeds.
 */
#include "list_def.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Pairs each band with the lower-case name the JSON uses; band_name and band_from_name both search
// this table.
struct BandName { ListBand band; const char *name; };
const BandName band_names[] = {
    {ListBand::Header, "header"},         {ListBand::Detail, "detail"},
    {ListBand::Summary, "summary"},       {ListBand::Footer, "footer"},
    {ListBand::Foreground, "foreground"}, {ListBand::Background, "background"},
};

// "char(10)" → String, limit 10; "decimal(2)" → Decimal, scale 2. A decimal whose scale is
// left open keeps 4 places; the lists name theirs (2 for amounts, 6 for the stock price).
bool parse_type(const QString &text, HostType *type, int *limit, int *scale, QString *error)
{
    // Accepts a word of letters and underscores with an optional whole number in parentheses, such
    // as "decimal( 2 )"; anything else, such as "decimal(2,1)", fails with an error.
    static const QRegularExpression re(QStringLiteral("^\\s*([a-z_]+)\\s*(?:\\(\\s*(\\d+)\\s*\\))?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch()) {
        if (error)
            *error = QStringLiteral("unknown type \"%1\"").arg(text);
        return false;
    }
    *type = host_type_from_name(text);
    // With no number, a text column gets limit 0 and a decimal the default scale 4; other types
    // ignore the number.
    const bool has_size = !m.captured(2).isEmpty();
    const int size = m.captured(2).toInt();
    *limit = 0;
    *scale = 0;
    if (*type == HostType::String)
        *limit = size;
    else if (*type == HostType::Decimal)
        *scale = has_size ? size : 4;
    return true;
}

// A number is taken as it is; "right" maps to 1, "center" or "centre" to 2, and any other text,
// "left" included, to 0.
int alignment_from(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toInt();
    const QString s = v.toString().toLower();
    if (s == QLatin1String("right"))
        return 1;
    if (s == QLatin1String("center") || s == QLatin1String("centre"))
        return 2;
    return 0;
}

// Its methods return false through fail, and read stops at the first false. geometry instead
// records a bad band and carries on, so read's last check of error catches it.
class Reader {
public:
    QString error;

    // Keeps the earliest message; a later failure only returns false.
    bool fail(const QString &text)
    {
        if (error.isEmpty())
            error = text;
        return false;
    }

    // A key missing from the JSON leaves the object's current value, so defaults set before the
    // call survive; the font fields are the exception and become empty or 0 when absent.
    void geometry(const QJsonObject &o, ListObject &obj)
    {
        obj.x = o.value(QLatin1String("x")).toInt(obj.x);
        obj.y = o.value(QLatin1String("y")).toInt(obj.y);
        obj.width = o.value(QLatin1String("width")).toInt(obj.width);
        obj.height = o.value(QLatin1String("height")).toInt(obj.height);
        obj.visible = o.value(QLatin1String("visible")).toBool(obj.visible);
        obj.tag = o.value(QLatin1String("tag")).toString(obj.tag);
        if (o.contains(QLatin1String("alignment")))
            obj.alignment = alignment_from(o.value(QLatin1String("alignment")));
        obj.format = o.value(QLatin1String("format")).toString(obj.format);
        obj.border = o.value(QLatin1String("border")).toInt(obj.border);
        const QJsonObject font = o.value(QLatin1String("font")).toObject();
        obj.font_face = font.value(QLatin1String("face")).toString();
        obj.font_height = font.value(QLatin1String("height")).toInt();
        obj.font_weight = font.value(QLatin1String("weight")).toInt();
        if (o.contains(QLatin1String("band"))) {
            const QString b = o.value(QLatin1String("band")).toString();
            if (!band_from_name(b, &obj.band))
                fail(QStringLiteral("%1: unknown band \"%2\"").arg(obj.name, b));
        }
    }

    // A missing "edit" object reads as an empty one and gives the plain edit style. A values entry
    // with only one string uses it for both halves of the pair.
    bool edit_style(const QJsonObject &e, ListColumnInfo &c, const QString &name)
    {
        const QString style = e.value(QLatin1String("style")).toString(QStringLiteral("edit"));
        c.edit_limit = e.value(QLatin1String("limit")).toInt();
        c.edit_password = e.value(QLatin1String("password")).toBool();
        c.edit_multiline = e.value(QLatin1String("multiline")).toBool();
        for (const QJsonValue &v : e.value(QLatin1String("values")).toArray()) {
            const QJsonArray pair = v.toArray();
            c.values.append({pair.at(0).toString(), pair.size() > 1 ? pair.at(1).toString()
                                                                    : pair.at(0).toString()});
        }
        if (style == QLatin1String("edit")) {
            c.edit_style = EditStyle::Edit;
        } else if (style == QLatin1String("ddlb")) {
            c.edit_style = EditStyle::DropDownList;
        } else if (style == QLatin1String("dddw")) {
            c.edit_style = EditStyle::DropDownChild;
            c.dddw_name = e.value(QLatin1String("name")).toString();
            c.dddw_display_column = e.value(QLatin1String("display")).toString();
            c.dddw_data_column = e.value(QLatin1String("data")).toString();
            c.dddw_percent_width = e.value(QLatin1String("percent_width")).toInt(100);
            c.dddw_allow_edit = e.value(QLatin1String("allow_edit")).toBool();
            // A child dropdown needs the child list's name and its data column, while the display
            // column may be empty.
            if (c.dddw_name.isEmpty() || c.dddw_data_column.isEmpty())
                return fail(QStringLiteral("%1: dddw needs name and data").arg(name));
        } else if (style == QLatin1String("checkbox")) {
            c.edit_style = EditStyle::CheckBox;
            // on and off keep their existing defaults when left out.
            c.checkbox_on = e.value(QLatin1String("on")).toString(c.checkbox_on);
            c.checkbox_off = e.value(QLatin1String("off")).toString(c.checkbox_off);
        } else if (style == QLatin1String("editmask")) {
            c.edit_style = EditStyle::EditMask;
            c.mask = e.value(QLatin1String("mask")).toString();
        } else {
            return fail(QStringLiteral("%1: unknown edit style \"%2\"").arg(name, style));
        }
        return true;
    }

    // A column defaults to the detail band and the char type. A "header" key also produces a
    // centred header text named after the column plus "_t", at the column's x and width, which
    // waits in headers until the written texts are read.
    bool column(const QJsonObject &o, ListDef &def, QVector<ListObject> &headers)
    {
        ListObject obj;
        obj.kind = ListObjectKind::Column;
        obj.name = o.value(QLatin1String("name")).toString();
        if (obj.name.isEmpty())
            return fail(QStringLiteral("a column without a name"));
        obj.band = ListBand::Detail;
        geometry(o, obj);
        ListColumnInfo &c = obj.column;
        c.dbname = o.value(QLatin1String("dbname")).toString();
        if (!parse_type(o.value(QLatin1String("type")).toString(QStringLiteral("char")), &c.type,
                        &c.limit, &c.scale, &error))
            return false;
        c.key = o.value(QLatin1String("key")).toBool();
        c.identity = o.value(QLatin1String("identity")).toBool();
        // Without an "update" key a column is updatable only when the list has an update table and
        // the column is not an identity column; update_table is read before the columns, so this
        // default sees it.
        c.updatable = o.value(QLatin1String("update")).toBool(!def.update_table.isEmpty()
                                                              && !c.identity);
        c.initial = o.value(QLatin1String("initial")).toString();
        c.tab_order = o.value(QLatin1String("tab")).toInt(0);
        if (!edit_style(o.value(QLatin1String("edit")).toObject(), c, obj.name))
            return false;
        if (o.contains(QLatin1String("header"))) {
            ListObject h;
            h.kind = ListObjectKind::Text;
            h.name = obj.name + QStringLiteral("_t");
            h.band = ListBand::Header;
            h.text = o.value(QLatin1String("header")).toString();
            h.x = obj.x;
            h.width = obj.width;
            h.y = 4;
            // qMax keeps the height from going negative: a header band of 6 gives 0, one of 30
            // gives 22.
            h.height = qMax(0, def.header_height - 8);
            h.alignment = 2;
            headers.append(h);
        }
        def.objects.append(obj);
        return true;
    }

    // Reads texts, computed fields and bitmaps; bitmaps default to the foreground band and the
    // others to detail. A computed field needs an expression and a type, "number" by default, that
    // parse_type accepts; the parsed limit and scale are dropped.
    bool other(const QJsonObject &o, ListObjectKind kind, ListDef &def)
    {
        ListObject obj;
        obj.kind = kind;
        obj.name = o.value(QLatin1String("name")).toString();
        if (obj.name.isEmpty())
            return fail(QStringLiteral("an object without a name"));
        obj.band = kind == ListObjectKind::Bitmap ? ListBand::Foreground : ListBand::Detail;
        geometry(o, obj);
        obj.text = o.value(QLatin1String("text")).toString();
        obj.filename = o.value(QLatin1String("filename")).toString();
        obj.expression = o.value(QLatin1String("expression")).toString();
        if (kind == ListObjectKind::Compute) {
            int limit = 0, scale = 0;
            if (!parse_type(o.value(QLatin1String("type")).toString(QStringLiteral("number")),
                            &obj.compute_type, &limit, &scale, &error))
                return false;
            if (obj.expression.isEmpty())
                return fail(QStringLiteral("%1: a computed field needs an expression").arg(obj.name));
        }
        // The name is compared without case against every object appended so far.
        if (def.object(obj.name))
            return fail(QStringLiteral("two objects named %1").arg(obj.name));
        def.objects.append(obj);
        return true;
    }

    // Band heights, font height and print settings keep the ListDef's defaults where the JSON
    // leaves them out.
    bool read(const QJsonObject &root, ListDef &def)
    {
        def.name = root.value(QLatin1String("name")).toString();
        def.select = root.value(QLatin1String("select")).toString();
        for (const QJsonValue &v : root.value(QLatin1String("arguments")).toArray()) {
            const QJsonObject a = v.toObject();
            ListArgument arg;
            arg.name = a.value(QLatin1String("name")).toString();
            int limit = 0, scale = 0;
            if (arg.name.isEmpty())
                return fail(QStringLiteral("an argument without a name"));
            if (!parse_type(a.value(QLatin1String("type")).toString(QStringLiteral("char")),
                            &arg.type, &limit, &scale, &error))
                return false;
            def.arguments.append(arg);
        }
        // The layout defaults to grid, and any other word fails the whole read.
        const QString layout = root.value(QLatin1String("layout")).toString(QStringLiteral("grid"));
        if (layout == QLatin1String("grid"))
            def.layout = ListDef::Layout::Grid;
        else if (layout == QLatin1String("tabular"))
            def.layout = ListDef::Layout::Tabular;
        else if (layout == QLatin1String("freeform"))
            def.layout = ListDef::Layout::FreeForm;
        else
            return fail(QStringLiteral("unknown layout \"%1\"").arg(layout));
        const QJsonObject bands = root.value(QLatin1String("bands")).toObject();
        def.header_height = bands.value(QLatin1String("header")).toInt(def.header_height);
        def.detail_height = bands.value(QLatin1String("detail")).toInt(def.detail_height);
        def.summary_height = bands.value(QLatin1String("summary")).toInt(def.summary_height);
        def.footer_height = bands.value(QLatin1String("footer")).toInt(def.footer_height);
        const QJsonObject font = root.value(QLatin1String("font")).toObject();
        def.font_face = font.value(QLatin1String("face")).toString();
        def.font_height = font.value(QLatin1String("height")).toInt(def.font_height);
        def.sort = root.value(QLatin1String("sort")).toString();
        def.filter = root.value(QLatin1String("filter")).toString();
        def.read_only = root.value(QLatin1String("read_only")).toBool();
        def.enter_as_tab = root.value(QLatin1String("enter_as_tab")).toBool();
        def.ruled = root.value(QLatin1String("ruled")).toBool();

        const QJsonObject update = root.value(QLatin1String("update")).toObject();
        def.update_table = update.value(QLatin1String("table")).toString();
        // The where rule defaults to key.
        const QString where = update.value(QLatin1String("where")).toString(QStringLiteral("key"));
        if (where == QLatin1String("key"))
            def.where_rule = WhereRule::Key;
        else if (where == QLatin1String("key_and_updatable"))
            def.where_rule = WhereRule::KeyAndUpdatable;
        else if (where == QLatin1String("key_and_modified"))
            def.where_rule = WhereRule::KeyAndModified;
        else
            return fail(QStringLiteral("unknown where rule \"%1\"").arg(where));

        const QJsonObject p = root.value(QLatin1String("print")).toObject();
        ListPrint &pr = def.print;
        pr.margin_top = p.value(QLatin1String("margin_top")).toInt(pr.margin_top);
        pr.margin_left = p.value(QLatin1String("margin_left")).toInt(pr.margin_left);
        pr.margin_bottom = p.value(QLatin1String("margin_bottom")).toInt(pr.margin_bottom);
        pr.margin_right = p.value(QLatin1String("margin_right")).toInt(pr.margin_right);
        pr.orientation = p.value(QLatin1String("orientation")).toInt(pr.orientation);
        pr.paper_size = p.value(QLatin1String("paper_size")).toInt(pr.paper_size);
        pr.page_range = p.value(QLatin1String("page_range")).toString();
        pr.copies = p.value(QLatin1String("copies")).toInt(pr.copies);
        pr.zoom = p.value(QLatin1String("zoom")).toInt(pr.zoom);
        pr.preview = p.value(QLatin1String("preview")).toBool();
        pr.preview_zoom = p.value(QLatin1String("preview_zoom")).toInt(pr.preview_zoom);
        pr.preview_rulers = p.value(QLatin1String("preview_rulers")).toBool();

        QVector<ListObject> headers;
        for (const QJsonValue &v : root.value(QLatin1String("columns")).toArray())
            if (!column(v.toObject(), def, headers))
                return false;
        // Only columns are in objects at this point, so this case-insensitive pairwise check
        // compares column names alone.
        for (int i = 0; i < def.objects.size(); ++i)
            for (int j = 0; j < i; ++j)
                if (def.objects[i].name.compare(def.objects[j].name, Qt::CaseInsensitive) == 0)
                    return fail(QStringLiteral("two columns named %1").arg(def.objects[i].name));
        for (const QJsonValue &v : root.value(QLatin1String("texts")).toArray())
            if (!other(v.toObject(), ListObjectKind::Text, def))
                return false;
        // A header given with the column gives way to a text of the same name written out.
        for (const ListObject &h : headers)
            if (!def.object(h.name))
                def.objects.append(h);
        for (const QJsonValue &v : root.value(QLatin1String("computes")).toArray())
            if (!other(v.toObject(), ListObjectKind::Compute, def))
                return false;
        for (const QJsonValue &v : root.value(QLatin1String("bitmaps")).toArray())
            if (!other(v.toObject(), ListObjectKind::Bitmap, def))
                return false;
        // The test is a case-insensitive substring search for ':' followed by the argument's name.
        for (const ListArgument &a : def.arguments)
            if (!def.select.contains(QLatin1Char(':') + a.name, Qt::CaseInsensitive))
                return fail(QStringLiteral("argument %1 is not in the SELECT").arg(a.name));
        // Also fails on a band error that geometry recorded without stopping the read.
        return error.isEmpty();
    }
};

} // namespace

// Gives an empty string for a band not in the table.
QString band_name(ListBand band)
{
    for (const BandName &b : band_names)
        if (b.band == band)
            return QLatin1String(b.name);
    return {};
}

// Matches without case, and leaves band untouched when nothing matches.
bool band_from_name(const QString &name, ListBand *band)
{
    for (const BandName &b : band_names)
        if (name.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0) {
            *band = b.band;
            return true;
        }
    return false;
}

QString object_kind_name(ListObjectKind kind)
{
    switch (kind) {
    case ListObjectKind::Column: return QStringLiteral("column");
    case ListObjectKind::Compute: return QStringLiteral("compute");
    case ListObjectKind::Text: return QStringLiteral("text");
    case ListObjectKind::Bitmap: return QStringLiteral("bitmap");
    }
    return {};
}

// Writes the names parse_type reads: String with limit 10 gives "char(10)", with limit 0 plain
// "char", and Decimal always shows its scale, as in "decimal(4)".
QString host_type_text(HostType type, int limit, int scale)
{
    switch (type) {
    case HostType::String: return limit > 0 ? QStringLiteral("char(%1)").arg(limit)
                                            : QStringLiteral("char");
    case HostType::Number: return QStringLiteral("number");
    case HostType::Long: return QStringLiteral("long");
    case HostType::Decimal: return QStringLiteral("decimal(%1)").arg(scale);
    case HostType::Date: return QStringLiteral("date");
    case HostType::DateTime: return QStringLiteral("datetime");
    case HostType::Time: return QStringLiteral("time");
    }
    return {};
}

QString ListColumnInfo::coltype_text() const { return host_type_text(type, limit, scale); }

// Reads into a local definition, so out keeps its old contents on any error. A parse error gives
// Qt's message, and valid JSON that is not an object gives "not a JSON object".
bool ListDef::from_json(const QByteArray &json, ListDef *out, QString *error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (!doc.isObject()) {
        if (error)
            *error = pe.error != QJsonParseError::NoError ? pe.errorString()
                                                          : QStringLiteral("not a JSON object");
        return false;
    }
    ListDef def;
    Reader r;
    if (!r.read(doc.object(), def)) {
        if (error)
            *error = def.name + QStringLiteral(": ") + r.error;
        return false;
    }
    *out = def;
    return true;
}

bool ListDef::load_file(const QString &path, ListDef *out, QString *error)
{
    QFile f(path);
    // A file that cannot be opened fails with its path in the message.
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    return from_json(f.readAll(), out, error);
}

bool ListDef::load(const QString &name, ListDef *out, QString *error)
{
    // The name is trimmed and lower-cased, so " Orders " loads ":/dw/orders.json".
    return load_file(QStringLiteral(":/dw/") + name.trimmed().toLower() + QStringLiteral(".json"),
                     out, error);
}

// Counts the leading run of column objects; read appends every column before any other object, so
// this equals the number of columns.
int ListDef::column_count() const
{
    int n = 0;
    while (n < objects.size() && objects[n].kind == ListObjectKind::Column)
        ++n;
    return n;
}

const ListObject *ListDef::column(int number) const
{
    // number is 1-based: 0, a number past the end, or one that lands on an object that is not a
    // column gives nullptr.
    if (number < 1 || number > objects.size() || objects[number - 1].kind != ListObjectKind::Column)
        return nullptr;
    return &objects[number - 1];
}

// The non-const lookups index through the non-const vector, so that a copy of a definition
// is detached before it is written to.
ListObject *ListDef::column(int number)
{
    // Checks through the const overload, then returns the address taken from the non-const vector.
    const ListObject *o = static_cast<const ListDef *>(this)->column(number);
    return o ? &objects[number - 1] : nullptr;
}

// Gives the 1-based number of the column with that name, compared without case, or 0 when none;
// only columns are searched.
int ListDef::column_number(const QString &name) const
{
    const int n = column_count();
    for (int i = 0; i < n; ++i)
        if (objects[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

const ListObject *ListDef::object(const QString &name) const
{
    // The first object of any kind with that name, compared without case; nullptr when none.
    for (const ListObject &o : objects)
        if (o.name.compare(name, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

ListObject *ListDef::object(const QString &name)
{
    for (ListObject &o : objects)
        if (o.name.compare(name, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

QVector<const ListObject *> ListDef::computes() const
{
    // Pointers into objects, in definition order; they stay valid only while objects is not
    // resized or detached.
    QVector<const ListObject *> out;
    for (const ListObject &o : objects)
        if (o.kind == ListObjectKind::Compute)
            out.append(&o);
    return out;
}
