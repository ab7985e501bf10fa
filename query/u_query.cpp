/*
 * The condition builder behind the general query: it copies the target list's columns into a
 * hidden field list, lets the user fill condition rows, and turns those rows into a WHERE part.
 * init() must run first. It fills dw_fildlist from the target's described columns and shares that
 * data with the drop-down of the condition list's fildname column, so choosing a field picks from
 * those rows. Choosing a field (itemchanged) or moving to a row (rowfocuschanged) calls
 * fill_values, which refills the value drop-down from the target column's own drop-down list or
 * code table. setwhere() runs conditions(), splices the result into the base SELECT and hands it
 * to the target with modify.
 */
#include "u_query.h"

#include "dialog_service.h"
#include "dw/list_header.h"
#include "query_splice.h"
#include "units.h"
#include "window_util.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QMetaObject>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// A value of a drop-down list as the condition writes it: dates as yyyy-mm-dd, numbers
// without a display format.
QString value_text(const QVariant &v)
{
    // A null value gives an empty string, not a zero or a default date text.
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // Seconds are kept, and a space separates the date from the time.
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::Double:
        // Up to 15 significant digits with no trailing zeros or grouping: 12.50 becomes "12.5".
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

// True for an answer that is blank after trimming, or that is only "?" or "!". init uses it to
// fall back from the tag to the header text to the database name, and fill_values uses it to skip
// a missing display column.
bool missing(const QString &answer)
{
    const QString t = answer.trimmed();
    return t.isEmpty() || t == QLatin1String("?") || t == QLatin1String("!");
}

// The field drop-down laid out as its list object dw_fildlist_pop: the database name at its x,
// then the label at its own. The box keeps showing and giving back what it did (the label,
// with the database name as its data) from its first column; a second column holds the
// database name and is shown first.
void show_fields_in_two_columns(QComboBox *box, const ListStore *fields)
{
    // The second column can only be added to a QStandardItemModel; with another model, or with no
    // field list, the box keeps its plain one-column look.
    auto *model = qobject_cast<QStandardItemModel *>(box->model());
    if (!model || !fields)
        return;
    model->setColumnCount(2);
    // Column 1 copies each item's UserRole data, the database name, so it can be drawn beside the
    // label that column 0 keeps.
    for (int r = 0; r < model->rowCount(); ++r)
        if (const QStandardItem *item = model->item(r, 0))
            model->setItem(r, 1, new QStandardItem(item->data(Qt::UserRole).toString()));
    auto *view = new QTableView;
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setView(view);
    // This swaps only the visual order: the database name is drawn first, while the box still
    // reads and returns column 0.
    view->horizontalHeader()->moveSection(1, 0);
    // The line under the pointer or the keys is highlighted whole, as one entry.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                     [view](const QModelIndex &current) {
                         view->selectionModel()->select(
                             current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                     });
    // Layout values of the fildname drop-down list, read as integers in layout units; an attribute
    // that gives no number becomes 0.
    const auto at = [fields](const char *what) { return fields->describe(QLatin1String(what)).toInt(); };
    const int name_x = at("name.x"), name_width = at("name.width");
    // The database-name column spans from fildname.x to name.x, so the label starts where the
    // layout puts it: fildname.x 9 and name.x 400 give 391 units.
    view->setColumnWidth(1, units::x_to_px(name_x - at("fildname.x")));
    view->setColumnWidth(0, units::x_to_px(name_width));
    // Rows are at least the font height plus 4 pixels, even when the detail band is lower.
    view->verticalHeader()->setDefaultSectionSize(qMax(view->fontMetrics().height() + 4,
                                                       units::y_to_px(at("DataWindow.Detail.Height"))));
    const int frame = 2 * view->frameWidth();
    // The popup is at least twice the box's width, and wide enough to reach the end of the label
    // plus the frame and a vertical scroll bar.
    view->setMinimumWidth(qMax(box->width() * 2, units::x_to_px(name_x + name_width) + frame
                                                     + view->verticalScrollBar()->sizeHint().width()));
}

} // namespace

