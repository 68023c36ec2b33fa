/*
 * Lists the label's own data fields after those inherited from Graphic.
 */
#include "platform/ui/TextLabel.h"

namespace Platform {

void TextLabel::Reflect(Fields& fields) {
    Graphic::Reflect(fields);
    fields.Add("text", _text);
    fields.Add("fontSize", _fontSize);
    fields.Add("alignment", _alignment);
}

}  // namespace Platform
