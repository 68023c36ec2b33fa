#include "platform/analytics_sdk/AnalyticsUploader.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/analytics_sdk/AnalyticsOutbox.h"
#include "platform/data/JsonText.h"

namespace Platform {
namespace {

// A parameters cell that is not JSON (damaged on disk, written by hand) goes as the text it holds, and
// text that is not UTF-8 is sent with replacement characters: every row makes a valid line, so no
// collector refuses a batch for good over one bad row.
nlohmann::json ParametersOf(const StoredAnalyticsEvent& event) {
    std::string ignored;
    auto parsed = JsonText::Parse(event.parameters, ignored);
    return parsed ? std::move(*parsed) : nlohmann::json(event.parameters);
}

std::string JsonLines(const std::vector<StoredAnalyticsEvent>& events) {
    std::string body;
    for (auto& event : events) {
        nlohmann::ordered_json line = {{"id", event.id},
                                       {"time", event.time},
                                       {"launch", event.launch},
                                       {"name", event.name},
                                       {"parameters", ParametersOf(event)}};
        body += JsonText::Dump(line);
        body += '\n';
    }
    return body;
}

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

struct EasyCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// How often a transfer in flight looks at the cancel flag: shutdown waits at most about this long.
constexpr int CancelCheckMilliseconds = 100;

// Runs the transfer until it ends or `cancel` is raised; whether it completed.
bool Transfer(CURL* curl, const std::atomic<bool>& cancel) {
    std::unique_ptr<CURLM, MultiCleanup> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), curl) != CURLM_OK) return false;
    int running = 1;
    while (running && !cancel) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
        if (running) curl_multi_poll(multi.get(), nullptr, 0, CancelCheckMilliseconds, nullptr);
    }
    bool done = false;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
        if (message->msg == CURLMSG_DONE) done = message->data.result == CURLE_OK;
    }
    curl_multi_remove_handle(multi.get(), curl);
    return done && !cancel;
}

// True when the collector accepted the batch (a 2xx answer).
bool Post(const std::string& url, const std::string& body, const std::atomic<bool>& cancel) {
    std::unique_ptr<CURL, EasyCleanup> curl(curl_easy_init());
    if (!curl) return false;
    std::unique_ptr<curl_slist, ListFree> headers(
        curl_slist_append(nullptr, "Content-Type: application/x-ndjson"));
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // Only web collectors: a configured address must not reach files or other protocols.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    long status = 0;
    return Transfer(curl.get(), cancel) &&
           curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status >= 200 &&
           status < 300;
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(std::filesystem::path dataFolder, Options options)
    : _folder(std::move(dataFolder)), _options(std::move(options)), _thread([this] { Run(); }) {}

AnalyticsUploader::~AnalyticsUploader() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _cancel = true;
    _wake.notify_all();
    _thread.join();
}

void AnalyticsUploader::Nudge() {
    {
        std::lock_guard lock(_mutex);
        _nudged = true;
    }
    _wake.notify_all();
}

void AnalyticsUploader::Wait(std::chrono::milliseconds duration) {
    std::unique_lock lock(_mutex);
    _wake.wait_for(lock, duration, [this] { return _stopping || _nudged; });
    _nudged = false;
}

int AnalyticsUploader::SendBatch(AnalyticsOutbox& outbox) {
    auto events = outbox.Pending(_options.batchSize);
    if (events.empty()) return 0;
    if (!Post(_options.url, JsonLines(events), _cancel)) return -1;
    std::vector<std::string> ids;
    for (auto& event : events) ids.push_back(event.id);
    outbox.MarkSent(ids);
    ++_batchesSent;
    return static_cast<int>(events.size());
}

void AnalyticsUploader::Run() {
    auto retry = _options.firstRetry;
    std::unique_ptr<AnalyticsOutbox> outbox;
    while (true) {
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
        }
        std::string error;
        if (!outbox) outbox = AnalyticsOutbox::OpenForReading(_folder, error);
        int sent = outbox ? SendBatch(*outbox) : 0;
        if (sent < 0) {
            ++_failures;
            Wait(retry);
            retry = std::min(retry * 2, _options.lastRetry);
            continue;
        }
        retry = _options.firstRetry;
        if (sent == _options.batchSize) continue;  // a full batch: more may be waiting
        // Idle: the next round opens the file again, as a rebuild may have put a fresh one in its place
        // (events sent twice that way are told apart by their ids).
        outbox.reset();
        Wait(_options.idle);
    }
}

}  // namespace Platform
