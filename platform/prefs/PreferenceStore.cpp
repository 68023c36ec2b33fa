#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <memory>

#include "platform/log/Log.h"
#include "platform/storage/DurableStorage.h"

namespace Platform {
namespace {

struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Database& Current() {
    static Database database;
    return database;
}

bool Execute(sqlite3* database, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Log::Error(fmt::format("Preference store: {}", message ? message : "unknown error"));
    sqlite3_free(message);
    return false;
}

Database OpenDatabase(const std::string& path) {
    sqlite3* raw = nullptr;
    int status = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database database(raw);
    if (status != SQLITE_OK) {
        Log::Error(fmt::format("Preference store: cannot open {}: {}", path, raw ? sqlite3_errmsg(raw) : "out of memory"));
        return nullptr;
    }
    sqlite3_busy_timeout(raw, 2000);
    // WAL with NORMAL sync: a committed write is safe from a killed process; Flush() checkpoints for power loss.
    bool ready = Execute(raw, "PRAGMA journal_mode=WAL") && Execute(raw, "PRAGMA synchronous=NORMAL") &&
                 Execute(raw, "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    return ready ? std::move(database) : nullptr;
}

sqlite3* Store() {
    auto& database = Current();
    if (!database) database = OpenDatabase(":memory:");
    return database.get();
}

Statement Prepare(const char* sql, std::string_view key) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(Store(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        Log::Error(fmt::format("Preference store: {}", sqlite3_errmsg(Store())));
        return nullptr;
    }
    Statement statement(raw);
    sqlite3_bind_text(raw, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return statement;
}

void Run(Statement statement) {
    if (!statement) return;
    if (sqlite3_step(statement.get()) == SQLITE_DONE) DurableStorage::Changed();
    else Log::Error(fmt::format("Preference store: {}", sqlite3_errmsg(Store())));
}

}  // namespace

bool PreferenceStore::Open(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    auto database = OpenDatabase((folder / "preferences.db").string());
    if (!database) return false;
    Current() = std::move(database);
    return true;
}

void PreferenceStore::Close() { Current().reset(); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
    auto statement = Prepare("SELECT value FROM preferences WHERE key = ?1", key);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return defaultValue;
    return sqlite3_column_int(statement.get(), 0);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    auto statement = Prepare("INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                             key);
    if (statement) sqlite3_bind_int(statement.get(), 2, value);
    Run(std::move(statement));
}

bool PreferenceStore::HasKey(std::string_view key) {
    auto statement = Prepare("SELECT 1 FROM preferences WHERE key = ?1", key);
    return statement && sqlite3_step(statement.get()) == SQLITE_ROW;
}

void PreferenceStore::DeleteKey(std::string_view key) { Run(Prepare("DELETE FROM preferences WHERE key = ?1", key)); }

void PreferenceStore::Flush() {
    Execute(Store(), "PRAGMA wal_checkpoint(FULL)");
}

}  // namespace Platform
