#pragma once

#include <functional>

// SQLite's own file layer, wrapped as the process's default for the connections opened
// meanwhile, for what a test cannot bring about otherwise. The program's connections (the SQL
// driver shares this process's SQLite library) meet what the wrapper does as they would meet
// the real thing.
namespace file_layer {

// A full disk, without one: a test cannot mount a small file system (that needs root), so
// the layer answers as a disk without room does, with the very result codes and texts.
enum class FullDisk {
    // Nothing may grow: the shared-memory index beside a WAL database cannot be made, which
    // SQLite reports as "disk I/O error" when the file is opened, and writes fail.
    NoRoomToGrow,
    // The index exists in memory, but writing to the database or its log fails as it does
    // on ENOSPC ("database or disk is full").
    WritesRefused,
};
void install(FullDisk mode);

// Another program's save at a chosen moment of a read: `hook` runs before each read of a
// database file (not of its log or journal) with the read's offset, until it returns true;
// the read then goes on and sees whatever the hook did to the file.
void install(std::function<bool(long long offset)> hook);

// SQLite's own file layer again; every connection opened meanwhile must be closed first.
void remove();

} // namespace file_layer
