#include "app/LayerNames.h"

#include "platform/data/Fields.h"

void LayerNames::Reflect(Platform::Fields& fields) {
    fields.Add("Gate", Gate);
}
