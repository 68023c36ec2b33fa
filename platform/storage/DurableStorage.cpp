#include "platform/storage/DurableStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform {

#ifdef __EMSCRIPTEN__
// The page (web/storage.js) mounted the data folder and loaded it before main(). Writes through from
// memory to IndexedDB; a sync still running queues the next one, so that the last write is never skipped.
void DurableStorage::Changed() {
    EM_ASM({
        if (!Module.gateholdStorage) return;
        Module.gateholdStorage.sync();
    });
}

bool DurableStorage::Failing() {
    return EM_ASM_INT({ return Module.gateholdStorage && Module.gateholdStorage.failing ? 1 : 0; }) != 0;
}
#else
void DurableStorage::Changed() {}

bool DurableStorage::Failing() {
    return false;
}
#endif

}  // namespace Platform
