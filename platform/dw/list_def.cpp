#include "list_def.h"

QString band_name(ListBand) { return {}; }
bool band_from_name(const QString &, ListBand *) { return false; }
QString object_kind_name(ListObjectKind) { return {}; }
QString ListColumnInfo::coltype_text() const { return {}; }
bool ListDef::load(const QString &, ListDef *, QString *) { return false; }
bool ListDef::load_file(const QString &, ListDef *, QString *) { return false; }
bool ListDef::from_json(const QByteArray &, ListDef *, QString *) { return false; }
int ListDef::column_count() const { return 0; }
const ListObject *ListDef::column(int) const { return nullptr; }
ListObject *ListDef::column(int) { return nullptr; }
int ListDef::column_number(const QString &) const { return 0; }
const ListObject *ListDef::object(const QString &) const { return nullptr; }
ListObject *ListDef::object(const QString &) { return nullptr; }
QVector<const ListObject *> ListDef::computes() const { return {}; }