// --- the condition list ----------------------------------------------------------------------

u_query_term::u_query_term(u_query *owner) : ListControl(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("dw_term"));
    set_dataobject(QStringLiteral("dw_term"));
}

int u_query_term::enter()
{
    // The typed text goes into the row first, so a value being edited is kept before a row is
    // added or focus moves.
    accept_text();
    if (get_column() == 3 && get_row() == row_count()) {
        insert_row(0);
        set_column(1);
        // The current row was the last one, so one below it is the row just appended.
        scroll_to_row(get_row() + 1);
        return 1;
    }
    send_tab();
    return 1;
}

int u_query_term::itemchanged(int row, const QString &column, const QString &data)
{
    // The base handler runs first. Only a change of fildname on a real row, 1 or more, does more,
    // and returning 0 keeps the new value.
    ListControl::itemchanged(row, column, data);
    if (row < 1 || column.compare(QLatin1String("fildname"), Qt::CaseInsensitive) != 0)
        return 0;
    // field_row gives 0 for a name no field has; the type is then left as it was and the values
    // are not refilled.
    if (const int f = m_owner->field_row(data)) {
        // The row's hidden type column takes the field's coltype from the field list.
        set_item(row, QStringLiteral("type"), m_owner->dw_fildlist->get_item_string(f, QStringLiteral("type")));
        // The field is in the row only once this event has returned.
        QMetaObject::invokeMethod(
            this, [this, row] { m_owner->fill_values(row); }, Qt::QueuedConnection);
    }
    return 0;
}

int u_query_term::rowfocuschanged(int currentrow)
{
    ListControl::rowfocuschanged(currentrow);
    // Moving to another condition shows the values of that row's field; fill_values ignores rows
    // out of range, such as 0.
    m_owner->fill_values(currentrow);
    return 0;
}

void u_query_term::editor_opened(QWidget *editor, int row, const QString &column)
{
    ListControl::editor_opened(editor, row, column);
    // Only the fildname editor gets the two-column popup; every other editor keeps the base
    // layout.
    if (column.compare(QLatin1String("fildname"), Qt::CaseInsensitive) == 0)
        if (auto *box = qobject_cast<QComboBox *>(editor))
            show_fields_in_two_columns(box, get_child(QStringLiteral("fildname")));
}

// --- the builder -------------------------------------------------------------------------------

u_query::u_query(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("uo_1"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(212, 208, 200));
    setPalette(pal);
    // The builder has a fixed size of design_width by design_height layout units, which the dialog
    // relies on when placing it.
    set_fixed_size_units(this, design_width, design_height);
    dw_fildlist = new ListControl(this);
    dw_fildlist->setObjectName(QStringLiteral("dw_fildlist"));
    dw_fildlist->set_dataobject(QStringLiteral("dw_fildlist"));
    // The field list only holds data; it stays hidden behind the condition list.
    place_units(dw_fildlist, 0, 0, 1477, 416);
    dw_fildlist->hide();
    dw_term = new u_query_term(this);
    place_units(dw_term, 0, 0, 1477, 416);
    // The condition list's header stands on silver.
    if (auto *header = dw_term->findChild<ListHeader *>()) {
        QPalette silver = header->palette();
        silver.setColor(QPalette::Button, QColor(192, 192, 192));
        header->setPalette(silver);
    }
}

