#include "platform/render/Renderer.h"

#include <SDL2/SDL.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/ParticleEffect.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/ScreenInfo.h"
#include "platform/log/Log.h"
#include "platform/render/Font.h"
#include "platform/render/MeshPass.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/GraphicsContext.h"

namespace Platform {

namespace {

const glm::vec4 SkyColor{0.55f, 0.74f, 0.90f, 1};

std::unique_ptr<Font> LoadFont() {
    auto candidates = Renderer::FontCandidates();
    for (auto& path : candidates) {
        if (!std::filesystem::exists(path)) continue;
        if (auto font = Font::Load(path)) return font;
    }
    Log::Error(fmt::format("No font for text labels: none of {} can be read", fmt::join(candidates, ", ")));
    return nullptr;
}

// Baking takes a while and the result never changes: one font for every context of the process.
const Font* SharedFont() {
    static const std::unique_ptr<Font> font = LoadFont();
    return font.get();
}

// The font atlas as a texture, white with the glyphs' coverage as alpha; mipmapped for small text.
GLuint MakeFontTexture(const Font& font) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(font.Atlas().size() * 4);
    for (std::uint8_t coverage : font.Atlas()) pixels.insert(pixels.end(), {255, 255, 255, coverage});
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Font::AtlasSize, Font::AtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// A soft round dot that particles are drawn with: opaque in the middle, fading to the rim.
GLuint MakeDotTexture() {
    constexpr int Size = 32;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            float distance = glm::length(glm::vec2(x + 0.5f, y + 0.5f) / float(Size) * 2.0f - 1.0f);
            auto alpha = static_cast<std::uint8_t>(255 * glm::clamp((1 - distance) * 3, 0.0f, 1.0f));
            pixels.insert(pixels.end(), {255, 255, 255, alpha});
        }
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Size, Size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// Each live particle as a dot facing the camera, sized with its effect's scale.
int PaintParticles(const ParticleEffect& effect, glm::vec3 right, glm::vec3 up, GLuint dot, SpriteBatch& batch) {
    glm::mat4 toWorld = effect.Transform().LocalToWorld();
    glm::vec3 scale = effect.Transform().LossyScale();
    float worldScale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    for (auto& particle : effect.Particles()) {
        glm::vec3 centre(toWorld * glm::vec4(particle.position, 1));
        glm::vec3 across = right * (particle.size * worldScale / 2);
        glm::vec3 along = up * (particle.size * worldScale / 2);
        batch.Quad(dot,
                   {{{centre - across - along, {0, 0}}, {centre + across - along, {1, 0}}, {centre + across + along, {1, 1}},
                     {centre - across + along, {0, 1}}}},
                   particle.color);
    }
    return static_cast<int>(effect.Particles().size());
}

MeshInstance InstanceOf(const MeshRenderer& renderer) {
    glm::mat4 model = renderer.Transform().LocalToWorld();
    return {model, glm::transpose(glm::inverse(glm::mat3(model))), renderer.Color()};
}

}  // namespace

// The graphics resources of one context, shared by every world drawn in it (compiling shaders is slow).
class Renderer::Device {
public:
    // Kept until another context replaces it, so that a new world in the same window starts at once.
    static std::shared_ptr<Device> OfCurrentContext() {
        static std::shared_ptr<Device> shared;
        if (!shared || shared->lifetime.context != GraphicsContext::Current()) shared = std::make_shared<Device>();
        return shared;
    }

    Device()
        : font(SharedFont()), fontTexture(font ? MakeFontTexture(*font) : 0), dotTexture(MakeDotTexture()),
          painter(font, fontTexture, textures) {}
    ~Device() {
        if (!lifetime.Deletable()) return;
        glDeleteTextures(1, &fontTexture);
        glDeleteTextures(1, &dotTexture);
    }

    GlLifetime lifetime;
    MeshPass meshes;
    SpriteBatch sprites;
    TextureCache textures;
    const Font* font;
    GLuint fontTexture;
    GLuint dotTexture;
    UiPainter painter;
    MeshInstances instances;
};

Renderer::Renderer(World&) {}
Renderer::~Renderer() = default;

void Renderer::Register(MeshRenderer& renderer) { _renderers.push_back(renderer.Self<MeshRenderer>()); }

std::vector<std::string> Renderer::FontCandidates() {
    std::vector<std::string> candidates;
    if (char* base = SDL_GetBasePath()) {
        candidates.push_back(std::string(base) + "fonts/DejaVuSans.ttf");
        SDL_free(base);
    }
    candidates.push_back(GATEHOLD_BUILD_FONT);
    return candidates;
}

void Renderer::Step() {
    _statistics = {};
    std::erase_if(_renderers, [](const Ref<MeshRenderer>& renderer) { return !renderer; });
    if (!GraphicsContext::Exists() || !GraphicsContext::FrameShown()) return;
    if (!_device || _device->lifetime.context != GraphicsContext::Current()) _device = Device::OfCurrentContext();
    glm::vec2 screen = ScreenInfo::Size();
    glViewport(0, 0, GLsizei(screen.x), GLsizei(screen.y));
    glDisable(GL_SCISSOR_TEST);
    glClearColor(SkyColor.r, SkyColor.g, SkyColor.b, SkyColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    auto* ui = World::Current().FindService<UiSystem>();
    auto canvases = ui ? ui->Canvases() : std::vector<Ref<Canvas>>();
    if (auto camera = Camera::Main()) {
        glm::mat4 view = camera->ViewMatrix();
        glm::mat4 viewProjection = camera->ProjectionMatrix() * view;
        for (auto& list : _device->instances) list.clear();
        for (auto& renderer : _renderers) {
            if (!renderer->Object().ActiveInHierarchy() || renderer->Object().IsDestroying()) continue;
            _device->instances[static_cast<int>(renderer->Mesh())].push_back(InstanceOf(*renderer));
            ++_statistics.meshes;
        }
        _statistics.drawCalls += _device->meshes.Draw(viewProjection, glm::determinant(view) < 0, _device->instances);

        // Particles and world-space canvases (farthest first) blend over the meshes.
        std::vector<Ref<Canvas>> inWorld;
        std::copy_if(canvases.begin(), canvases.end(), std::back_inserter(inWorld), [](auto& c) { return !c->IsScreenSpace(); });
        glm::vec3 eye = camera->Transform().Position();
        std::stable_sort(inWorld.begin(), inWorld.end(), [eye](auto& a, auto& b) {
            return glm::distance(a->Transform().Position(), eye) > glm::distance(b->Transform().Position(), eye);
        });
        _device->sprites.Begin(viewProjection, true);
        glm::vec3 right = camera->Transform().Right(), up = camera->Transform().Up();
        for (auto& effect : World::Current().FindAll<ParticleEffect>()) {
            _statistics.particles += PaintParticles(*effect, right, up, _device->dotTexture, _device->sprites);
        }
        for (auto& canvas : inWorld) {
            for (auto& item : ui->DrawList(*canvas)) _device->painter.Paint(item, _device->sprites);
        }
        auto counts = _device->sprites.End();
        _statistics.drawCalls += counts.drawCalls;
        _statistics.uiQuads += counts.quads;
    }

    _device->sprites.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -10000.0f, 10000.0f), false);
    for (auto& canvas : canvases) {
        if (!canvas->IsScreenSpace()) continue;
        for (auto& item : ui->DrawList(*canvas)) _device->painter.Paint(item, _device->sprites);
    }
    auto counts = _device->sprites.End();
    _statistics.drawCalls += counts.drawCalls;
    _statistics.uiQuads += counts.quads;
    _device->textures.Prune();
}

}  // namespace Platform
