// file_writer FILE SQL [loop MS | hold]: another program saving into a database file, through
// the SQLite library alone, as any other program that shares the file would.
//   (no mode)  opens the file, runs SQL in one transaction, closes it; exit code 0 when saved
//   loop MS    does that again and again, MS milliseconds apart, until it is killed; every
//              "%n" in SQL is the number of the save (1, 2, …); prints "saved" after the first
//   hold       saves once, prints "saved", and keeps the file open (its log beside the file)
//              until its standard input closes
// A save that fails is reported on standard error and, in a loop, tried again at the next turn.

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string numbered(std::string sql, long n)
{
    const std::string mark = "%n";
    const std::string value = std::to_string(n);
    for (std::size_t at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at + value.size()))
        sql.replace(at, mark.size(), value);
    return sql;
}

// One save: the statements in one transaction, on the connection `db`.
bool save(sqlite3 *db, const std::string &sql)
{
    char *error = nullptr;
    const std::string all = "BEGIN IMMEDIATE;" + sql + ";COMMIT;";
    if (sqlite3_exec(db, all.c_str(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "file_writer: %s\n", error ? error : "?");
    sqlite3_free(error);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

sqlite3 *open_file(const char *path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "file_writer: cannot open %s: %s\n", path, db ? sqlite3_errmsg(db) : "?");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: file_writer FILE SQL [loop MS | hold]\n");
        return 2;
    }
    const char *path = argv[1];
    const std::string sql = argv[2];
    const std::string mode = argc > 3 ? argv[3] : "";
    if (mode == "loop") {
        const int pause = argc > 4 ? std::atoi(argv[4]) : 250;
        for (long n = 1;; ++n) {
            if (sqlite3 *db = open_file(path)) {
                const bool saved = save(db, numbered(sql, n));
                sqlite3_close(db);
                if (saved && n == 1) {
                    std::printf("saved\n");
                    std::fflush(stdout);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        }
    }
    sqlite3 *db = open_file(path);
    if (!db)
        return 1;
    const bool saved = save(db, numbered(sql, 1));
    if (mode == "hold" && saved) {
        std::printf("saved\n");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
    }
    sqlite3_close(db);
    return saved ? 0 : 1;
}
