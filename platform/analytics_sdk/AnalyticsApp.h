#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/analytics_sdk/AnalyticsOutbox.h"
#include "platform/analytics_sdk/AnalyticsParameter.h"
#include "platform/storage/RetryBackoff.h"

namespace Platform {

// The SDK's application handle: it owns the outbox and the events of the current frame, which it writes
// as one batch at the end of the frame.
class AnalyticsApp {
public:
    explicit AnalyticsApp(std::unique_ptr<AnalyticsOutbox> outbox) : _outbox(std::move(outbox)) {}
    ~AnalyticsApp() { FlushBatch(); }
    AnalyticsApp(const AnalyticsApp&) = delete;
    AnalyticsApp& operator=(const AnalyticsApp&) = delete;

    // Queues an event for this frame's batch. A bad name or parameter list is refused with an error line.
    bool LogEvent(std::string_view name, std::span<const AnalyticsSdkParameter> parameters);
    // Writes the queued events in one transaction (the end of a frame). While writes keep failing, the
    // tries are spaced out: after k failures in a row the next 2^k - 1 frames skip it, up to about 8 s.
    void WriteBatch();
    // Writes the queued events now, whatever the spacing (shutdown).
    void FlushBatch();
    std::size_t Queued() const { return _batch.size(); }
    AnalyticsOutbox& Outbox() { return *_outbox; }

private:
    std::unique_ptr<AnalyticsOutbox> _outbox;
    std::vector<StoredAnalyticsEvent> _batch;
    std::uint64_t _sequence = 0;
    std::uint64_t _salt = 0;
    RetryBackoff _backoff{511};
};

}  // namespace Platform
