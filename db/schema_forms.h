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

// Statements earlier builds made an index of the present schema with, where the present
// definition differs; empty for an index that always stood as it stands now.
QStringList older_index_forms(const QString &index_name);

// The name a CREATE INDEX statement gives its index.
QString index_name_of(const QString &sql);

// The same statement whatever its blanks and letter case.
QString comparable_sql(const QString &sql);
