#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every message box and file dialog of the program goes through here, so that
// tests can answer them headless.
enum class MsgIcon { None, Information, StopSign, Exclamation, Question };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

struct MessageBoxCall {
    QString title;
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    int default_button = 1;
};

struct SaveFileCall {
    QString title;
    QString initial_name;
    QString extension;   // suffix without the dot
    QString filter;      // Qt filter text, e.g. "Excel文件 (*.xlsx)"
};

// A typed value as a message quotes it: its first 20 characters, followed by "…" where it
// goes on, so that a long paste makes no box wider than the screen.
QString quoted_value(const QString &typed);

// Shows a message box; returns the 1-based number of the button pressed. The text is shown
// as it stands, never read as markup.
int message_box(const QString &title, const QString &text, MsgIcon icon = MsgIcon::None,
                MsgButtons buttons = MsgButtons::OK, int default_button = 1);

// The save-file dialog; returns 1 with the chosen path, 0 when cancelled.
int get_file_save_name(const SaveFileCall &call, QString &path);

// Opens a file with the desktop's program for its type; false when none could be started.
bool open_document(const QString &path);

// Replaces the real dialogs (tests). A null function restores them.
using MessageBoxResponder = std::function<int(const MessageBoxCall &)>;
using SaveFileResponder = std::function<int(const SaveFileCall &, QString &path)>;
void set_message_box_responder(MessageBoxResponder responder);
void set_save_file_responder(SaveFileResponder responder);
// Takes the requests to open a file in place of the desktop (tests), returning whether a
// program "opened" it.
using OpenDocumentResponder = std::function<bool(const QString &path)>;
void set_open_document_responder(OpenDocumentResponder responder);
