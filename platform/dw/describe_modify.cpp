// Describe and Modify: the list's attributes read and changed by name, as text.
//
// Describe answers "!" for an unknown object or attribute and "?" for an attribute that has
// no value. Modify applies every clause to a copy of the definition and keeps the copy only
// when all of them succeed.

#include "list_data.h"

#include "transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Describe's answer for an unknown object or attribute and for a malformed evaluate request.
// Answers are joined one per line, so a request of three paths whose second is unknown gives
// "x\n!\ny".
const QString bang = QStringLiteral("!");
// Describe's answer for an attribute that exists but holds nothing, such as an empty tag, initial
// value, SELECT, sort or filter. It is also the answer for dddw, checkbox and editmask attributes
// when the column has another edit style.
const QString unset = QStringLiteral("?");

// Form of every key, update, identity, readonly and preview answer, which parse_bool accepts
// again, so a Describe answer can be fed back through Modify.
QString yes_no(bool v) { return v ? QStringLiteral("yes") : QStringLiteral("no"); }

// Accepts yes, 1 and true, or no, 0 and false, in any case and with surrounding blanks. For
// example " TRUE " reads as true and "y" is refused. On refusal *out is left as it was and the
// caller turns the false into its bad-value message.
bool parse_bool(const QString &v, bool *out)
{
    const QString s = v.trimmed().toLower();
    if (s == QLatin1String("yes") || s == QLatin1String("1") || s == QLatin1String("true")) {
        *out = true;
        return true;
    }
    if (s == QLatin1String("no") || s == QLatin1String("0") || s == QLatin1String("false")) {
        *out = false;
        return true;
    }
    return false;
}

// Trims, then uses QString::toInt, so "12.5", "" and numbers beyond int range fail and leave *out
// unchanged. Setters pass the target field itself, which therefore keeps its old value on failure.
bool parse_int(const QString &v, int *out)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    if (ok)
        *out = n;
    return ok;
}

// Writes each code value as display, tab, data, slash. For example {("Male","M"),("Female","F")}
// gives "Male\tM/Female\tF/", whose trailing slash values_from skips.
QString values_text(const QVector<CodeValue> &values)
{
    QString out;
    for (const CodeValue &v : values)
        out += v.display + QLatin1Char('\t') + v.data + QLatin1Char('/');
    return out;
}

// Inverse of values_text. It splits at slashes, dropping empty pieces, then at the first tab of
// each piece. A piece with no tab serves as both display and data, so "A/B\t2" gives ("A","A") and
// ("B","2"). A slash cannot appear inside either text.
QVector<CodeValue> values_from(const QString &text)
{
    QVector<CodeValue> out;
    for (const QString &entry : text.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const int tab = entry.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            out.append({entry, entry});
        else
            out.append({entry.left(tab), entry.mid(tab + 1)});
    }
    return out;
}

// Text Describe gives for edit.style; an EditStyle value with no case here answers an empty
// string.
QString edit_style_name(EditStyle s)
{
    switch (s) {
    case EditStyle::Edit: return QStringLiteral("edit");
    case EditStyle::DropDownList: return QStringLiteral("ddlb");
    case EditStyle::DropDownChild: return QStringLiteral("dddw");
    case EditStyle::CheckBox: return QStringLiteral("checkbox");
    case EditStyle::EditMask: return QStringLiteral("editmask");
    }
    return {};
}

