/*
 * Shows message boxes, asks for a file name to save to, and opens documents. Each of these first
 * goes to a responder function when one is set, so tests can answer without a window. message_box
 * turns a button set into labelled push buttons and returns the 1-based position of the one
 * clicked. get_file_save_name returns 1 with the path, or 0 when cancelled; open_document refuses
 * a file type the desktop has no program for.
 */
#include "dialog_service.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace {
// Each responder is empty until set, and setting an empty function brings back the real dialog.
MessageBoxResponder &box_responder()
{
    static MessageBoxResponder r;
    return r;
}
SaveFileResponder &file_responder()
{
    static SaveFileResponder r;
    return r;
}
OpenDocumentResponder &open_responder()
{
    static OpenDocumentResponder r;
    return r;
}

// List order is the order of return values: YesNoCancel gives 1 for yes, 2 for no and 3 for
// cancel.
QList<QPair<QString, QMessageBox::ButtonRole>> button_texts(MsgButtons b)
{
    switch (b) {
    case MsgButtons::OK: return {{QStringLiteral("确定"), QMessageBox::AcceptRole}};
    case MsgButtons::OKCancel:
        return {{QStringLiteral("确定"), QMessageBox::AcceptRole},
                {QStringLiteral("取消"), QMessageBox::RejectRole}};
    case MsgButtons::YesNo:
        return {{QStringLiteral("是(&Y)"), QMessageBox::YesRole},
                {QStringLiteral("否(&N)"), QMessageBox::NoRole}};
    case MsgButtons::YesNoCancel:
        return {{QStringLiteral("是(&Y)"), QMessageBox::YesRole},
                {QStringLiteral("否(&N)"), QMessageBox::NoRole},
                {QStringLiteral("取消"), QMessageBox::RejectRole}};
    case MsgButtons::RetryCancel:
        return {{QStringLiteral("重试(&R)"), QMessageBox::AcceptRole},
                {QStringLiteral("取消"), QMessageBox::RejectRole}};
    case MsgButtons::AbortRetryIgnore:
        return {{QStringLiteral("中止(&A)"), QMessageBox::RejectRole},
                {QStringLiteral("重试(&R)"), QMessageBox::AcceptRole},
                {QStringLiteral("忽略(&I)"), QMessageBox::AcceptRole}};
    }
    return {};
}
}

void set_message_box_responder(MessageBoxResponder responder) { box_responder() = std::move(responder); }
void set_save_file_responder(SaveFileResponder responder) { file_responder() = std::move(responder); }
void set_open_document_responder(OpenDocumentResponder responder) { open_responder() = std::move(responder); }

QString quoted_value(const QString &typed)
{
    // Text up to 20 UTF-16 units comes back whole; longer text keeps 20 units, or 19 when the 20th
    // is the first half of a pair, and gets an ellipsis.
    constexpr int head = 20;
    if (typed.size() <= head)
        return typed;
    // Never half of a character that takes two UTF-16 units.
    const int cut = typed.at(head - 1).isHighSurrogate() ? head - 1 : head;
    return typed.left(cut) + QStringLiteral("…");
}

int message_box(const QString &title, const QString &text, MsgIcon icon, MsgButtons buttons,
                int default_button)
{
    const MessageBoxCall call{title, text, icon, buttons, default_button};
    if (box_responder())
        return box_responder()(call);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    // Plain text, so a quoted value with markup in it is shown as typed.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::StopSign: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    const auto texts = button_texts(buttons);
    QList<QPushButton *> pushed;
    for (const auto &t : texts)
        pushed << box.addButton(t.first, t.second);
    // default_button is 1-based; a value out of range leaves Qt's default.
    if (default_button >= 1 && default_button <= pushed.size())
        box.setDefaultButton(pushed.at(default_button - 1));
    // The close box answers like the last button (cancel or the only OK).
    box.setEscapeButton(pushed.last());
    box.exec();
    const int idx = int(pushed.indexOf(static_cast<QPushButton *>(box.clickedButton())));
    // A close that matches no pushed button counts as the last one: 3 for YesNoCancel.
    return idx < 0 ? int(pushed.size()) : idx + 1;
}

int get_file_save_name(const SaveFileCall &call, QString &path)
{
    if (file_responder())
        return file_responder()(call, path);
    QString chosen = QFileDialog::getSaveFileName(QApplication::activeWindow(), call.title,
                                                  call.initial_name, call.filter);
    if (chosen.isEmpty())
        return 0;
    // A suffix is added only when the chosen name has none: "report" with extension xlsx becomes
    // report.xlsx, while report.txt stays as it is.
    if (!call.extension.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1Char('.') + call.extension;
    path = chosen;
    return 1;
}

namespace {
// xdg-open starts whether or not the desktop has a program for the type, and then fails
// where nobody sees it: the desktop's table of defaults is asked first where it can be.
bool desktop_has_no_program_for(const QString &path)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString xdg_mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Without xdg-mime nothing can be asked, so opening is attempted.
    if (xdg_mime.isEmpty())
        return false;
    QProcess query;
    query.start(xdg_mime, {QStringLiteral("query"), QStringLiteral("default"),
                           QMimeDatabase().mimeTypeForFile(path).name()});
    // After 5 s the query is killed and reaped, and the type counts as having a program.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    // Only a successful query with empty output means no default program.
    return query.exitCode() == 0 && query.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(path);
    return false;
#endif
}
} // namespace

bool open_document(const QString &path)
{
    if (open_responder())
        return open_responder()(path);
    // False without trying when no program is registered; otherwise the result is that of openUrl.
    if (desktop_has_no_program_for(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
