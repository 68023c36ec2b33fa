#include "platform/storage/DurableStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform {

#ifdef __EMSCRIPTEN__
// The page mounted WebFolder and loaded it before main(). Writes through from memory to IndexedDB; a
// sync still running queues the next one, so that the last write is never skipped.
void DurableStorage::Changed() {
    EM_ASM({
        if (!Module.gateholdStorage) return;
        Module.gateholdStorage.sync();
    });
}
#else
void DurableStorage::Changed() {}
#endif

}  // namespace Platform
