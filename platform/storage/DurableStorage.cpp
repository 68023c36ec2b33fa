#include "platform/storage/DurableStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform {

#ifdef __EMSCRIPTEN__
// The page mounted WebFolder and loaded it before main(). Writes through from memory to IndexedDB; a
// sync still running queues the next one, so that the last write is never skipped.
void DurableStorage::Changed() {
    // The formatter would break the JavaScript bodies.
    // clang-format off
    EM_ASM({
        if (!Module.gateholdStorage) return;
        Module.gateholdStorage.sync();
    });
    // clang-format on
}
#else
void DurableStorage::Changed() {}
#endif

}  // namespace Platform