// Reads text between quotes starting at s[*i] (the quote), with the tilde escapes of the
// Modify syntax: ~' ~" ~~ ~t ~r ~n. Leaves *i after the closing quote.
bool read_quoted(const QString &s, int *i, QString *out)
{
    // The opening character, single or double quote, is also the only one that closes. The other
    // kind of quote inside is kept as text, so 'say "hi"' reads as say "hi".
    const QChar q = s.at(*i);
    out->clear();
    for (int j = *i + 1; j < s.size(); ++j) {
        const QChar ch = s.at(j);
        // A tilde that is the last character is no escape: the condition fails and the tilde is
        // kept as an ordinary character.
        if (ch == QLatin1Char('~') && j + 1 < s.size()) {
            const QChar n = s.at(++j);
            switch (n.unicode()) {
            case 't': *out += QLatin1Char('\t'); break;
            case 'r': *out += QLatin1Char('\r'); break;
            case 'n': *out += QLatin1Char('\n'); break;
            // Any other escaped character, whether a quote, a tilde or a letter, is kept as itself
            // without the tilde, so ~' gives ' and ~x gives x.
            default: *out += n; break;
            }
            continue;
        }
        if (ch == q) {
            *i = j + 1;
            return true;
        }
        *out += ch;
    }
    // No closing quote was found: *i stays at the opening quote and *out holds the text read so
    // far.
    return false;
}

bool is_quote(QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); }

void skip_blanks(const QString &s, int *i)
{
    while (*i < s.size() && s.at(*i).isSpace())
        ++*i;
}

// A value after '=': quoted text, or everything up to the next blank.
bool read_value(const QString &s, int *i, QString *out)
{
    skip_blanks(s, i);
    if (*i < s.size() && is_quote(s.at(*i)))
        return read_quoted(s, i, out);
    // An unquoted value ends at the next blank, so it cannot hold spaces. It is empty when the
    // text ends right after '='. This path always succeeds; only an unclosed quote makes
    // read_value fail.
    const int from = *i;
    while (*i < s.size() && !s.at(*i).isSpace())
        ++*i;
    *out = s.mid(from, *i - from);
    return true;
}

// Splits a Describe request at the blanks outside quotes and parentheses.
QStringList split_paths(const QString &text)
{
    QStringList out;
    QString cur;
    int depth = 0;
    QChar quote;
    // Quotes and tilde escapes are copied into the piece unchanged for later parsing. The escaped
    // character is copied with its tilde, so ~' does not end the quoted text.
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (!quote.isNull()) {
            cur += ch;
            if (ch == QLatin1Char('~') && i + 1 < text.size())
                cur += text.at(++i);
            else if (ch == quote)
                quote = QChar();
            continue;
        }
        if (is_quote(ch))
            quote = ch;
        else if (ch == QLatin1Char('('))
            ++depth;
        else if (ch == QLatin1Char(')'))
            --depth;
        // Only a blank at depth 0 and outside quotes ends a piece. For example "a.x evaluate('x
        // y', 1)" gives "a.x" and "evaluate('x y', 1)". Runs of blanks produce no empty pieces.
        if (ch.isSpace() && depth == 0) {
            if (!cur.isEmpty())
                out << cur;
            cur.clear();
            continue;
        }
        cur += ch;
    }
    if (!cur.isEmpty())
        out << cur;
    return out;
}

// What split_object found: the object, and the attribute path after the object's name, lower-cased
// for comparison with the literals in describe_object and set_object.
struct Attr {
    const ListObject *obj = nullptr;
    QString name;   // lower case, after the object's name
};

// "DataWindow.Print.Margin.Top" → "print.margin.top"; empty when not a DataWindow path.
QString dw_path(const QString &path)
{
    // The whole path is lower-cased, so both prefix and answer ignore case:
    // "DATAWINDOW.Print.Zoom" gives "print.zoom".
    static const QString prefix = QStringLiteral("datawindow.");
    const QString p = path.trimmed().toLower();
    return p.startsWith(prefix) ? p.mid(prefix.size()) : QString();
}

// Object and attribute of "name.attr" or "#n.attr".
bool split_object(const ListDef &def, const QString &path, Attr *out)
{
    // Splits at the first dot only, so "t1.font.face" gives object "t1" and attribute "font.face".
    // A path with no dot, or one that starts with a dot, fails.
    const int dot = path.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QString name = path.left(dot).trimmed();
    out->name = path.mid(dot + 1).trimmed().toLower();
    // "#n" picks a column by number through def.column. If the text after '#' is no number,
    // whatever that lookup returned is dropped and the path fails.
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        out->obj = def.column(name.mid(1).toInt(&ok));
        if (!ok)
            out->obj = nullptr;
    } else {
        out->obj = def.object(name);
    }
    return out->obj != nullptr;
}

