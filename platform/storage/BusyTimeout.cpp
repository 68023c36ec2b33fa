/*
 * Holds one process-wide wait in milliseconds, shared by its readers.
 */
#include "platform/storage/BusyTimeout.h"

namespace Platform {
namespace {
int timeout = 2000;
}

int BusyTimeout::Milliseconds() {
    return timeout;
}

void BusyTimeout::Set(int milliseconds) {
    timeout = milliseconds;
}

}  // namespace Platform
