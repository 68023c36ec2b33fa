#include "platform/prefs/PreferenceStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/log/Log.h"
#include "platform/storage/BusyTimeout.h"
#include "platform/storage/DurableStorage.h"
#include "platform/storage/FileAside.h"
#include "platform/storage/RetryBackoff.h"
#include "platform/storage/StoreFile.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

struct DatabaseCloser {
    // The _v2 close waits for statements still alive, whatever order they go in.
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
using Values = std::map<std::string, int, std::less<>>;

constexpr const char* FileName = "preferences.db";
// Never through a link that could lead out of the data folder.
constexpr int OpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* UpsertSql =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
    "excluded.value";
// At most this many new values pass untried between two tries of a store that keeps failing.
constexpr int MaxSkippedWrites = 64;

// The file's connection and its two write statements (prepared once).
struct Connection {
    Database database;
    Statement upsert;
    Statement remove;
};

// One open store: where its file is (empty: in memory), the connection, the values, and the writes that
// the file has not taken yet (an empty value deletes the key).
struct Store {
    fs::path file;
    Connection connection;
    Values values;
    std::map<std::string, std::optional<int>, std::less<>> unsaved;
    RetryBackoff backoff{MaxSkippedWrites};
    bool told = false;
};

// Null until Open or Active fills it, and again after Close, so code that needs a store goes
// through Active.
std::unique_ptr<Store>& Current() {
    static std::unique_ptr<Store> store;
    return store;
}

int batchDepth = 0;

// The SQLite result and message of a failed step, for the caller to report.
struct Failure {
    int code = SQLITE_OK;
    std::string message;
};

void Fail(sqlite3* database, int code, Failure& failure) {
    failure = {database ? sqlite3_extended_errcode(database) : code,
               database ? sqlite3_errmsg(database) : sqlite3_errstr(code)};
}

bool Execute(sqlite3* database, const char* sql, Failure& failure) {
    char* message = nullptr;
    int code = sqlite3_exec(database, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (code == SQLITE_OK) return true;
    Fail(database, code, failure);
    return false;
}

Statement Prepare(sqlite3* database, const char* sql, Failure& failure) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK) Fail(database, code, failure);
    return Statement(raw);
}

// A plain cast would wrap: 3000000000 would turn negative, while here it becomes 2147483647.
int Clamped(sqlite3_int64 value) {
    return static_cast<int>(
        std::clamp<sqlite3_int64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool LoadValues(sqlite3* database, Values& values, Failure& failure) {
    auto select = Prepare(database, "SELECT key, value FROM preferences", failure);
    if (!select) return false;
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        values[key ? key : ""] = Clamped(sqlite3_column_int64(select.get(), 1));
    }
    if (code == SQLITE_DONE) return true;
    Fail(database, code, failure);
    return false;
}

Database OpenDatabase(const std::string& path, Failure& failure) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, OpenFlags, nullptr);
    Database database(raw);
    if (code != SQLITE_OK) {
        Fail(raw, code, failure);
        return nullptr;
    }
    sqlite3_busy_timeout(raw, BusyTimeout::Milliseconds());
    return database;
}

bool Connect(const std::string& path, Connection& connection, Values& values, Failure& failure) {
    connection = {};
    auto database = OpenDatabase(path, failure);
    if (!database) return false;
    sqlite3* raw = database.get();
    // WAL with NORMAL sync: a committed write is safe from a killed process; Flush() checkpoints for power
    // loss.
    bool ready = Execute(raw, "PRAGMA journal_mode=WAL", failure) &&
                 Execute(raw, "PRAGMA synchronous=NORMAL", failure) && Execute(raw, CreateTable, failure) &&
                 LoadValues(raw, values, failure);
    if (!ready) return false;
    Connection opened{std::move(database), Prepare(raw, UpsertSql, failure),
                      Prepare(raw, "DELETE FROM preferences WHERE key = ?1", failure)};
    if (!opened.upsert || !opened.remove) return false;
    connection = std::move(opened);
    return true;
}

std::unique_ptr<Store> OpenStore(const fs::path& file, Failure& failure) {
    auto store = std::make_unique<Store>();
    store->file = file;
    if (!Connect(file.empty() ? ":memory:" : file.string(), store->connection, store->values, failure))
        return nullptr;
    return store;
}

Store& Active() {
    auto& store = Current();
    Failure ignored;
    if (!store) store = OpenStore({}, ignored);
    return *store;
}

// The low byte of an extended result code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Another connection's lock: the file is sound and takes the writes once it is released.
bool IsBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool Write(const Connection& connection, const std::string& key, std::optional<int> value, Failure& failure) {
    sqlite3_stmt* statement = value ? connection.upsert.get() : connection.remove.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) sqlite3_bind_int(statement, 2, *value);
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE) return true;
    Fail(connection.database.get(), code, failure);
    return false;
}

void Rollback(sqlite3* database) {
    Failure ignored;
    if (!sqlite3_get_autocommit(database)) Execute(database, "ROLLBACK", ignored);
}

// Every write the file has not taken yet, in one transaction.
bool WriteUnsaved(Store& store, Failure& failure) {
    sqlite3* database = store.connection.database.get();
    if (!database) {
        failure = {SQLITE_CANTOPEN, "the store is not open"};
        return false;
    }
    bool written = Execute(database, "BEGIN IMMEDIATE", failure);
    for (auto entry = store.unsaved.begin(); written && entry != store.unsaved.end(); ++entry)
        written = Write(store.connection, entry->first, entry->second, failure);
    if (written && Execute(database, "COMMIT", failure)) return true;
    Rollback(database);
    return false;
}

