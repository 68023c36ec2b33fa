#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/GlLifetime.h"
#include "platform/render/GlProgram.h"
#include "platform/ui/Texture.h"

namespace Platform {

// The device copies of the UI's textures: made on first use, uploaded again after Texture::Apply(), freed
// once their texture is gone.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const std::shared_ptr<Texture>& texture);
    // Frees the copies of textures that no longer exist.
    void Prune();

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        GLuint name = 0;
        std::uint64_t version = 0;
    };
    static void Upload(const Texture& texture, GLuint name);

    GlLifetime _lifetime;
    std::unordered_map<const Texture*, Entry> _entries;
};

}  // namespace Platform
