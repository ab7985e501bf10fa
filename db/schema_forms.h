#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// What marks a database file as this program's, and the forms earlier builds gave it.

// The program's mark in the file's header (PRAGMA application_id): "Tuvo" in ASCII.
constexpr int tuvo_application_id = 0x5475766F;
// The schema version the program makes and knows (PRAGMA user_version). Files of the builds
// before the version was written carry 0 and no application id.
constexpr int tuvo_schema_version = 1;

// The tables the builds made, in the steps in which they came: an earlier build's file holds
// the tables of the first n steps, for some n, and nothing else.
const QVector<QStringList> &table_steps();

// True when `sql` is a statement an earlier build made the index `index_name` of the present
// schema with, where the present definition differs.
bool is_older_index_form(const QString &index_name, const QString &sql);

// One index as a table definition asks for it: "CREATE [UNIQUE] INDEX name ON table (columns)".
struct IndexDef {
    QString sql;
    QString name;
    QString table;
    QString columns;
    bool unique = false;
};
IndexDef parse_index(const QString &sql);

// The same statement whatever its blanks and letter case.
QString comparable_sql(const QString &sql);