// Attributes every object has are checked first, then those tied to text, bitmap or compute. After
// the compute cases any object that is not a column answers "!". Only columns therefore reach the
// column attributes below.
QString describe_object(const ListDef &def, const ListObject &o, const QString &a)
{
    const bool col = o.kind == ListObjectKind::Column;
    const bool comp = o.kind == ListObjectKind::Compute;
    const ListColumnInfo &c = o.column;
    if (a == QLatin1String("name"))
        return o.name;
    if (a == QLatin1String("type"))
        return object_kind_name(o.kind);
    if (a == QLatin1String("band"))
        return band_name(o.band);
    if (a == QLatin1String("x"))
        return QString::number(o.x);
    if (a == QLatin1String("y"))
        return QString::number(o.y);
    if (a == QLatin1String("width"))
        return QString::number(o.width);
    if (a == QLatin1String("height"))
        return QString::number(o.height);
    if (a == QLatin1String("visible"))
        return o.visible ? QStringLiteral("1") : QStringLiteral("0");
    if (a == QLatin1String("tag"))
        return o.tag.isEmpty() ? unset : o.tag;
    if (a == QLatin1String("alignment"))
        return QString::number(o.alignment);
    if (a == QLatin1String("border"))
        return QString::number(o.border);
    // An empty face falls back to the definition's face; a zero height falls back to the
    // definition's height, and a zero weight answers 400.
    if (a == QLatin1String("font.face"))
        return o.font_face.isEmpty() ? def.font_face : o.font_face;
    // The height is answered negated: a stored 12 answers "-12". set_object stores the absolute
    // value, so writing back either "-12" or "12" gives 12.
    if (a == QLatin1String("font.height"))
        return QString::number(-(o.font_height ? o.font_height : def.font_height));
    if (a == QLatin1String("font.weight"))
        return QString::number(o.font_weight ? o.font_weight : 400);
    if (a == QLatin1String("text") && o.kind == ListObjectKind::Text)
        return o.text;
    if (a == QLatin1String("filename") && o.kind == ListObjectKind::Bitmap)
        return o.filename;
    if (a == QLatin1String("format") && (col || comp))
        return o.format.isEmpty() ? QStringLiteral("[general]") : o.format;
    if (a == QLatin1String("expression") && comp)
        return o.expression;
    // A compute's coltype comes from its result type; a column's comes from its column info
    // further down.
    if (a == QLatin1String("coltype") && comp)
        return host_type_text(o.compute_type, 0, 2);
    if (!col)
        return bang;
    if (a == QLatin1String("coltype"))
        return c.coltype_text();
    // An empty dbname answers the object's own name.
    if (a == QLatin1String("dbname"))
        return c.dbname.isEmpty() ? o.name : c.dbname;
    if (a == QLatin1String("id"))
        return QString::number(def.column_number(o.name));
    if (a == QLatin1String("key"))
        return yes_no(c.key);
    if (a == QLatin1String("update"))
        return yes_no(c.updatable);
    if (a == QLatin1String("identity"))
        return yes_no(c.identity);
    if (a == QLatin1String("initial"))
        return c.initial.isEmpty() ? unset : c.initial;
    if (a == QLatin1String("taborder"))
        return QString::number(c.tab_order);
    if (a == QLatin1String("edit.style"))
        return edit_style_name(c.edit_style);
    // A zero edit limit answers the column's limit instead.
    if (a == QLatin1String("edit.limit"))
        return QString::number(c.edit_limit ? c.edit_limit : c.limit);
    if (a == QLatin1String("edit.password"))
        return c.edit_password ? QStringLiteral("yes") : QStringLiteral("no");
    if (a == QLatin1String("edit.multiline"))
        return c.edit_multiline ? QStringLiteral("yes") : QStringLiteral("no");
    if (a == QLatin1String("values"))
        return values_text(c.values);
    // With another edit style every dddw.* path answers "?", even one that is no known dddw
    // attribute; with the dddw style an unknown one answers "!".
    if (a.startsWith(QLatin1String("dddw."))) {
        if (c.edit_style != EditStyle::DropDownChild)
            return unset;
        if (a == QLatin1String("dddw.name"))
            return c.dddw_name;
        if (a == QLatin1String("dddw.datacolumn"))
            return c.dddw_data_column;
        if (a == QLatin1String("dddw.displaycolumn"))
            return c.dddw_display_column;
        if (a == QLatin1String("dddw.percentwidth"))
            return QString::number(c.dddw_percent_width);
        if (a == QLatin1String("dddw.allowedit"))
            return c.dddw_allow_edit ? QStringLiteral("yes") : QStringLiteral("no");
        return bang;
    }
    if (a == QLatin1String("checkbox.on"))
        return c.edit_style == EditStyle::CheckBox ? c.checkbox_on : unset;
    if (a == QLatin1String("checkbox.off"))
        return c.edit_style == EditStyle::CheckBox ? c.checkbox_off : unset;
    if (a == QLatin1String("editmask.mask"))
        return c.edit_style == EditStyle::EditMask ? c.mask : unset;
    return bang;
}

