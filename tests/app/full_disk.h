#pragma once

// A full disk for the tests, without one: a test cannot mount a small file system (that
// needs root), so SQLite's own file layer is wrapped as the process's default for the
// connections opened meanwhile, and answers as a disk without room does. The program's
// connection (the SQL driver shares this process's SQLite library) meets the very result
// codes and texts a real full disk gives it.
namespace full_disk {

enum class Mode {
    // Nothing may grow: the shared-memory index beside a WAL database cannot be made, which
    // SQLite reports as "disk I/O error" when the file is opened, and writes fail.
    NoRoomToGrow,
    // The index exists in memory, but writing to the database or its log fails as it does
    // on ENOSPC ("database or disk is full").
    WritesRefused,
};

// Makes the stand-in the default file layer of new connections.
void install(Mode mode);
// SQLite's own file layer again; every connection opened meanwhile must be closed first.
void remove();

} // namespace full_disk
