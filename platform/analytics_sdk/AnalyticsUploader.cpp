#include "platform/analytics_sdk/AnalyticsUploader.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/analytics_sdk/AnalyticsOutbox.h"

namespace Platform {
namespace {

std::string JsonLines(const std::vector<StoredAnalyticsEvent>& events) {
    std::string body;
    for (auto& event : events) {
        nlohmann::ordered_json line = {{"id", event.id},
                                       {"time", event.time},
                                       {"launch", event.launch},
                                       {"name", event.name},
                                       {"parameters", nlohmann::json::parse(event.parameters, nullptr, false)}};
        body += line.dump();
        body += '\n';
    }
    return body;
}

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// True when the collector accepted the batch (a 2xx answer).
bool Post(const std::string& url, const std::string& body) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-ndjson");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Only web collectors: a configured address must not reach files or other protocols.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    long status = 0;
    bool sent = curl_easy_perform(curl) == CURLE_OK &&
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status >= 200 && status < 300;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return sent;
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(std::filesystem::path dataFolder, Options options)
    : _folder(std::move(dataFolder)), _options(std::move(options)), _thread([this] { Run(); }) {}

AnalyticsUploader::~AnalyticsUploader() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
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
    if (!Post(_options.url, JsonLines(events))) return -1;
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
        if (sent < _options.batchSize) Wait(_options.idle);  // a full batch: more may be waiting
    }
}

}  // namespace Platform
