#pragma once

#include <memory>

#include "platform/core/FrameSystem.h"

namespace Platform {

class World;
class AnalyticsApp;

// Writes the frame's analytics events at the end of every frame, as one transaction.
class AnalyticsBatchWriter : public FrameSystem {
public:
    explicit AnalyticsBatchWriter(World&) {}
    FramePhase Phase() const override { return FramePhase::Late; }
    void Step() override;
    void Watch(std::weak_ptr<AnalyticsApp> app) { _app = std::move(app); }

private:
    std::weak_ptr<AnalyticsApp> _app;
};

}  // namespace Platform
