/*
 * Keeps one OpenGL texture per UI texture, keyed by address. Get makes or refreshes the copy when
 * the address, the owner or the version is new, and Prune deletes copies whose texture has gone.
 * Entries hold weak pointers, so the cache does not keep a texture alive.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <vector>

namespace Platform {

TextureCache::~TextureCache() {
    if (!_lifetime.Deletable()) return;
    for (auto& [key, entry] : _entries) glDeleteTextures(1, &entry.name);
}

GLuint TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    // Inserts an empty entry for a new address or finds the existing one, in a single lookup.
    auto [found, made] = _entries.try_emplace(texture.get());
    Entry& entry = found->second;
    if (made) glGenTextures(1, &entry.name);
    // A texture freed and another made at the same address reads as a new texture.
    if (made || entry.texture.lock() != texture || entry.version != texture->Version()) {
        entry.texture = texture;
        entry.version = texture->Version();
        // The OpenGL name is kept and its contents replaced. This leaves the texture bound;
        // SpriteBatch binds its own at each flush.
        Upload(*texture, entry.name);
    }
    return entry.name;
}

void TextureCache::Prune() {
    std::erase_if(_entries, [](auto& item) {
        if (!item.second.texture.expired()) return false;
        glDeleteTextures(1, &item.second.name);
        return true;
    });
}

void TextureCache::Upload(const Texture& texture, GLuint name) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(texture.Pixels().size() * 4);
    for (glm::vec4 pixel : texture.Pixels()) {
        for (int channel = 0; channel < 4; ++channel) {
            // Clamped first, then rounded to nearest: 0.5 gives 128 and 1.2 gives 255.
            bytes.push_back(static_cast<std::uint8_t>(std::clamp(pixel[channel], 0.0f, 1.0f) * 255 + 0.5f));
        }
    }
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bytes.data());
    GLint wrap = texture.WrapMode() == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    GLint filter = texture.Filter() == TextureFilter::Bilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // The default minifying filter expects mipmaps, and just level 0 is uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace Platform