// `a` arrives lower-case from dw_path. Sort and filter are read from the store's current state,
// while the other answers come from the definition.
QString describe_dw(const ListStore &store, const ListDef &def, const QString &a)
{
    const ListPrint &p = def.print;
    if (a == QLatin1String("table.select"))
        return def.select.isEmpty() ? unset : def.select;
    if (a == QLatin1String("table.updatetable"))
        return def.update_table.isEmpty() ? unset : def.update_table;
    if (a == QLatin1String("table.sort"))
        return store.sort_text().isEmpty() ? unset : store.sort_text();
    if (a == QLatin1String("table.filter"))
        return store.filter_text().isEmpty() ? unset : store.filter_text();
    if (a == QLatin1String("column.count"))
        return QString::number(def.column_count());
    // Every object's name, columns included, in definition order and separated by tabs.
    if (a == QLatin1String("objects")) {
        QStringList names;
        for (const ListObject &o : def.objects)
            names << o.name;
        return names.join(QLatin1Char('\t'));
    }
    if (a == QLatin1String("name"))
        return def.name;
    if (a == QLatin1String("readonly"))
        return yes_no(def.read_only);
    if (a == QLatin1String("header.height"))
        return QString::number(def.header_height);
    if (a == QLatin1String("detail.height"))
        return QString::number(def.detail_height);
    if (a == QLatin1String("summary.height"))
        return QString::number(def.summary_height);
    if (a == QLatin1String("footer.height"))
        return QString::number(def.footer_height);
    if (a == QLatin1String("print.margin.top"))
        return QString::number(p.margin_top);
    if (a == QLatin1String("print.margin.left"))
        return QString::number(p.margin_left);
    if (a == QLatin1String("print.margin.bottom"))
        return QString::number(p.margin_bottom);
    if (a == QLatin1String("print.margin.right"))
        return QString::number(p.margin_right);
    if (a == QLatin1String("print.orientation"))
        return QString::number(p.orientation);
    if (a == QLatin1String("print.paper.size"))
        return QString::number(p.paper_size);
    if (a == QLatin1String("print.page.range"))
        return p.page_range;
    if (a == QLatin1String("print.copies"))
        return QString::number(p.copies);
    if (a == QLatin1String("zoom"))
        return QString::number(p.zoom);
    if (a == QLatin1String("print.preview"))
        return yes_no(p.preview);
    if (a == QLatin1String("print.preview.zoom"))
        return QString::number(p.preview_zoom);
    if (a == QLatin1String("print.preview.rulers"))
        return yes_no(p.preview_rulers);
    return bang;
}

} // namespace

