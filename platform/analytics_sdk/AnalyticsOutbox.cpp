#include "platform/analytics_sdk/AnalyticsOutbox.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "platform/log/Log.h"
#include "platform/storage/DurableStorage.h"
#include "platform/storage/FileAside.h"

namespace Platform {
namespace {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement Prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &raw, nullptr) != SQLITE_OK) {
        Log::Error(fmt::format("Analytics outbox: {}", sqlite3_errmsg(database)));
        return nullptr;
    }
    return Statement(raw);
}

bool Execute(sqlite3* database, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : "unknown error";
    sqlite3_free(message);
    return false;
}

std::string Text(sqlite3_stmt* statement, int column) {
    auto text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

constexpr const char* FileName = "analytics.db";

// A file overwritten in part opens, and fails only on the pages that are gone.
bool IsIntact(sqlite3* database, std::string& error) {
    auto check = Prepare(database, "PRAGMA quick_check(1)");
    bool intact = check && sqlite3_step(check.get()) == SQLITE_ROW && Text(check.get(), 0) == "ok";
    if (!intact)
        error = fmt::format("it is damaged: {}", check ? Text(check.get(), 0) : sqlite3_errmsg(database));
    return intact;
}

sqlite3* OpenFile(const std::filesystem::path& folder, int flags, std::string& error) {
    std::string path = (folder / FileName).string();
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, flags, nullptr) == SQLITE_OK) return database;
    error = fmt::format("cannot open {}: {}", path, database ? sqlite3_errmsg(database) : "out of memory");
    sqlite3_close(database);
    return nullptr;
}

}  // namespace

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::Open(const std::filesystem::path& folder,
                                                       std::string& error) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    auto outbox = OpenWith(OpenFile(folder, flags, error), Use::Writing, error);
    if (outbox) return outbox;
    // An outbox that cannot be read or has another shape would lose every later event: it is kept aside
    // for inspection and a fresh one starts.
    auto aside = FileAside::Move(folder / FileName);
    if (!aside) return nullptr;
    Log::Error(
        fmt::format("Analytics outbox: {} cannot be used ({}); it is kept as {} and a new outbox is made",
                    (folder / FileName).string(), error, aside->filename().string()));
    error.clear();
    return OpenWith(OpenFile(folder, flags, error), Use::Writing, error);
}

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::OpenForReading(const std::filesystem::path& folder,
                                                                 std::string& error) {
    return OpenWith(OpenFile(folder, SQLITE_OPEN_READWRITE, error), Use::Reading, error);
}

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::OpenWith(sqlite3* database, Use use, std::string& error) {
    if (!database) return nullptr;
    auto outbox = std::make_unique<AnalyticsOutbox>(database, Key{});
    if (!outbox->CreateTables(use, error)) return nullptr;
    return outbox;
}

AnalyticsOutbox::~AnalyticsOutbox() {
    sqlite3_close(_database);
}

bool AnalyticsOutbox::CreateTables(Use use, std::string& error) {
    sqlite3_busy_timeout(_database, 2000);
    if (!Execute(_database,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT UNIQUE "
                 "NOT NULL,"
                 " time REAL NOT NULL, launch INTEGER NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL,"
                 " sent INTEGER NOT NULL DEFAULT 0);"
                 "CREATE TABLE IF NOT EXISTS launches (launch INTEGER PRIMARY KEY AUTOINCREMENT, time REAL "
                 "NOT NULL);",
                 error)) {
        return false;
    }
    // A writer appends to pages it has not read, and a damaged one would fail every batch from then on: it
    // checks the whole file once. A reader reads the pages it needs, and its statements tell the damage.
    if (use == Use::Writing && !IsIntact(_database, error)) return false;
    // A table of the same name and another shape is not an outbox: every write to it would fail.
    if (!Execute(_database,
                 "SELECT seq, id, time, launch, name, parameters, sent FROM events LIMIT 0;"
                 "SELECT launch, time FROM launches LIMIT 0",
                 error)) {
        error = "its tables have another shape: " + error;
        return false;
    }
    if (use == Use::Reading) return true;
    if (!Execute(_database, "INSERT INTO launches (time) VALUES ((julianday('now') - 2440587.5) * 86400.0)",
                 error))
        return false;
    _launch = sqlite3_last_insert_rowid(_database);
    return true;
}

