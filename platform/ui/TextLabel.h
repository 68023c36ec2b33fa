#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"

namespace Platform {

// A line (or lines, split at '\n') of text in the element's rectangle, in the DejaVu Sans font.
// Fields: those of Graphic, "text", "fontSize" (the line height in layout units), "alignment" (a
// TextAlignment name, default "MiddleCenter"), "outlineColor" and "outlineWidth" (layout units; 0, the
// default, draws none): a rim of that colour round every glyph keeps text over the scene readable on any
// ground. The rim fades with the label's own alpha.
class TextLabel : public Graphic {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    glm::vec4 OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(glm::vec4 color) { _outlineColor = color; }
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width) { _outlineWidth = width; }

    void Reflect(Fields& fields) override;

private:
    std::string _text;
    float _fontSize = 36;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
    glm::vec4 _outlineColor{0, 0, 0, 1};
    float _outlineWidth = 0;
};

}  // namespace Platform