// Each path gives one answer line, in the request's order. An evaluate path is evaluated against
// the primary view, a DataWindow path goes to describe_dw, and any other path names an object
// attribute.
QString ListStore::describe(const QString &attributes) const
{
    QStringList answers;
    const ListDef &def = d->def;
    for (const QString &path : split_paths(attributes)) {
        if (path.startsWith(QLatin1String("evaluate("), Qt::CaseInsensitive)) {
            // Evaluate('expression', row)
            int i = 9;
            QString expr;
            skip_blanks(path, &i);
            // The expression must be quoted and followed by a comma. The row is the text between
            // that comma and the last ')' of the path.
            bool ok = i < path.size() && is_quote(path.at(i)) && read_quoted(path, &i, &expr);
            skip_blanks(path, &i);
            ok = ok && i < path.size() && path.at(i) == QLatin1Char(',');
            const int close = path.lastIndexOf(QLatin1Char(')'));
            int row = 0;
            // The row must lie in 0..row_count(). With 5 rows, "evaluate('a', 6)" answers "!", and
            // so do a non-number row and a missing parenthesis.
            ok = ok && close > i && parse_int(path.mid(i + 1, close - i - 1), &row)
                 && row >= 0 && row <= row_count();
            // The expression is parsed and bound afresh for each request; a parse or bind failure
            // answers "!".
            std::shared_ptr<Expression> e = ok ? Expression::parse(expr) : nullptr;
            if (!e || !e->bind(*d->primary_view)) {
                answers << bang;
                continue;
            }
            bool good = true;
            const QVariant v = e->evaluate(*d->primary_view, row, &good);
            // A failed evaluation answers "!"; otherwise the value is converted to text with
            // host_string.
            answers << (good ? host_string(v) : bang);
            continue;
        }
        const QString dw = dw_path(path);
        if (!dw.isEmpty()) {
            answers << describe_dw(*this, def, dw);
            continue;
        }
        Attr a;
        answers << (split_object(def, path, &a) ? describe_object(def, *a.obj, a.name) : bang);
    }
    // An empty request gives an empty string.
    return answers.join(QLatin1Char('\n'));
}

