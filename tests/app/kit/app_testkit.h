#pragma once

#include "dialog_service.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QMainWindow;

// What tests need to stand where a user stands: a database file in a working directory,
// the connection, answered message boxes and a log-in through the real window.
namespace testkit {

// Makes `workdir`/db/tuvo.db with every table; returns the file's path (empty on failure).
QString make_database(const QString &workdir);

// The statement that adds the built-in account's row, for a file that holds it before a start
// (the log-in window then writes nothing).
QString built_in_account_row();

// Statements that turn a new file into one an earlier build made: no personal print settings
// yet, project numbers not unique, and no application id or schema version in the header.
QStringList older_build_statements();

// Starts a session the way the program does: globals back to their start values, the
// windows of every folder registered, `sqlca` connected to `file`. False when the connection failed.
bool start_session(const QString &file);
// Closes every window and the connection.
void end_session();

// Runs what is queued: posted clicks and events, and windows deleted after closing.
void settle();

// Logs in through the log-in window (opened when it is not); returns the frame, or
// null when the log-in failed.
QMainWindow *log_in(const QString &zybh, const QString &pass);

// A row read through a connection of its own (what another program would see).
QVariantList read_row(const QString &file, const QString &sql, const QVariantList &binds = {});
// Runs `statements` in order on `file` through a connection of its own; false at the first
// the database refuses.
bool exec_on(const QString &file, const QStringList &statements);

// Every cell of a workbook's first sheet, row by row, as the test machine's spreadsheet
// library (openpyxl) reads it: numbers as the numbers stored, days as yyyy-mm-dd. With
// `formats`, each cell is [value, number format] instead.
QJsonArray read_workbook(const QString &path, bool formats = false);

// A number with every digit it holds: QCOMPARE of doubles forgives the last ones.
inline QString exact(double v) { return QString::number(v, 'g', 17); }

// Records each message box and answers it with the next of `answers` (1 when none is
// left), and each request to open a file with the desktop's program (nothing is opened).
// Installed while it exists.
class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;

    QList<MessageBoxCall> calls;
    QList<int> answers;
    QStringList opened;
    bool can_open = true;   // false: as if no program could open the file
};

} // namespace testkit
