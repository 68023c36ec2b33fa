/*
 * Adds the label's text, size, alignment and outline fields after those its Graphic base reflects.
 */
#include "platform/ui/TextLabel.h"

namespace Platform {

void TextLabel::Reflect(Fields& fields) {
    Graphic::Reflect(fields);
    fields.Add("text", _text);
    fields.Add("fontSize", _fontSize);
    fields.Add("alignment", _alignment);
    fields.Add("outlineColor", _outlineColor);
    fields.Add("outlineWidth", _outlineWidth, {0.0f, 1000.0f});
}

}  // namespace Platform
