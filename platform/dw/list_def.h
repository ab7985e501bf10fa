#pragma once

#include "host_format.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

// The definition of a list object (`d_xmxx`, `dw_output` …): its SELECT and retrieval
// arguments, its columns with types, keys and edit styles, its presentation objects (header
// texts, computed fields, bitmaps) and bands, the default sort and filter, the update rules and
// the print attributes.
//
// Definitions are small JSON files kept beside the subsystem that owns them and compiled in
// as Qt resources under the prefix /dw, so `ListDef::load("d_xmxx")` reads ":/dw/d_xmxx.json".
// The JSON format is described in docs/architecture.md ("List engine").
//
// A ListDef is a plain value: every store holds its own copy, which Modify changes, so two
// stores sharing their rows still keep their own presentation.

enum class ListBand { Header, Detail, Summary, Footer, Foreground, Background };
QString band_name(ListBand band);                       // "header", "detail" …
bool band_from_name(const QString &name, ListBand *band);

// The type as a definition and Describe write it: "char(10)", "long", "decimal(2)", "date" …
QString host_type_text(HostType type, int limit = 0, int scale = 0);

enum class ListObjectKind { Column, Compute, Text, Bitmap };
QString object_kind_name(ListObjectKind kind);          // "column", "compute", "text", "bitmap"

enum class EditStyle {
    Edit,          // plain edit, optional `limit`
    DropDownList,  // a list of display/data values (the code table)
    DropDownChild, // a drop-down child list: another list object
    CheckBox,      // `on` / `off` data values
    EditMask,      // `mask`, such as "yyyy-mm-dd" or "####"
};

// One entry of a code table: what the list shows and what it stores.
struct CodeValue {
    QString display;
    QString data;
};

// The column part of a layout object.
struct ListColumnInfo {
    QString dbname;               // "xmxx.xmbh"; empty for an external list
    HostType type = HostType::String;
    int limit = 0;                // characters of a string column; 0 = no limit
    int scale = 0;                // decimal places of a decimal column
    bool key = false;
    bool updatable = false;
    bool identity = false;        // the database assigns it (a counter); read back after INSERT
    QString initial;              // initial value of a new row: a literal, "today" or "now"
    int tab_order = 0;            // 0 = read-only in the visual list

    EditStyle edit_style = EditStyle::Edit;
    int edit_limit = 0;
    bool edit_password = false;   // Edit, EditMask: the editor hides what is typed
    bool edit_multiline = false;  // Edit of a text: takes several lines, kept as typed
    QVector<CodeValue> values;    // DropDownList (and a code table on other styles)
    QString dddw_name;            // DropDownChild: the child list object's name
    QString dddw_display_column;
    QString dddw_data_column;
    int dddw_percent_width = 100;
    bool dddw_allow_edit = false; // DropDownChild: a typed value the child list lacks is taken
    QString checkbox_on = QStringLiteral("1");
    QString checkbox_off = QStringLiteral("0");
    QString mask;                 // EditMask

    // The type as Describe answers it: "char(10)", "long", "decimal(2)", "date" …
    QString coltype_text() const;
};

// One named object of the layout: a column, a computed field, a text or a bitmap.
// Positions and sizes are layout units (platform/units.h).
struct ListObject {
    ListObjectKind kind = ListObjectKind::Text;
    QString name;
    ListBand band = ListBand::Detail;
    int x = 0, y = 0, width = 0, height = 0;
    bool visible = true;
    QString tag;
    int alignment = 0;            // 0 left, 1 right, 2 centre
    QString text;                 // Text: its caption
    QString format;               // Column/Compute: display format ("###,###,##0.00", "yyyy-mm-dd")
    QString expression;           // Compute: the expression text
    HostType compute_type = HostType::String; // Compute: the type its value is read as
    QString filename;             // Bitmap
    int border = 0;               // 0 none
    QString font_face;            // empty: the list's font
    int font_height = 0;          // points, 0: the list's size
    int font_weight = 0;          // 400 normal, 700 bold, 0: the list's weight
    ListColumnInfo column;        // Column only

    bool is_column() const { return kind == ListObjectKind::Column; }
};

struct ListArgument {
    QString name;                 // as written after ':' in the SELECT, without the colon
    HostType type = HostType::String;
};

// How UPDATE and DELETE find their row.
enum class WhereRule {
    Key,                // the key columns only
    KeyAndUpdatable,    // key plus the original values of every updatable column
    KeyAndModified,     // key plus the original values of the columns changed in the row
};

// A list that names no print margins keeps this much paper free on each side, about 0.75 cm
// (173 units per cm across, 151 down), as printers cannot print to the paper's edge.
constexpr int default_margin_across = 130;
constexpr int default_margin_down = 113;

struct ListPrint {
    // Layout units from the paper's edge.
    int margin_top = default_margin_down, margin_left = default_margin_across;
    int margin_bottom = default_margin_down, margin_right = default_margin_across;
    int orientation = 0;          // 0 the printer's default, 1 landscape, 2 portrait
    int paper_size = 0;           // paper code, 0 the printer's default
    QString page_range;           // "" all pages, else "1-3,5"
    int copies = 0;               // 0 the printer's default
    int zoom = 100;               // DataWindow.Zoom, percent
    bool preview = false;
    int preview_zoom = 100;
    bool preview_rulers = false;
};

class ListDef {
public:
    enum class Layout { Grid, Tabular, FreeForm };

    QString name;                 // the list object's name, "d_xmxx"
    QString select;               // SELECT with ":name" retrieval arguments; empty: external list
    QVector<ListArgument> arguments;
    // Every layout object in layout order. Columns come first, in the order of the SELECT's
    // result columns (their column number is their 1-based place among the columns).
    QVector<ListObject> objects;
    Layout layout = Layout::Grid;
    int header_height = 0, detail_height = 0, summary_height = 0, footer_height = 0;
    QString sort;                 // default sort: "xmbh A, rq D"
    QString filter;               // default filter expression
    QString update_table;         // empty: the list updates nothing
    WhereRule where_rule = WhereRule::Key;
    bool read_only = false;       // DataWindow.ReadOnly
    bool enter_as_tab = false;
    bool ruled = false;           // drawn as a ruled table, on the screen and on paper
    ListPrint print;
    QString font_face;            // the list's font; empty: the program's
    int font_height = 9;          // points

    // Loads ":/dw/<name>.json". On failure returns false and sets `error`.
    static bool load(const QString &name, ListDef *out, QString *error = nullptr);
    static bool load_file(const QString &path, ListDef *out, QString *error = nullptr);
    static bool from_json(const QByteArray &json, ListDef *out, QString *error = nullptr);

    bool is_external() const { return select.trimmed().isEmpty(); }

    int column_count() const;
    // Column by 1-based number; null when out of range.
    const ListObject *column(int number) const;
    ListObject *column(int number);
    // 1-based column number by name, case-insensitive; 0 when none.
    int column_number(const QString &name) const;
    // Any object by name, case-insensitive; null when none.
    const ListObject *object(const QString &name) const;
    ListObject *object(const QString &name);
    // Computed fields in layout order.
    QVector<const ListObject *> computes() const;
};
