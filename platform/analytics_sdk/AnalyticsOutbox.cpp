#include "platform/analytics_sdk/AnalyticsOutbox.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/storage/BusyTimeout.h"
#include "platform/storage/DurableStorage.h"
#include "platform/storage/FileAside.h"
#include "platform/storage/StoreFile.h"

namespace Platform {
namespace {

// Finalizes the statement on each way out of a function. This matters for the destructor below, as
// sqlite3_close refuses to close a connection with statements still open.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Null, after an error line, when the SQL does not compile, so the pointer must be tested before
// it is stepped.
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
    // The text may hold several statements: they run in turn and stop at the first that fails.
    if (sqlite3_exec(database, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // SQLite allocated the message, so it is copied before it is freed; freeing null does nothing.
    error = message ? message : "unknown error";
    sqlite3_free(message);
    return false;
}

std::string Text(sqlite3_stmt* statement, int column) {
    auto text = sqlite3_column_text(statement, column);
    // An SQL NULL comes back as a null pointer, from which no string can be built. The text is
    // copied because SQLite's pointer lasts only until the next step or the end of the statement.
    return text ? reinterpret_cast<const char*>(text) : "";
}

constexpr const char* FileName = "analytics.db";
// Never through a link that could lead out of the data folder.
constexpr int NoFollow = SQLITE_OPEN_NOFOLLOW;

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The result a finding of the check carries when a page could not even be read ("Page 5: unable to get
// the page. error code=266"): a read error says nothing about the file. Damage otherwise.
int FindingCode(const std::string& finding) {
    constexpr std::string_view Marker = "error code=";
    auto at = finding.find(Marker);
    return at == std::string::npos ? SQLITE_CORRUPT : std::atoi(finding.c_str() + at + Marker.size());
}

// A file overwritten in part opens, and fails only on the pages that are gone.
bool IsIntact(sqlite3* database, std::string& error, int& code) {
    auto check = Prepare(database, "PRAGMA quick_check(1)");
    int step = check ? sqlite3_step(check.get()) : SQLITE_ERROR;
    if (step == SQLITE_ROW && Text(check.get(), 0) == "ok") return true;
    // A check that cannot run (a lock, a read error) says nothing about the file either.
    code = step == SQLITE_ROW ? FindingCode(Text(check.get(), 0)) : sqlite3_extended_errcode(database);
    error = step == SQLITE_ROW ? fmt::format("it is damaged: {}", Text(check.get(), 0))
                               : fmt::format("it cannot be checked: {}", sqlite3_errmsg(database));
    if (step == SQLITE_ROW && !IsDamage(code))
        error = fmt::format("it cannot be read: {}", Text(check.get(), 0));
    return false;
}

sqlite3* OpenFile(const std::filesystem::path& file, int flags, std::string& error, int& code) {
    sqlite3* database = nullptr;
    code = sqlite3_open_v2(file.c_str(), &database, flags | NoFollow, nullptr);
    if (code == SQLITE_OK) return database;
    if (database) code = sqlite3_extended_errcode(database);
    error = fmt::format("cannot open {}: {}", file.string(),
                        database ? sqlite3_errmsg(database) : "out of memory");
    sqlite3_close(database);
    return nullptr;
}

}  // namespace

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::Open(const std::filesystem::path& folder,
                                                       std::string& error) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    auto file = StoreFile::Locate(folder, FileName, error);
    if (!file) return nullptr;
    constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int code = SQLITE_OK;
    auto outbox = OpenWith(OpenFile(*file, flags, error, code), Use::Writing, error, code);
    // Only a file that is not an outbox, or is damaged, would lose every later event: it is kept aside
    // for inspection and a fresh one starts. Anything else (a lock held elsewhere, a full disk, a journal
    // that cannot be opened) leaves the file and its unsent events as they are.
    if (outbox || !IsDamage(code)) return outbox;
    auto aside = FileAside::Move(*file, "damaged");
    if (!aside) return nullptr;
    Log::Error(
        fmt::format("Analytics outbox: {} cannot be used ({}); it is kept as {} and a new outbox is made",
                    file->string(), error, aside->filename().string()));
    error.clear();
    return OpenWith(OpenFile(*file, flags, error, code), Use::Writing, error, code);
}

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::OpenForReading(const std::filesystem::path& folder,
                                                                 std::string& error) {
    auto file = StoreFile::Locate(folder, FileName, error);
    if (!file) return nullptr;
    int code = SQLITE_OK;
    return OpenWith(OpenFile(*file, SQLITE_OPEN_READWRITE, error, code), Use::Reading, error, code);
}

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::OpenWith(sqlite3* database, Use use, std::string& error,
                                                           int& code) {
    if (!database) return nullptr;
    auto outbox = std::make_unique<AnalyticsOutbox>(database, Key{});
    if (!outbox->CreateTables(use, error, code)) return nullptr;
    return outbox;
}

AnalyticsOutbox::~AnalyticsOutbox() {
    sqlite3_close(_database);
}

bool AnalyticsOutbox::CreateTables(Use use, std::string& error, int& code) {
    sqlite3_busy_timeout(_database, BusyTimeout::Milliseconds());
    code = SQLITE_OK;
    auto failed = [&] {
        code = sqlite3_extended_errcode(_database);
        return false;
    };
    if (!Execute(_database,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE IF NOT EXISTS events (seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT UNIQUE "
                 "NOT NULL,"
                 " time REAL NOT NULL, launch INTEGER NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL,"
                 " sent INTEGER NOT NULL DEFAULT 0);"
                 "CREATE TABLE IF NOT EXISTS launches (launch INTEGER PRIMARY KEY AUTOINCREMENT, time REAL "
                 "NOT NULL);",
                 error)) {
        return failed();
    }
    // A writer appends to pages it has not read, and a damaged one would fail every batch from then on: it
    // checks the whole file once. A reader reads the pages it needs, and its statements tell the damage.
    if (use != Use::Reading && !IsIntact(_database, error, code)) return false;
    // A table of the same name and another shape is not an outbox (every write to it would fail): it
    // counts as a file that is not one.
    if (!Execute(_database,
                 "SELECT seq, id, time, launch, name, parameters, sent FROM events LIMIT 0;"
                 "SELECT launch, time FROM launches LIMIT 0",
                 error)) {
        // Only a statement refused for its columns says so: a read that failed on the way says nothing.
        if ((sqlite3_extended_errcode(_database) & 0xff) != SQLITE_ERROR) return failed();
        error = "its tables have another shape: " + error;
        code = SQLITE_NOTADB;
        return false;
    }
    if (use != Use::Writing) return true;
    constexpr const char* CountLaunch =
        "INSERT INTO launches (time) VALUES ((julianday('now') - 2440587.5) * 86400.0)";
    if (!Execute(_database, CountLaunch, error)) {
        // A file that reads but takes no writes (its -shm a folder) is rebuilt before it is given up.
        _failure = sqlite3_extended_errcode(_database);
        if (!Rebuild() || !Execute(_database, CountLaunch, error)) return failed();
        error.clear();
    }
    _launch = sqlite3_last_insert_rowid(_database);
    return true;
}

bool AnalyticsOutbox::Append(const std::vector<StoredAnalyticsEvent>& events) {
    std::string error;
    if (!_database) return false;
    if (!Execute(_database, "BEGIN", error)) {
        _failure = sqlite3_extended_errcode(_database);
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
    _failure = sqlite3_extended_errcode(_database);
    Log::Error(fmt::format("Analytics outbox: {}", error.empty() ? sqlite3_errmsg(_database) : error));
    Execute(_database, "ROLLBACK", error);
    return false;
}

// The events stored so far are copied into a fresh file beside the outbox, which then takes its name; the
// old file is kept aside and named in one line. A lock held elsewhere is no reason: the file is sound.
bool AnalyticsOutbox::Rebuild() {
    int primary = _failure & 0xff;
    if (!_database || primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return false;
    std::filesystem::path file = sqlite3_db_filename(_database, "main");
    std::filesystem::path fresh = file.string() + ".new";
    auto removeFresh = [&fresh] {
        std::error_code ignored;
        std::filesystem::remove(fresh, ignored);
        for (const char* suffix : StoreFile::JournalSuffixes)
            std::filesystem::remove(fresh.string() + suffix, ignored);
    };
    removeFresh();
    auto vacuum = Prepare(_database, "VACUUM INTO ?1");
    bool copied = vacuum &&
                  sqlite3_bind_text(vacuum.get(), 1, fresh.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                  sqlite3_step(vacuum.get()) == SQLITE_DONE;
    vacuum.reset();
    if (!copied) {
        removeFresh();
        return false;
    }
    sqlite3_close_v2(_database);
    _database = nullptr;
    auto aside = FileAside::Replace(file, fresh, "unwritable");
    if (!aside) removeFresh();
    std::string error;
    int code = SQLITE_OK;
    _database = OpenFile(file, SQLITE_OPEN_READWRITE, error, code);
    if (_database && !CreateTables(Use::Reopening, error, code)) {
        sqlite3_close_v2(_database);
        _database = nullptr;
    }
    if (!aside || !_database) return false;
    Log::Error(
        fmt::format("Analytics outbox: {} stopped taking writes; it is kept as {} and its events are "
                    "copied into a fresh outbox",
                    file.string(), aside->filename().string()));
    return true;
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
    // Starts as an error, so a statement that could not be prepared does not pass for a complete
    // read.
    int result = SQLITE_ERROR;
    while (select && (result = sqlite3_step(select.get())) == SQLITE_ROW) {
        // The pointer belongs to SQLite and is good only during the call, so a visitor that keeps
        // the name must copy it.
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

// An id without a row changes nothing, and marking one twice has no further effect. The shared
// transaction spares a separate commit for each id.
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
