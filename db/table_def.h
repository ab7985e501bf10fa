#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One table of the database: its name and the parts of its CREATE TABLE statement.
struct TableDef {
    QString name;
    QStringList columns;       // column definitions, in the table's order
    QStringList constraints;   // table constraints (keys), after the columns
    QStringList indexes;       // CREATE INDEX statements run after the table

    QString create_sql() const;
};

// Column builders. A text column of the data model's char(n)/varchar(n) holds at most n
// characters: the database refuses a longer text instead of cutting it.
QString text_col(const QString &name, int max_chars, const QString &extra = {});
QString col(const QString &name, const QString &type, const QString &extra = {});
// A counter: INTEGER PRIMARY KEY AUTOINCREMENT.
QString counter_col(const QString &name);
