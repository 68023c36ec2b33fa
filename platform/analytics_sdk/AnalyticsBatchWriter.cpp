/*
 * Holds the app weakly, so frames after its end write nothing.
 */
#include "platform/analytics_sdk/AnalyticsBatchWriter.h"

#include "platform/analytics_sdk/AnalyticsApp.h"

namespace Platform {

void AnalyticsBatchWriter::Step() {
    if (auto app = _app.lock()) app->WriteBatch();
}

}  // namespace Platform