namespace {

// Sets one attribute of an object; an error text, or "" when done.
QString set_object(ListObject &o, const QString &a, const QString &v)
{
    // There are three kinds of result. An empty string means the change was made. The bad-value
    // message means the attribute is known but its value did not parse. The cannot-modify message
    // means the attribute is unknown or cannot be changed. create_object tells the last two apart
    // by their prefix.
    const bool col = o.kind == ListObjectKind::Column;
    const bool comp = o.kind == ListObjectKind::Compute;
    const QString bad = QStringLiteral("属性值不正确: %1.%2=%3").arg(o.name, a, v);
    int n = 0;
    bool b = false;
    if (a == QLatin1String("x"))
        return parse_int(v, &o.x) ? QString() : bad;
    if (a == QLatin1String("y"))
        return parse_int(v, &o.y) ? QString() : bad;
    if (a == QLatin1String("width"))
        return parse_int(v, &o.width) ? QString() : bad;
    if (a == QLatin1String("height"))
        return parse_int(v, &o.height) ? QString() : bad;
    if (a == QLatin1String("border"))
        return parse_int(v, &o.border) ? QString() : bad;
    if (a == QLatin1String("alignment"))
        return parse_int(v, &o.alignment) ? QString() : bad;
    if (a == QLatin1String("visible")) {
        if (!parse_bool(v, &b))
            return bad;
        o.visible = b;
        return {};
    }
    if (a == QLatin1String("tag")) {
        o.tag = v;
        return {};
    }
    if (a == QLatin1String("band")) {
        ListBand band;
        // The band must be a name band_from_name accepts; otherwise the band is kept.
        if (!band_from_name(v, &band))
            return bad;
        o.band = band;
        return {};
    }
    if (a == QLatin1String("font.face")) {
        o.font_face = v;
        return {};
    }
    if (a == QLatin1String("font.height")) {
        if (!parse_int(v, &n))
            return bad;
        // The absolute value is stored, so the negative height Describe answers can be written
        // back as it stands.
        o.font_height = qAbs(n);
        return {};
    }
    if (a == QLatin1String("font.weight"))
        return parse_int(v, &o.font_weight) ? QString() : bad;
    if (a == QLatin1String("text") && o.kind == ListObjectKind::Text) {
        o.text = v;
        return {};
    }
    if (a == QLatin1String("filename") && o.kind == ListObjectKind::Bitmap) {
        o.filename = v;
        return {};
    }
    if (a == QLatin1String("format") && (col || comp)) {
        o.format = v;
        return {};
    }
    if (a == QLatin1String("expression") && comp) {
        // The expression is only checked to parse; the parsed result is discarded and just the
        // text is stored.
        if (!Expression::parse(v))
            return bad;
        o.expression = v;
        return {};
    }
    // Only taborder, values, edit.limit and initial can be set on a column. Others such as key,
    // update, dbname or edit.style fall through to the cannot-modify message.
    if (col && a == QLatin1String("taborder"))
        return parse_int(v, &o.column.tab_order) ? QString() : bad;
    if (col && a == QLatin1String("values")) {
        // values_from never fails, so any text is accepted; an empty text leaves the column with
        // no values.
        o.column.values = values_from(v);
        return {};
    }
    if (col && a == QLatin1String("edit.limit"))
        return parse_int(v, &o.column.edit_limit) ? QString() : bad;
    if (col && a == QLatin1String("initial")) {
        o.column.initial = v;
        return {};
    }
    return QStringLiteral("不能修改的属性: %1.%2").arg(o.name, a);
}

QString set_dw(ListDef &def, const QString &a, const QString &v, bool *select_changed)
{
    ListPrint &p = def.print;
    const QString bad = QStringLiteral("属性值不正确: DataWindow.%1=%2").arg(a, v);
    bool b = false;
    if (a == QLatin1String("table.select")) {
        // A SELECT is refused for an external definition or when blank. An accepted one is only
        // recorded here; modify checks it against the database after every clause has run.
        if (def.is_external() || v.trimmed().isEmpty())
            return bad;
        def.select = v;
        *select_changed = true;
        return {};
    }
    if (a == QLatin1String("readonly")) {
        if (!parse_bool(v, &b))
            return bad;
        def.read_only = b;
        return {};
    }
    // Integer attributes and the fields they write, in the definition or in its print settings.
    // The pointers refer to the copy being modified.
    struct IntAttr { const char *name; int *field; };
    const IntAttr ints[] = {
        {"header.height", &def.header_height},   {"detail.height", &def.detail_height},
        {"summary.height", &def.summary_height}, {"footer.height", &def.footer_height},
        {"print.margin.top", &p.margin_top},     {"print.margin.left", &p.margin_left},
        {"print.margin.bottom", &p.margin_bottom}, {"print.margin.right", &p.margin_right},
        {"print.orientation", &p.orientation},   {"print.paper.size", &p.paper_size},
        {"print.copies", &p.copies},             {"zoom", &p.zoom},
        {"print.preview.zoom", &p.preview_zoom},
    };
    for (const IntAttr &i : ints)
        if (a == QLatin1String(i.name))
            return parse_int(v, i.field) ? QString() : bad;
    if (a == QLatin1String("print.page.range")) {
        p.page_range = v;
        return {};
    }
    // Both boolean print attributes share one parse; the conditional picks which field receives
    // the value.
    if (a == QLatin1String("print.preview") || a == QLatin1String("print.preview.rulers")) {
        if (!parse_bool(v, &b))
            return bad;
        (a == QLatin1String("print.preview") ? p.preview : p.preview_rulers) = b;
        return {};
    }
    // Attributes Describe answers but Modify cannot set, such as table.sort, table.filter,
    // column.count, objects and name, end here.
    return QStringLiteral("不能修改的属性: DataWindow.%1").arg(a);
}

// create kind(attr=value …): a new text, bitmap or computed field.
QString create_object(ListDef &def, const QString &kind, const QString &body)
{
    // A new object starts from ListObject's defaults. Bitmaps are placed in the foreground band;
    // text and compute keep the default band unless the body sets band=.
    ListObject o;
    const QString k = kind.toLower();
    if (k == QLatin1String("bitmap")) {
        o.kind = ListObjectKind::Bitmap;
        o.band = ListBand::Foreground;
    } else if (k == QLatin1String("text")) {
        o.kind = ListObjectKind::Text;
    } else if (k == QLatin1String("compute")) {
        o.kind = ListObjectKind::Compute;
    } else {
        return QStringLiteral("不能创建的对象类型: %1").arg(kind);
    }
    // Reads attr=value pairs separated by blanks. The name ends at '=' or a blank, and the value
    // is quoted or runs to the next blank. For example the body "name=t1 text='Total' x=10" sets
    // three attributes.
    int i = 0;
    while (true) {
        skip_blanks(body, &i);
        if (i >= body.size())
            break;
        const int from = i;
        while (i < body.size() && body.at(i) != QLatin1Char('=') && !body.at(i).isSpace())
            ++i;
        const QString attr = body.mid(from, i - from).toLower();
        skip_blanks(body, &i);
        if (i >= body.size() || body.at(i) != QLatin1Char('='))
            return QStringLiteral("create 语法错误: %1").arg(body);
        ++i;
        QString value;
        if (!read_value(body, &i, &value))
            return QStringLiteral("create 语法错误: 引号不成对");
        // The name is set directly because set_object has no case for it.
        if (attr == QLatin1String("name")) {
            o.name = value;
            continue;
        }
        // type is read for computes only. For a text or bitmap it reaches set_object, whose
        // cannot-modify answer is ignored.
        if (attr == QLatin1String("type") && k == QLatin1String("compute")) {
            o.compute_type = host_type_from_name(value);
            continue;
        }
        const QString err = set_object(o, attr, value);
        // Attributes this engine does not draw (colours, pointers …) are accepted and ignored.
        if (!err.isEmpty() && err.startsWith(QStringLiteral("属性值不正确")))
            return err;
    }
    // These checks run after all pairs: a name is required and must not be taken by another
    // object, and a compute needs an expression.
    if (o.name.isEmpty())
        return QStringLiteral("create: 缺少 name");
    if (def.object(o.name))
        return QStringLiteral("对象已存在: %1").arg(o.name);
    if (o.kind == ListObjectKind::Compute && o.expression.isEmpty())
        return QStringLiteral("create compute: 缺少 expression");
    // The object is appended after all existing objects, in the copy only.
    def.objects.append(o);
    return {};
}

} // namespace

