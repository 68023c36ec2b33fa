#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics_sdk/AnalyticsParameter.h"

struct sqlite3;

namespace Platform {

// One event as it is stored: a unique id (so that a collector can drop repeats), when it was logged,
// the launch it belongs to, its name and parameters (a JSON list of {"name", "value"}).
struct StoredAnalyticsEvent {
    std::string id;
    double time = 0;
    std::int64_t launch = 0;
    std::string name;
    std::string parameters;
    bool sent = false;
};

// The durable queue of analytics events: an SQLite file ("analytics.db") in the data folder, in WAL mode.
// Every Append is one transaction, so a batch that has been appended survives a killed process.
class AnalyticsOutbox {
public:
    // Opens or creates the outbox and counts this launch. A file that is not an outbox or is damaged is
    // moved aside with one line and a fresh one made. Empty, with `error` set, when the folder cannot be
    // written or the file cannot be used for another reason (it is then left as it is).
    static std::unique_ptr<AnalyticsOutbox> Open(const std::filesystem::path& folder, std::string& error);
    // Opens an existing outbox to read it, without counting a launch.
    static std::unique_ptr<AnalyticsOutbox> OpenForReading(const std::filesystem::path& folder,
                                                           std::string& error);
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    std::int64_t Launch() const { return _launch; }
    // Stores a batch of events in one transaction. False (after logging) when the write failed.
    bool Append(const std::vector<StoredAnalyticsEvent>& events);
    // After a failed Append: copies the stored events into a fresh file that takes the outbox's place,
    // keeping the old one aside (one line names it). False when the copy cannot be made, or the failure
    // was a lock held elsewhere (the file is sound).
    bool Rebuild();
    // Every stored event, oldest first.
    std::vector<StoredAnalyticsEvent> ReadAll() const;
    // Calls `visit(name)` for every stored event, oldest first, without keeping them all in memory. False,
    // with `error` set, when the events cannot all be read (the file is damaged): the visits are partial.
    template <class Visit>
    bool ForEachName(Visit visit, std::string& error) const;
    std::vector<StoredAnalyticsEvent> Pending(int limit) const;
    void MarkSent(const std::vector<std::string>& ids);

    struct Key {};  // only Open and OpenForReading make outboxes
    AnalyticsOutbox(sqlite3* database, Key) : _database(database) {}

private:
    // A writer checks the file and counts a launch; a reader does neither; a rebuilt outbox is checked and
    // goes on with the launch it had.
    enum class Use { Writing, Reading, Reopening };
    // `code`: the SQLite result of the step that failed, which tells damage from other failures.
    static std::unique_ptr<AnalyticsOutbox> OpenWith(sqlite3* database, Use use, std::string& error,
                                                     int& code);
    bool CreateTables(Use use, std::string& error, int& code);
    bool VisitNames(void (*visit)(void*, const char*), void* context, std::string& error) const;
    sqlite3* _database;
    std::int64_t _launch = 0;
    int _failure = 0;  // the SQLite result of the last failed Append
};

template <class Visit>
bool AnalyticsOutbox::ForEachName(Visit visit, std::string& error) const {
    return VisitNames([](void* context, const char* name) { (*static_cast<Visit*>(context))(name); }, &visit,
                      error);
}

}  // namespace Platform
