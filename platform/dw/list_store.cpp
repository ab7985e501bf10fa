#include "list_store.h"

#include "expression.h"

struct ListData {};

class ListStore::Private {
public:
    ListDef def;
};

namespace {
class NoColumns : public ExprColumns {
public:
    int column_index(const QString &) const override { return -1; }
    int row_count() const override { return 0; }
    QVariant value(int, int) const override { return {}; }
};
}

ListStore::ListStore(QObject *parent) : QObject(parent), d(new Private) {}
ListStore::~ListStore() = default;
int ListStore::set_dataobject(const QString &) { return -1; }
void ListStore::set_definition(const ListDef &def) { d->def = def; }
QString ListStore::dataobject() const { return d->def.name; }
const ListDef &ListStore::definition() const { return d->def; }
void ListStore::set_trans_object(Transaction *) {}
Transaction *ListStore::trans_object() const { return nullptr; }
int ListStore::retrieve(const QVariantList &) { return -1; }
QVariantList ListStore::last_arguments() const { return {}; }
int ListStore::insert_row(int) { return -1; }
int ListStore::delete_row(int) { return -1; }
int ListStore::reset() { return 1; }
int ListStore::row_count() const { return 0; }
int ListStore::modified_count() const { return 0; }
int ListStore::deleted_count() const { return 0; }
int ListStore::filtered_count() const { return 0; }
int ListStore::rows_copy(int, int, ListBuffer, ListStore *, int, ListBuffer) { return -1; }
int ListStore::rows_move(int, int, ListBuffer, ListStore *, int, ListBuffer) { return -1; }
int ListStore::rows_discard(int, int, ListBuffer) { return -1; }
int ListStore::get_row() const { return 0; }
int ListStore::set_row(int) { return -1; }
int ListStore::select_row(int, bool) { return -1; }
bool ListStore::is_selected(int) const { return false; }
int ListStore::get_selected_row(int) const { return 0; }
QVariant ListStore::get_item(int, int, ListBuffer, bool, bool *ok) const { if (ok) *ok = false; return {}; }
QVariant ListStore::get_item(int, const QString &, ListBuffer, bool, bool *ok) const { if (ok) *ok = false; return {}; }
QString ListStore::get_item_string(int, const QString &, ListBuffer, bool) const { return {}; }
QString ListStore::get_item_string(int, int, ListBuffer, bool) const { return {}; }
double ListStore::get_item_number(int, const QString &, ListBuffer, bool) const { return 0; }
double ListStore::get_item_number(int, int, ListBuffer, bool) const { return 0; }
QDate ListStore::get_item_date(int, const QString &, ListBuffer, bool) const { return {}; }
QDateTime ListStore::get_item_datetime(int, const QString &, ListBuffer, bool) const { return {}; }
QTime ListStore::get_item_time(int, const QString &, ListBuffer, bool) const { return {}; }
bool ListStore::is_null(int, const QString &, ListBuffer) const { return true; }
int ListStore::set_item(int, int, const QVariant &, ListBuffer) { return -1; }
int ListStore::set_item(int, const QString &, const QVariant &, ListBuffer) { return -1; }
QString ListStore::display_text(int, int) const { return {}; }
QString ListStore::display_text(int, const QString &) const { return {}; }
ItemStatus ListStore::get_item_status(int, int, ListBuffer) const { return ItemStatus::NotModified; }
int ListStore::set_item_status(int, int, ListBuffer, ItemStatus) { return -1; }
int ListStore::set_filter(const QString &) { return -1; }
QString ListStore::filter_text() const { return {}; }
int ListStore::filter() { return -1; }
int ListStore::set_sort(const QString &) { return -1; }
QString ListStore::sort_text() const { return {}; }
int ListStore::sort() { return -1; }
int ListStore::find(const QString &, int, int) const { return 0; }
int ListStore::share_data(ListStore *) { return -1; }
int ListStore::share_data_off() { return 1; }
bool ListStore::is_sharing() const { return false; }
ListStore *ListStore::get_child(const QString &) { return nullptr; }
int ListStore::update(bool, bool) { return -1; }
int ListStore::reset_update() { return 1; }
QString ListStore::get_sqlselect() const { return d->def.select; }
int ListStore::set_sqlselect(const QString &) { return -1; }
QString ListStore::describe(const QString &) const { return QStringLiteral("!"); }
QString ListStore::modify(const QString &) { return QStringLiteral("not yet"); }
int ListStore::save_as(const QString &, bool) { return -1; }
const ExprColumns &ListStore::expr_columns() const { static NoColumns none; return none; }