QString ListStore::modify(const QString &clauses)
{
    // Clauses are applied in order to this copy. Any error returns at once with d->def untouched,
    // so earlier clauses that succeeded are dropped too. For example "t1.x=10 t2.y=abc" changes
    // nothing.
    ListDef def = d->def;
    bool select_changed = false;
    const QString &s = clauses;
    int i = 0;
    while (true) {
        skip_blanks(s, &i);
        if (i >= s.size())
            break;
        const int from = i;
        // A word ends at a blank, '=' or '(', so both "create text(" and "t1.x=5" split correctly.
        while (i < s.size() && !s.at(i).isSpace() && s.at(i) != QLatin1Char('=')
               && s.at(i) != QLatin1Char('('))
            ++i;
        const QString word = s.mid(from, i - from);
        if (word.compare(QLatin1String("destroy"), Qt::CaseInsensitive) == 0) {
            QString name;
            // destroy takes one name. A column cannot be removed, whether by the word "column" or
            // by its own name.
            read_value(s, &i, &name);
            if (name.compare(QLatin1String("column"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("不能删除列");
            ListObject *o = def.object(name);
            if (!o)
                return QStringLiteral("对象不存在: %1").arg(name);
            if (o->kind == ListObjectKind::Column)
                return QStringLiteral("不能删除列: %1").arg(name);
            // The pointer's distance from the start of the vector is the object's index. Later
            // objects move down one place, and later clauses see the shortened list.
            def.objects.erase(def.objects.begin() + (o - def.objects.data()));
            continue;
        }
        if (word.compare(QLatin1String("create"), Qt::CaseInsensitive) == 0) {
            skip_blanks(s, &i);
            const int kfrom = i;
            while (i < s.size() && s.at(i) != QLatin1Char('(') && !s.at(i).isSpace())
                ++i;
            const QString kind = s.mid(kfrom, i - kfrom);
            skip_blanks(s, &i);
            if (i >= s.size() || s.at(i) != QLatin1Char('('))
                return QStringLiteral("create 语法错误");
            // The body ends at the closing parenthesis outside quotes.
            int j = i + 1;
            QChar quote;
            int depth = 1;
            for (; j < s.size(); ++j) {
                const QChar ch = s.at(j);
                if (!quote.isNull()) {
                    if (ch == QLatin1Char('~'))
                        ++j;
                    else if (ch == quote)
                        quote = QChar();
                } else if (is_quote(ch)) {
                    quote = ch;
                } else if (ch == QLatin1Char('(')) {
                    ++depth;
                } else if (ch == QLatin1Char(')') && --depth == 0) {
                    break;
                }
            }
            if (j >= s.size())
                return QStringLiteral("create 语法错误: 缺少 )");
            const QString err = create_object(def, kind, s.mid(i + 1, j - i - 1));
            if (!err.isEmpty())
                return err;
            // Parsing continues just after the closing parenthesis.
            i = j + 1;
            continue;
        }
        // Any other word must be followed by '=' and a value. The word is either a DataWindow path
        // or an object path such as t1.x or #2.taborder.
        skip_blanks(s, &i);
        if (i >= s.size() || s.at(i) != QLatin1Char('='))
            return QStringLiteral("语法错误: %1").arg(word);
        ++i;
        QString value;
        if (!read_value(s, &i, &value))
            return QStringLiteral("语法错误: 引号不成对");
        QString err;
        const QString dw = dw_path(word);
        if (!dw.isEmpty()) {
            err = set_dw(def, dw, value, &select_changed);
        } else {
            Attr a;
            if (!split_object(def, word, &a))
                return QStringLiteral("对象不存在: %1").arg(word);
            // Through the non-const vector: the copy detaches before it is written.
            err = set_object(def.objects[int(a.obj - def.objects.constData())], a.name, value);
        }
        if (!err.isEmpty())
            return err;
    }
    // A new SELECT is checked against the database now, so that a wrong one is refused
    // here and the list keeps its old one.
    if (select_changed && d->trans && d->trans->connected()) {
        QVariantList binds;
        // The SELECT is bound with the definition's arguments and the last retrieve's values, then
        // only prepared, never run. If the database text is empty the error answers Qt's own text.
        // With no connected transaction a new SELECT is taken unchecked.
        const QString sql = bind_select(def.select, def.arguments, d->last_args, &binds);
        QSqlQuery q(d->trans->db());
        if (!q.prepare(sql)) {
            const QSqlError e = q.lastError();
            return e.databaseText().isEmpty() ? e.text() : e.databaseText();
        }
    }
    // Every clause succeeded: the copy replaces the definition in one step.
    d->def = def;
    // The computed fields point into the definition just replaced.
    d->computes_ready = false;
    // Emitted after the replacement, so listeners read the new definition.
    emit definition_changed();
    return {};
}
