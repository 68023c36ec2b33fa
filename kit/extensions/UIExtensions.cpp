/*
 * Searches the scenes on each call and keeps no result between calls.
 */
#include "kit/extensions/UIExtensions.h"

#include <algorithm>

#include "platform/core/Scenes.h"
#include "platform/ui/Canvas.h"

namespace ZeltoGameKit::Extensions {

int UIExtensions::LargestCanvasSortOrder() {
    // Orders -5, 3 and 2 fold to 3.
    int largest = 0;
    for (auto& canvas : Platform::Scenes::FindAll<Platform::Canvas>())
        largest = std::max(largest, canvas->SortOrder());
    return largest;
}

}  // namespace ZeltoGameKit::Extensions
