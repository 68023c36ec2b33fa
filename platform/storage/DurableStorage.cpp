#include "platform/storage/DurableStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform {

#ifdef __EMSCRIPTEN__
// The page (web/storage.js) mounted the data folder and loaded it before main(). Writes through from
// memory to IndexedDB; a sync still running queues the next one, so that the last write is never skipped.
void DurableStorage::Changed() {
    // The formatter would break the JavaScript bodies.
    // clang-format off
    EM_ASM({
        if (!Module.gateholdStorage) return;
        Module.gateholdStorage.sync();
    });
    // clang-format on
}

bool DurableStorage::Failing() {
    // clang-format off
    return EM_ASM_INT({
        return Module.gateholdStorage && Module.gateholdStorage.failing ? 1 : 0;
    }) != 0;
    // clang-format on
}
#else
void DurableStorage::Changed() {}

bool DurableStorage::Failing() {
    return false;
}
#endif

}  // namespace Platform