bool AnalyticsOutbox::Append(const std::vector<StoredAnalyticsEvent>& events) {
    std::string error;
    if (!Execute(_database, "BEGIN", error)) {
        Log::Error(fmt::format("Analytics outbox: {}", error));
        return false;
    }
    auto insert = Prepare(
        _database,
        "INSERT OR IGNORE INTO events (id, time, launch, name, parameters) VALUES (?1, ?2, ?3, ?4, ?5)");
    bool ok = static_cast<bool>(insert);
    for (std::size_t i = 0; ok && i < events.size(); ++i) {
        auto& event = events[i];
        sqlite3_bind_text(insert.get(), 1, event.id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert.get(), 2, event.time);
        sqlite3_bind_int64(insert.get(), 3, event.launch);
        sqlite3_bind_text(insert.get(), 4, event.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert.get(), 5, event.parameters.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(insert.get()) == SQLITE_DONE;
        sqlite3_reset(insert.get());
    }
    insert.reset();
    if (ok && Execute(_database, "COMMIT", error)) {
        DurableStorage::Changed();
        return true;
    }
    Log::Error(fmt::format("Analytics outbox: {}", error.empty() ? sqlite3_errmsg(_database) : error));
    Execute(_database, "ROLLBACK", error);
    return false;
}

std::vector<StoredAnalyticsEvent> AnalyticsOutbox::ReadAll() const {
    std::vector<StoredAnalyticsEvent> events;
    auto select =
        Prepare(_database, "SELECT id, time, launch, name, parameters, sent FROM events ORDER BY seq");
    while (select && sqlite3_step(select.get()) == SQLITE_ROW) {
        events.push_back({Text(select.get(), 0), sqlite3_column_double(select.get(), 1),
                          sqlite3_column_int64(select.get(), 2), Text(select.get(), 3), Text(select.get(), 4),
                          sqlite3_column_int(select.get(), 5) != 0});
    }
    return events;
}

bool AnalyticsOutbox::VisitNames(void (*visit)(void*, const char*), void* context, std::string& error) const {
    auto select = Prepare(_database, "SELECT name FROM events ORDER BY seq");
    int result = SQLITE_ERROR;
    while (select && (result = sqlite3_step(select.get())) == SQLITE_ROW) {
        visit(context, reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)));
    }
    if (result == SQLITE_DONE) return true;
    error = fmt::format("it cannot be read to the end: {}", sqlite3_errmsg(_database));
    return false;
}

std::vector<StoredAnalyticsEvent> AnalyticsOutbox::Pending(int limit) const {
    std::vector<StoredAnalyticsEvent> events;
    auto select =
        Prepare(_database,
                "SELECT id, time, launch, name, parameters FROM events WHERE sent = 0 ORDER BY seq LIMIT ?1");
    if (select) sqlite3_bind_int(select.get(), 1, limit);
    while (select && sqlite3_step(select.get()) == SQLITE_ROW) {
        events.push_back({Text(select.get(), 0), sqlite3_column_double(select.get(), 1),
                          sqlite3_column_int64(select.get(), 2), Text(select.get(), 3), Text(select.get(), 4),
                          false});
    }
    return events;
}

void AnalyticsOutbox::MarkSent(const std::vector<std::string>& ids) {
    std::string error;
    Execute(_database, "BEGIN", error);
    auto update = Prepare(_database, "UPDATE events SET sent = 1 WHERE id = ?1");
    for (auto& id : ids) {
        if (!update) break;
        sqlite3_bind_text(update.get(), 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(update.get());
        sqlite3_reset(update.get());
    }
    update.reset();
    Execute(_database, "COMMIT", error);
}

}  // namespace Platform
