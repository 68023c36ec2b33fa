#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace Platform {

// Posts pending events from the outbox to a collector, in batches of JSON lines, on a thread of its own
// with its own connection to the outbox. An event is marked sent only after the collector answered 2xx;
// a failure waits longer before each retry (up to a minute). The ids let the collector drop repeats.
// Destruction cancels a transfer in flight: it never holds the exit for the network.
class AnalyticsUploader {
public:
    struct Options {
        std::string url;
        int batchSize = 200;
        std::chrono::milliseconds idle{2000};
        std::chrono::milliseconds firstRetry{1000};
        std::chrono::milliseconds lastRetry{60000};
    };

    AnalyticsUploader(std::filesystem::path dataFolder, Options options);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // Wakes the thread to send now rather than after its idle wait.
    void Nudge();
    int BatchesSent() const { return _batchesSent; }
    int Failures() const { return _failures; }

private:
    void Run();
    // Sends one batch; returns the number of events sent, or -1 when the post failed.
    int SendBatch(class AnalyticsOutbox& outbox);
    void Wait(std::chrono::milliseconds duration);

    std::filesystem::path _folder;
    Options _options;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    bool _nudged = false;
    std::atomic<bool> _cancel{false};  // ends a transfer in flight at shutdown
    std::atomic<int> _batchesSent{0};
    std::atomic<int> _failures{0};
    std::thread _thread;
};

}  // namespace Platform
