#include "platform/ui/Texture.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Texture::Texture(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(std::size_t(_width) * _height, glm::vec4(0)) {}

void Texture::SetPixel(int x, int y, glm::vec4 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[std::size_t(y) * _width + x] = color;
}

glm::vec4 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return glm::vec4(0);
    return _pixels[std::size_t(y) * _width + x];
}

// The texel at integer coordinates that may lie outside the texture, wrapped as the device would.
glm::vec4 Texture::Texel(int x, int y) const {
    auto wrap = [this](int coordinate, int size) {
        if (_wrap == TextureWrap::Clamp) return std::clamp(coordinate, 0, size - 1);
        int wrapped = coordinate % size;
        return wrapped < 0 ? wrapped + size : wrapped;
    };
    return GetPixel(wrap(x, _width), wrap(y, _height));
}

glm::vec4 Texture::Sample(glm::vec2 uv) const {
    glm::vec2 position = uv * glm::vec2(_width, _height);
    if (_filter == TextureFilter::Point)
        return Texel(int(std::floor(position.x)), int(std::floor(position.y)));
    // Texel centres sit at half-integer positions; blend the four around the sample point.
    glm::vec2 shifted = position - 0.5f;
    glm::vec2 base = glm::floor(shifted);
    glm::vec2 f = shifted - base;
    int x = int(base.x);
    int y = int(base.y);
    glm::vec4 bottom = glm::mix(Texel(x, y), Texel(x + 1, y), f.x);
    glm::vec4 top = glm::mix(Texel(x, y + 1), Texel(x + 1, y + 1), f.x);
    return glm::mix(bottom, top, f.y);
}

}  // namespace Platform
