#include "app/LayerNames.h"

#include "platform/data/Fields.h"

void LayerNames::Reflect(Platform::Fields& fields) {
    // A layer is a bit of a 32-bit mask: any other number would shift the mask out of range.
    fields.Add("Gate", Gate, {0, 31});
}