int u_query::init(ListControl *dawin)
{
    // A wait cursor is shown while the columns are read, and it is restored on both return paths.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dwdest = dawin;
    // The condition list fills the builder, less 2 units on every side.
    place_units(dw_term, 2, 2, design_width - 4, design_height - 4);
    dw_fildlist->reset();
    // With no target, the column count is 0 and the field list stays empty, but a condition row is
    // still added below.
    const int count = dawin ? dawin->describe(QStringLiteral("DataWindow.Column.Count")).toInt() : 0;
    for (int n = 1; n <= count; ++n) {
        // Columns are addressed by number as "#1", "#2" and so on; the loop stops at the first
        // column whose dbname is empty or "!".
        const QString no = QLatin1Char('#') + QString::number(n);
        const QString dbname = dawin->describe(no + QStringLiteral(".dbname"));
        if (dbname == QLatin1String("!") || dbname.isEmpty())
            break;
        const QString type = dawin->describe(no + QStringLiteral(".coltype"));
        const QString name = dawin->describe(no + QStringLiteral(".Name"));
        QString label = dawin->describe(name + QStringLiteral(".Tag"));
        if (missing(label))
            label = dawin->describe(name + QStringLiteral("_t.Text"));
        if (missing(label))
            label = dbname;
        // The returned row number is used for every set_item, so the field rows follow the column
        // order up to the first stop.
        const int row = dw_fildlist->insert_row(0);
        dw_fildlist->set_item(row, QStringLiteral("colnum"), n);
        dw_fildlist->set_item(row, QStringLiteral("code"), name);
        dw_fildlist->set_item(row, QStringLiteral("name"), label);
        dw_fildlist->set_item(row, QStringLiteral("type"), type);
        dw_fildlist->set_item(row, QStringLiteral("fildname"), dbname);
    }
    if (dawin)
        dawin->set_column(1);
    ListStore *fields = dw_term->get_child(QStringLiteral("fildname"));
    // Without a drop-down on fildname, init returns -1 before sharing any data or adding a row.
    if (!fields) {
        QApplication::restoreOverrideCursor();
        return -1;
    }
    // After sharing, the fildname drop-down offers exactly the rows of dw_fildlist.
    dw_fildlist->store()->share_data(fields);
    // init starts with one empty condition, which is made current.
    dw_term->insert_row(0);
    dw_term->set_row(1);
    QApplication::restoreOverrideCursor();
    return 0;
}

int u_query::addrow()
{
    // Same steps as Enter in the last value. The returned row is whatever is current afterwards.
    dw_term->insert_row(0);
    dw_term->set_column(1);
    dw_term->scroll_to_row(dw_term->get_row() + 1);
    return dw_term->get_row();
}

int u_query::delrow()
{
    // Deletes the current row and returns 0 whatever delete_row does.
    dw_term->delete_row(dw_term->get_row());
    return 0;
}

int u_query::field_row(const QString &fildname) const
{
    // An empty name never matches, so a blank condition has no field.
    if (fildname.isEmpty())
        return 0;
    // A linear scan with an exact, case-sensitive comparison; the first match wins.
    for (int r = 1; r <= dw_fildlist->row_count(); ++r)
        if (dw_fildlist->get_item_string(r, QStringLiteral("fildname")) == fildname)
            return r;
    return 0;
}

void u_query::fill_values(int row)
{
    if (row < 1 || row > dw_term->row_count())
        return;
    ListStore *pick = dw_term->get_child(QStringLiteral("value"));
    if (!pick)
        return;
    // The pick list is emptied before the field is checked, so a row with no known field, or no
    // target, ends with no values.
    pick->reset();
    const int f = field_row(dw_term->get_item_string(row, QStringLiteral("fildname")));
    if (!f || !dwdest)
        return;
    // The field's column name on the target addresses both its drop-down list and its describe
    // attributes.
    const QString code = dw_fildlist->get_item_string(f, QStringLiteral("code"));
    if (ListStore *source = dwdest->get_child(code)) {
        const QString data = dwdest->describe(code + QStringLiteral(".dddw.DataColumn"));
        const QString shown = dwdest->describe(code + QStringLiteral(".dddw.DisplayColumn"));
        // A drop-down list that was never shown has not read its rows yet.
        if (source->row_count() == 0 && !source->definition().is_external()
            && source->definition().arguments.isEmpty() && source->trans_object())
            source->retrieve();
        for (int r = 1; r <= source->row_count(); ++r) {
            const int p = pick->insert_row(0);
            pick->set_item(p, QStringLiteral("bh"), value_text(source->get_item(r, data)));
            // With no usable display column, each entry gets only its data value.
            if (!missing(shown))
                pick->set_item(p, QStringLiteral("name"), value_text(source->get_item(r, shown)));
        }
        return;
    }
    // A code table: display, tab, data, each entry closed by "/".
    QString rest = dwdest->describe(code + QStringLiteral(".values")).trimmed();
    while (!rest.isEmpty()) {
        const int slash = rest.indexOf(QLatin1Char('/'));
        const QString entry = slash < 0 ? rest : rest.left(slash);
        // A trailing "/" leaves an empty rest, which ends the loop.
        rest = slash < 0 ? QString() : rest.mid(slash + 1).trimmed();
        const int tab = entry.indexOf(QLatin1Char('\t'));
        // Parsing stops at the first entry without a tab, and the entries after it are not read.
        if (tab < 0)
            break;
        const int p = pick->insert_row(0);
        pick->set_item(p, QStringLiteral("bh"), entry.mid(tab + 1));
        pick->set_item(p, QStringLiteral("name"), entry.left(tab));
    }
}

