// SaveAs: the rows of a list as tab-separated text.

#include "list_data.h"

#include "dialog_service.h"

#include <QSaveFile>

namespace {

// A tab or line break inside a value would shift the columns of the text file.
QString cell_text(const QVariant &v)
{
    QString s = host_string(v);
    for (QChar &ch : s)
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    return s;
}

} // namespace

bool choose_text_file(QString &path)
{
    if (!path.trimmed().isEmpty())
        return true;
    SaveFileCall call;
    call.title = QStringLiteral("另存为");
    call.extension = QStringLiteral("txt");
    call.filter = QStringLiteral("文本文件 (*.txt)");
    return get_file_save_name(call, path) == 1 && !path.trimmed().isEmpty();
}

int ListStore::save_as(const QString &path, bool headings)
{
    QString file = path;
    if (!choose_text_file(file))
        return -1;
    const ListData &rd = d->rows();
    const int ncols = rd.column_count();
    QString text;
    if (headings) {
        QStringList names;
        for (int c = 1; c <= ncols; ++c)
            names << d->def.column(c)->name;
        text += names.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    for (int s : rd.primary) {
        for (int c = 0; c < ncols; ++c) {
            if (c)
                text += QLatin1Char('\t');
            text += cell_text(rd.value(s, c));
        }
        text += QStringLiteral("\r\n");
    }
    // Written whole or not at all; the byte-order mark lets spreadsheet programs read the
    // Chinese text as UTF-8.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    f.write("\xEF\xBB\xBF");
    f.write(text.toUtf8());
    return f.commit() ? 1 : -1;
}
