#include "platform/prefs/PreferenceStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include "platform/log/Log.h"
#include "platform/storage/DurableStorage.h"
#include "platform/storage/FileAside.h"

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

constexpr const char* FileName = "preferences.db";

// One open store: the connection, its two write statements (prepared once), the values, and the writes
// that the file has not taken yet (an empty value deletes the key).
struct Store {
    Database database;
    Statement upsert;
    Statement remove;
    std::map<std::string, int, std::less<>> values;
    std::map<std::string, std::optional<int>, std::less<>> unsaved;
    bool told = false;
};

std::unique_ptr<Store>& Current() {
    static std::unique_ptr<Store> store;
    return store;
}

// The SQLite result and message of a failed step, for the caller to report.
struct Failure {
    int code = SQLITE_OK;
    std::string message;
};

bool Execute(sqlite3* database, const char* sql, Failure& failure) {
    char* message = nullptr;
    int code = sqlite3_exec(database, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) return true;
    failure = {code, message ? message : sqlite3_errstr(code)};
    sqlite3_free(message);
    return false;
}

Statement Prepare(sqlite3* database, const char* sql, Failure& failure) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK) failure = {code, sqlite3_errmsg(database)};
    return Statement(raw);
}

int Clamped(sqlite3_int64 value) {
    return static_cast<int>(
        std::clamp<sqlite3_int64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool LoadValues(Store& store, Failure& failure) {
    auto select = Prepare(store.database.get(), "SELECT key, value FROM preferences", failure);
    if (!select) return false;
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        store.values[key ? key : ""] = Clamped(sqlite3_column_int64(select.get(), 1));
    }
    if (code == SQLITE_DONE) return true;
    failure = {code, sqlite3_errmsg(store.database.get())};
    return false;
}

int busyTimeoutMs = PreferenceStore::DefaultBusyTimeoutMs;

std::unique_ptr<Store> OpenStore(const std::string& path, Failure& failure) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto store = std::make_unique<Store>();
    store->database.reset(raw);
    if (code != SQLITE_OK) {
        failure = {code, raw ? sqlite3_errmsg(raw) : "out of memory"};
        return nullptr;
    }
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    // WAL with NORMAL sync: a committed write is safe from a killed process; Flush() checkpoints for power
    // loss.
    bool ready =
        Execute(raw, "PRAGMA journal_mode=WAL", failure) &&
        Execute(raw, "PRAGMA synchronous=NORMAL", failure) &&
        Execute(raw, "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                failure) &&
        LoadValues(*store, failure);
    if (!ready) return nullptr;
    store->upsert = Prepare(raw,
                            "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            failure);
    store->remove = Prepare(raw, "DELETE FROM preferences WHERE key = ?1", failure);
    return store->upsert && store->remove ? std::move(store) : nullptr;
}

Store& Active() {
    auto& store = Current();
    Failure ignored;
    if (!store) store = OpenStore(":memory:", ignored);
    return *store;
}

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsEmptyFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0 &&
           !error;
}

bool Run(sqlite3_stmt* statement) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

bool Write(Store& store, const std::string& key, std::optional<int> value) {
    sqlite3_stmt* statement = value ? store.upsert.get() : store.remove.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) sqlite3_bind_int(statement, 2, *value);
    return Run(statement);
}

// Writes what the file has not taken yet; the first failure is said once per store.
void WriteUnsaved(Store& store) {
    bool wrote = false;
    for (auto entry = store.unsaved.begin(); entry != store.unsaved.end();) {
        if (!Write(store, entry->first, entry->second)) break;
        entry = store.unsaved.erase(entry);
        wrote = true;
    }
    if (wrote) DurableStorage::Changed();
    if (store.unsaved.empty() || store.told) return;
    store.told = true;
    Log::Error(
        fmt::format("Preference store: cannot save ({}); progress is kept in memory and saved when the "
                    "store takes writes again",
                    sqlite3_errmsg(store.database.get())));
}

void Change(std::string_view key, std::optional<int> value) {
    auto& store = Active();
    if (value) {
        store.values.insert_or_assign(std::string(key), *value);
    } else if (auto found = store.values.find(key); found != store.values.end()) {
        store.values.erase(found);
    }
    store.unsaved.insert_or_assign(std::string(key), value);
    WriteUnsaved(store);
}

}  // namespace

bool PreferenceStore::Open(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    auto file = folder / FileName;
    Failure failure;
    std::unique_ptr<Store> store;
    bool empty = IsEmptyFile(file);
    if (!empty) store = OpenStore(file.string(), failure);
    if (empty || (!store && IsDamage(failure.code))) {
        if (auto aside = FileAside::Move(file)) {
            Log::Error(fmt::format("Preference store: {} was {}; it is kept as {} and a new store is made",
                                   file.string(), empty ? "empty" : "damaged", aside->filename().string()));
            store = OpenStore(file.string(), failure);
        }
    }
    if (!store) {
        Log::Error(fmt::format("Preference store: cannot open {}: {}", file.string(), failure.message));
        return false;
    }
    Current() = std::move(store);
    return true;
}

void PreferenceStore::Close() {
    Current().reset();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
    auto& values = Active().values;
    auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Change(key, value);
}

bool PreferenceStore::HasKey(std::string_view key) {
    return Active().values.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    Change(key, std::nullopt);
}

void PreferenceStore::Flush() {
    auto& store = Active();
    WriteUnsaved(store);
    Failure ignored;
    Execute(store.database.get(), "PRAGMA wal_checkpoint(FULL)", ignored);
}

void PreferenceStore::SetBusyTimeout(int milliseconds) {
    busyTimeoutMs = milliseconds;
}

bool PreferenceStore::HasUnsavedChanges() {
    return !Active().unsaved.empty();
}

}  // namespace Platform