bool u_query::conditions(QString *sql, int *bad_row)
{
    QStringList parts;
    for (int r = 1; r <= dw_term->row_count(); ++r) {
        const QVariant field = dw_term->get_item(r, QStringLiteral("fildname"));
        const int f = field.isNull() ? 0 : field_row(field.toString().trimmed());
        // Rows whose field is null, blank or not in the field list are skipped, not reported as
        // bad.
        if (!f)
            continue;   // a field not offered by the list is no field
        const QVariant op = dw_term->get_item(r, QStringLiteral("opretor"));
        const QVariant value = dw_term->get_item(r, QStringLiteral("value"));
        QString one;
        // condition_sql gets the field's database name and type from the field list, not from the
        // row.
        const auto result = query_sql::condition_sql(
            dw_fildlist->get_item_string(f, QStringLiteral("fildname")),
            op.isNull() ? QString() : op.toString(), value.isNull() ? QString() : value.toString(),
            dw_fildlist->get_item_string(f, QStringLiteral("type")), &one);
        // The first bad value stops the scan; rows after it are not checked.
        if (result == query_sql::ConditionResult::BadValue) {
            *bad_row = r;
            return false;
        }
        // Only complete conditions are kept; any other result drops the row silently.
        if (result == query_sql::ConditionResult::Complete)
            parts << one;
    }
    *sql = parts.join(QStringLiteral(" AND "));
    return true;
}

int u_query::setwhere(const QString &sqltext)
{
    // termtext is cleared first, so after any failing call it is empty.
    termtext.clear();
    // The value still being typed is counted.
    dw_term->accept_text();
    QString where;
    int bad = 0;
    if (!conditions(&where, &bad)) {
        message_box(QStringLiteral("错误提示"), QStringLiteral("输入的数值类型不对！"));
        // The bad row is brought into view with its value column current.
        dw_term->scroll_to_row(bad);
        dw_term->set_column(QStringLiteral("value"));
        return -1;
    }
    const QString select = query_sql::splice(sqltext, where);
    QString quoted = select;
    // Tildes are doubled before quotes are escaped, so the new tildes are not doubled again: a =
    // 'x~' becomes a = ~'x~~~'.
    quoted.replace(QLatin1Char('~'), QLatin1String("~~"));
    quoted.replace(QLatin1Char('\''), QLatin1String("~'"));
    // modify gives an empty string on success and error text otherwise. Without a target, a fixed
    // message takes the error's place.
    const QString error = dwdest ? dwdest->modify(QStringLiteral("DataWindow.Table.Select='") + quoted
                                                   + QLatin1Char('\''))
                                 : QStringLiteral("没有要查询的列表");
    if (!error.isEmpty()) {
        message_box(QStringLiteral("错误提示"), QStringLiteral("输入的条件不对！\r\n") + error);
        return -1;
    }
    // termtext is set only after the list has taken the new SELECT.
    termtext = select;
    return 0;
}