// A complete store of `values` in a file of its own, synced, with no journal left beside it.
bool WriteFresh(const fs::path& path, const Values& values) {
    Failure failure;
    auto database = OpenDatabase(path.string(), failure);
    if (!database) return false;
    sqlite3* raw = database.get();
    if (!Execute(raw, "PRAGMA synchronous=FULL", failure) || !Execute(raw, CreateTable, failure) ||
        !Execute(raw, "BEGIN", failure))
        return false;
    Connection connection{std::move(database), Prepare(raw, UpsertSql, failure), nullptr};
    bool written = bool(connection.upsert);
    for (auto entry = values.begin(); written && entry != values.end(); ++entry)
        written = Write(connection, entry->first, entry->second, failure);
    connection.upsert.reset();
    return written && Execute(raw, "COMMIT", failure) &&
           sqlite3_close(connection.database.release()) == SQLITE_OK;
}

// A fresh file that a failed rebuild left behind (links are removed, never followed).
void RemoveFresh(const fs::path& fresh) {
    std::error_code ignored;
    fs::remove(fresh, ignored);
    for (const char* suffix : StoreFile::JournalSuffixes) fs::remove(fresh.string() + suffix, ignored);
}

// The values in memory, the last good ones, go into a fresh file beside the store, which then takes the
// store's name; the old file is kept aside and named in one line.
bool Rebuild(Store& store, const Failure& failure) {
    if (store.file.empty()) return false;
    fs::path fresh = store.file.string() + ".new";
    RemoveFresh(fresh);
    if (!WriteFresh(fresh, store.values)) {
        RemoveFresh(fresh);
        return false;
    }
    store.connection = {};  // the old file is closed before it moves
    auto aside = FileAside::Replace(store.file, fresh, "unwritable");
    if (!aside) RemoveFresh(fresh);
    Values reread;
    Failure reopened;
    bool connected = Connect(store.file.string(), store.connection, reread, reopened);
    if (!aside || !connected) return false;
    Log::Error(fmt::format(
        "Preference store: {} stopped taking writes ({}); it is kept as {} and the progress is saved in a "
        "fresh store",
        store.file.string(), failure.message, aside->filename().string()));
    return true;
}

// Writes what the file has not taken yet. A file that refuses it is rebuilt from the values in memory;
// a busy lock is left to the backoff instead, as the file itself is sound.
void Save(Store& store) {
    Failure failure;
    if (WriteUnsaved(store, failure) || (!IsBusy(failure.code) && Rebuild(store, failure))) {
        store.unsaved.clear();
        store.backoff.Succeeded();
        DurableStorage::Changed();
        if (std::exchange(store.told, false)) Log::Info("Preference store: progress is saved again");
        return;
    }
    store.backoff.Failed();
    if (std::exchange(store.told, true)) return;
    Log::Error(fmt::format("Preference store: cannot save to {} ({}): progress is not being saved",
                           store.file.empty() ? "memory" : store.file.string(), failure.message));
}

void SaveIfDue(Store& store) {
    if (batchDepth == 0 && !store.unsaved.empty() && store.backoff.Due()) Save(store);
}

void Change(std::string_view key, std::optional<int> value) {
    auto& store = Active();
    if (value) {
        store.values.insert_or_assign(std::string(key), *value);
    } else if (auto found = store.values.find(key); found != store.values.end()) {
        store.values.erase(found);
    }
    store.unsaved.insert_or_assign(std::string(key), value);
    SaveIfDue(store);
}

}  // namespace

PreferenceStore::Batch::Batch() {
    ++batchDepth;
}

PreferenceStore::Batch::~Batch() {
    --batchDepth;
    SaveIfDue(Active());
}

bool PreferenceStore::Open(const std::filesystem::path& folder) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    std::string problem;
    auto file = StoreFile::Locate(folder, FileName, problem);
    if (!file) {
        Log::Error(fmt::format("Preference store: {}", problem));
        return false;
    }
    Failure failure;
    auto store = OpenStore(*file, failure);
    if (!store && IsDamage(failure.code)) {
        if (auto aside = FileAside::Move(*file, "damaged")) {
            Log::Error(
                fmt::format("Preference store: {} was damaged ({}); it is kept as {} and a new store is made",
                            file->string(), failure.message, aside->filename().string()));
            store = OpenStore(*file, failure);
        }
    }
    if (!store) {
        Log::Error(fmt::format("Preference store: cannot open {}: {}; the file is left as it is",
                               file->string(), failure.message));
        return false;
    }
    Current() = std::move(store);
    return true;
}

// Does not retry unsaved writes: they go with the store.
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
    if (!store.unsaved.empty()) Save(store);
    Failure ignored;
    if (auto* database = store.connection.database.get())
        Execute(database, "PRAGMA wal_checkpoint(FULL)", ignored);
}

bool PreferenceStore::HasUnsavedChanges() {
    return !Active().unsaved.empty();
}

std::string PreferenceStore::UnsavedChanges() {
    std::string list;
    for (auto& [key, value] : Active().unsaved) {
        if (!list.empty()) list += ", ";
        list += value ? fmt::format("{} {}", key, *value) : key + " (deleted)";
    }
    return list;
}

}  // namespace Platform
