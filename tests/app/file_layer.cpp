/*
 * Wraps SQLite's default VFS. install copies it under a new name, replaces xOpen so each file
 * carries a File header followed by the real file's storage, and registers the copy as the default
 * for connections opened from then on. Every io method forwards to the real file's methods except
 * where the shared state g_full, g_disk and g_hook steer it: writes fail with SQLITE_FULL, shared
 * memory refuses to grow, or a hook runs before database reads. remove clears that state and makes
 * the real VFS the default again.
 */
#include "file_layer.h"

#include <sqlite3.h>

namespace file_layer {
namespace {

// base must stay the first member, because SQLite hands out a pointer to it that is cast back to
// File.
struct File {
    sqlite3_file base;
    sqlite3_file *real;   // SQLite's own file, stored right behind this one
    bool database;        // the database itself, not its log or journal
};

// Set only once. After the wrapper is registered as default, sqlite3_vfs_find(nullptr) would
// return the wrapper itself, so a later install would otherwise wrap the wrapper.
sqlite3_vfs *g_real = nullptr;
sqlite3_vfs g_vfs;
// One table is shared by all open files; each open overwrites iVersion with the real file's
// version.
sqlite3_io_methods g_methods;
// What the layer does: a full disk of one kind, or reads that run the hook first.
bool g_full = false;
FullDisk g_disk = FullDisk::NoRoomToGrow;
std::function<bool(long long)> g_hook;

sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }
const sqlite3_io_methods &m(sqlite3_file *f) { return *real(f)->pMethods; }

int x_close(sqlite3_file *f) { return m(f).xClose(real(f)); }
int x_read(sqlite3_file *f, void *buf, int amount, sqlite3_int64 offset)
{
    // The hook sees only main database files, and runs before the read so the read sees its
    // changes. Once it returns true it is dropped, and later reads pass straight through.
    if (g_hook && reinterpret_cast<File *>(f)->database && g_hook(offset))
        g_hook = nullptr;
    return m(f).xRead(real(f), buf, amount, offset);
}
int x_write(sqlite3_file *f, const void *buf, int amount, sqlite3_int64 offset)
{
    // g_full is true for both FullDisk modes, so writes fail in either; g_disk only changes
    // shared-memory mapping.
    return g_full ? SQLITE_FULL : m(f).xWrite(real(f), buf, amount, offset);
}
int x_truncate(sqlite3_file *f, sqlite3_int64 size) { return m(f).xTruncate(real(f), size); }
int x_sync(sqlite3_file *f, int flags) { return m(f).xSync(real(f), flags); }
int x_file_size(sqlite3_file *f, sqlite3_int64 *size) { return m(f).xFileSize(real(f), size); }
int x_lock(sqlite3_file *f, int level) { return m(f).xLock(real(f), level); }
int x_unlock(sqlite3_file *f, int level) { return m(f).xUnlock(real(f), level); }
int x_check_reserved(sqlite3_file *f, int *out) { return m(f).xCheckReservedLock(real(f), out); }
int x_file_control(sqlite3_file *f, int op, void *arg) { return m(f).xFileControl(real(f), op, arg); }
int x_sector_size(sqlite3_file *f) { return m(f).xSectorSize(real(f)); }
int x_device(sqlite3_file *f) { return m(f).xDeviceCharacteristics(real(f)); }
int x_shm_map(sqlite3_file *f, int page, int size, int extend, void volatile **out)
{
    // Only a request to extend is refused, so regions that are already mapped can still be
    // reached.
    if (g_full && g_disk == FullDisk::NoRoomToGrow && extend) {
        *out = nullptr;
        return SQLITE_IOERR_SHMSIZE;   // what the shared-memory file's growth gives on ENOSPC
    }
    return m(f).xShmMap(real(f), page, size, extend, out);
}
int x_shm_lock(sqlite3_file *f, int offset, int n, int flags) { return m(f).xShmLock(real(f), offset, n, flags); }
void x_shm_barrier(sqlite3_file *f) { m(f).xShmBarrier(real(f)); }
int x_shm_unmap(sqlite3_file *f, int remove) { return m(f).xShmUnmap(real(f), remove); }
int x_fetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **out)
{
    return m(f).xFetch(real(f), offset, amount, out);
}
int x_unfetch(sqlite3_file *f, sqlite3_int64 offset, void *p) { return m(f).xUnfetch(real(f), offset, p); }

int x_open(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *out_flags)
{
    auto *file = reinterpret_cast<File *>(f);
    // file + 1 is the first byte after the header, inside the szOsFile bytes reserved in
    // install_layer.
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    file->database = flags & SQLITE_OPEN_MAIN_DB;
    const int rc = g_real->xOpen(g_real, name, file->real, flags, out_flags);
    // If the real open left no methods, the wrapper reports none either, so SQLite does not call
    // x_close on a file that never opened.
    if (!file->real->pMethods) {
        file->base.pMethods = nullptr;
        return rc;
    }
    // Copying the real version keeps SQLite from calling shared-memory or fetch methods that the
    // real file lacks.
    g_methods.iVersion = file->real->pMethods->iVersion;
    file->base.pMethods = &g_methods;
    return rc;
}

void install_layer()
{
    if (!g_real)
        g_real = sqlite3_vfs_find(nullptr);
    // Version 3, with the functions in the struct's field order; a misplaced entry would be called
    // for the wrong operation.
    g_methods = sqlite3_io_methods{3,          x_close,         x_read,           x_write,
                                   x_truncate, x_sync,          x_file_size,      x_lock,
                                   x_unlock,   x_check_reserved, x_file_control,  x_sector_size,
                                   x_device,   x_shm_map,       x_shm_lock,       x_shm_barrier,
                                   x_shm_unmap, x_fetch,        x_unfetch};
    // The copy keeps the real VFS's other functions, such as delete and access, and only opening
    // is intercepted.
    g_vfs = *g_real;
    g_vfs.zName = "tuvo-test-layer";
    g_vfs.pNext = nullptr;
    // Room for the header plus the real file's own structure, which x_open places right behind it.
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.xOpen = x_open;
    // The 1 makes it the default, so only connections opened afterwards go through the wrapper.
    sqlite3_vfs_register(&g_vfs, 1);
}

} // namespace

void install(FullDisk mode)
{
    // Each install resets the other mode's state, so a leftover hook does not run under a full
    // disk.
    g_full = true;
    g_disk = mode;
    g_hook = nullptr;
    install_layer();
}

void install(std::function<bool(long long offset)> hook)
{
    g_full = false;
    g_hook = std::move(hook);
    install_layer();
}

void remove()
{
    // The state is cleared first, so the wrapper stops interfering even if a file opened through
    // it is still in use.
    g_full = false;
    g_hook = nullptr;
    sqlite3_vfs_unregister(&g_vfs);
    if (g_real)
        sqlite3_vfs_register(g_real, 1);   // the default again, not a layer picked at random
}

} // namespace file_layer
