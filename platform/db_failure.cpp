/*
 * Turns a database error text into a failure kind and a Chinese sentence for the user.
 * db_failure_kind matches fixed SQLite phrases case-insensitively, and the first match wins. For
 * an I/O error it checks the free space on the file's disk, through a probe that can be replaced.
 * explain_db_error may use the folder's writability instead of the kind's sentence, then joins the
 * sentence with the original text.
 */
#include "db_failure.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace {

// Below this a disk cannot take a page, its journal and the shared memory file.
constexpr qint64 full_below = 1024 * 1024;

// A function-local static, empty until set; while it is empty the real disk is asked.
FreeSpaceProbe &probe()
{
    static FreeSpaceProbe p;
    return p;
}

qint64 free_space(const QString &folder)
{
    if (probe())
        return probe()(folder);
    const QStorageInfo info(folder);
    // -1 when the folder cannot be queried, which disk_has_no_room treats as having room.
    return info.isValid() ? info.bytesAvailable() : -1;
}

bool disk_has_no_room(const QString &db_file)
{
    if (db_file.isEmpty())
        return false;
    const qint64 bytes = free_space(QFileInfo(db_file).absolutePath());
    // Exactly 1 MiB free counts as room, while 1048575 bytes counts as full.
    return bytes >= 0 && bytes < full_below;
}

// True when the file itself may be written but its folder not: SQLite makes its log files
// beside the file, so the folder is what keeps it from being written, or from being opened
// at all where a log lies there without its index.
bool folder_read_only(const QString &db_file)
{
    if (db_file.isEmpty())
        return false;
    // canonicalFilePath is empty for a missing file, so a missing file gives false.
    const QFileInfo real(QFileInfo(db_file).canonicalFilePath());
    return real.isFile() && real.isWritable() && !QFileInfo(real.absolutePath()).isWritable();
}

} // namespace

void set_free_space_probe(FreeSpaceProbe p) { probe() = std::move(p); }

QString row_changed_elsewhere_text() { return QStringLiteral("该行已被其他操作更改或删除"); }

// Order decides: a text holding both "database is locked" and "read-only" is InUse.
DbFailure db_failure_kind(const QString &text, const QString &db_file)
{
    const QString t = text.trimmed();
    auto has = [&t](const char *words) { return t.contains(QLatin1String(words), Qt::CaseInsensitive); };
    if (t.isEmpty())
        return DbFailure::Other;
    // An exact match against the list engine's own text, tested before any SQLite phrase.
    if (t == row_changed_elsewhere_text())
        return DbFailure::RowChangedElsewhere;
    if (has("database is locked") || has("database table is locked")
        || t == QLatin1String("数据库正忙"))
        return DbFailure::InUse;
    if (has("database or disk is full"))
        return DbFailure::DiskFull;
    // An I/O error counts as a full disk only when db_file is given and its disk has under 1 MiB
    // free.
    if (has("disk I/O error"))
        return disk_has_no_room(db_file) ? DbFailure::DiskFull : DbFailure::DiskError;
    if (has("readonly database") || has("read-only"))
        return DbFailure::ReadOnly;
    if (has("no such table") || has("no such column") || has("has no column named"))
        return DbFailure::MissingTable;
    if (has("file is not a database") || has("disk image is malformed"))
        return DbFailure::NotADatabase;
    if (has("unable to open database file"))
        return DbFailure::CannotOpen;
    return DbFailure::Other;
}

QString db_failure_sentence(DbFailure kind)
{
    switch (kind) {
    case DbFailure::Other: return {};
    case DbFailure::InUse: return QStringLiteral("数据库文件正被其他程序使用（已锁定），请稍后重试。");
    case DbFailure::DiskFull:
        return QStringLiteral("磁盘已满：数据库文件所在的磁盘没有剩余空间，请清理磁盘后重试。");
    case DbFailure::DiskError: return QStringLiteral("读写数据库文件时发生磁盘错误。");
    case DbFailure::ReadOnly: return QStringLiteral("数据库文件是只读的，不能写入。");
    case DbFailure::RowChangedElsewhere:
        return QStringLiteral("该行已被其他用户或另一个程序更改或删除，请刷新后重新修改。");
    case DbFailure::MissingTable:
        return QStringLiteral("数据库文件缺少本程序需要的表或字段（可能由旧版本建立）。");
    case DbFailure::NotADatabase: return QStringLiteral("文件不是本系统的数据库文件，或已损坏。");
    case DbFailure::CannotOpen: return QStringLiteral("无法打开数据库文件。");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QString explain_db_error(const QString &text, const QString &db_file)
{
    const DbFailure kind = db_failure_kind(text, db_file);
    // A read-only or cannot-open failure on a writable file in a folder that cannot be written
    // gets the folder sentence instead.
    const QString sentence = (kind == DbFailure::ReadOnly || kind == DbFailure::CannotOpen) && folder_read_only(db_file)
                                 ? QStringLiteral("数据库文件所在的文件夹是只读的，不能写入。")
                                 : db_failure_sentence(kind);
    // Other: the trimmed text alone.
    if (sentence.isEmpty())
        return text.trimmed();
    if (kind == DbFailure::RowChangedElsewhere)
        return sentence;
    return sentence + QLatin1Char('\n') + text.trimmed();
}
