#include "platform/render/Renderer.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/ParticleEffect.h"
#include "platform/animation/ParticleEffects.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/ScreenInfo.h"
#include "platform/log/Log.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Font.h"
#include "platform/render/MeshPass.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MultisampleTarget.h"
#include "platform/render/RenderScale.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/GraphicsContext.h"

namespace Platform {

namespace {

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

// A square coverage image of `size` a side at half the size, each value the mean of its four.
std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& image, int size) {
    int half = size / 2;
    std::vector<std::uint8_t> smaller(static_cast<std::size_t>(half) * half);
    for (int y = 0; y < half; ++y) {
        const std::uint8_t* top = &image[static_cast<std::size_t>(2 * y) * size];
        const std::uint8_t* bottom = top + size;
        for (int x = 0; x < half; ++x) {
            int sum = top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1];
            smaller[static_cast<std::size_t>(y) * half + x] = static_cast<std::uint8_t>((sum + 2) / 4);
        }
    }
    return smaller;
}

// The font atlas as a texture, white with the glyphs' coverage as alpha, mipmapped for small text. The
// levels are averaged here from the coverage: a driver's own mipmaps of a large atlas cost a software
// renderer a good part of the start.
GLuint MakeFontTexture(const Font& font) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> coverage = font.Atlas();
    std::vector<std::uint8_t> pixels;
    int level = 0;
    for (int size = Font::AtlasSize; size >= 1; size /= 2, ++level) {
        pixels.assign(coverage.size() * 2, 255);
        for (std::size_t i = 0; i < coverage.size(); ++i) pixels[2 * i + 1] = coverage[i];
        glTexImage2D(GL_TEXTURE_2D, level, GL_LUMINANCE_ALPHA, size, size, 0, GL_LUMINANCE_ALPHA,
                     GL_UNSIGNED_BYTE, pixels.data());
        coverage = HalfSize(coverage, size);
    }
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
int PaintParticles(const ParticleEffect& effect, glm::vec3 right, glm::vec3 up, GLuint dot,
                   SpriteBatch& batch) {
    glm::mat4 toWorld = effect.Transform().LocalToWorld();
    glm::vec3 scale = effect.Transform().LossyScale();
    float worldScale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    for (auto& particle : effect.Particles()) {
        glm::vec3 centre(toWorld * glm::vec4(particle.position, 1));
        glm::vec3 across = right * (particle.size * worldScale / 2);
        glm::vec3 along = up * (particle.size * worldScale / 2);
        batch.Quad(dot,
                   {{{centre - across - along, {0, 0}},
                     {centre + across - along, {1, 0}},
                     {centre + across + along, {1, 1}},
                     {centre - across + along, {0, 1}}}},
                   particle.color);
    }
    return static_cast<int>(effect.Particles().size());
}

// A flat dark disc on the ground under the shadow's object, fading to its rim.
void PaintShadow(const BlobShadow& shadow, GLuint dot, SpriteBatch& batch) {
    constexpr float AboveGround = 0.03f;
    glm::vec3 at = shadow.Transform().Position();
    glm::vec3 centre(at.x, AboveGround, at.z);
    float r = shadow.Radius();
    batch.Quad(dot,
               {{{centre + glm::vec3(-r, 0, -r), {0, 0}},
                 {centre + glm::vec3(r, 0, -r), {1, 0}},
                 {centre + glm::vec3(r, 0, r), {1, 1}},
                 {centre + glm::vec3(-r, 0, r), {0, 1}}}},
               glm::vec4(0, 0, 0, shadow.Opacity()));
}

// The sky's projection: the screen in pixels, with z -1 on the far plane (depth 1, where the depth buffer
// is cleared to), behind every mesh.
glm::mat4 SkyProjection(glm::vec2 screen) {
    return glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);
}

// The sky behind everything: a full-screen quad on the far plane from the horizon colour at the bottom to the
// top colour.
void PaintSky(const Atmosphere* atmosphere, glm::vec2 screen, SpriteBatch& batch) {
    Atmosphere plain;
    const Atmosphere& air = atmosphere ? *atmosphere : plain;
    constexpr float Far = -1;
    batch.Quad(0,
               {{{{0, 0, Far}, {0, 0}},
                 {{screen.x, 0, Far}, {1, 0}},
                 {{screen.x, screen.y, Far}, {1, 1}},
                 {{0, screen.y, Far}, {0, 1}}}},
               std::array<glm::vec4, 4>{air.SkyHorizon(), air.SkyHorizon(), air.SkyTop(), air.SkyTop()});
}

MeshInstance InstanceOf(const MeshRenderer& renderer) {
    return {renderer.Transform().LocalToWorld(), renderer.Color()};
}

}  // namespace

// The graphics resources of one context, shared by every world drawn in it (compiling shaders is slow).
class Renderer::Device {
public:
    // Kept until another context replaces it, so that a new world in the same window starts at once.
    static std::shared_ptr<Device> OfCurrentContext() {
        static std::shared_ptr<Device> shared;
        if (!shared || shared->lifetime.context != GraphicsContext::Current())
            shared = std::make_shared<Device>();
        return shared;
    }

    Device()
        : font(SharedFont()),
          fontTexture(font ? MakeFontTexture(*font) : 0),
          dotTexture(MakeDotTexture()),
          painter(font, fontTexture, textures) {}
    ~Device() {
        if (!lifetime.Deletable()) return;
        glDeleteTextures(1, &fontTexture);
        glDeleteTextures(1, &dotTexture);
        if (lastFrameDone) glDeleteSync(lastFrameDone);
    }

    // A browser frame ends by itself and WebGL allows no waiting: the page keeps no fence.
    void WaitForLastFrame() {
#ifndef __EMSCRIPTEN__
        if (!lastFrameDone) return;
        constexpr GLuint64 OneSecond = 1'000'000'000;
        glClientWaitSync(lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, OneSecond);
        glDeleteSync(lastFrameDone);
        lastFrameDone = nullptr;
#endif
    }
    void EndFrame() {
#ifndef __EMSCRIPTEN__
        lastFrameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
    }

    GlLifetime lifetime;
    MultisampleTarget multisample;
    MeshPass meshes;
    SpriteBatch sprites;
    TextureCache textures;
    const Font* font;
    GLuint fontTexture;
    GLuint dotTexture;
    UiPainter painter;
    MeshInstances instances;
    // The end of the last frame drawn: the next one waits for it, so that a renderer that never waits
    // to present (offscreen) keeps one frame in flight instead of queueing frames without end.
    GLsync lastFrameDone = nullptr;
};

Renderer::Renderer(World&) {}
Renderer::~Renderer() = default;

namespace {
// Drops the references to destroyed components. Every drawn frame does; registering does too before the
// list would grow, so that a run that never draws keeps its memory flat.
template <class T>
void DropDestroyed(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& item) { return !item; });
}

// What the frame draws of the scenes: objects active and not on their way out.
bool Drawn(const SceneObject& object) {
    return object.ActiveInHierarchy() && !object.IsDestroying();
}

template <class T>
void Join(std::vector<Ref<T>>& list, T& item) {
    if (list.size() == list.capacity()) DropDestroyed(list);
    list.push_back(item.template Self<T>());
}
}  // namespace

void Renderer::Register(MeshRenderer& renderer) {
    Join(_renderers, renderer);
}

void Renderer::Register(BlobShadow& shadow) {
    Join(_shadows, shadow);
}

void Renderer::Register(Atmosphere& atmosphere) {
    Join(_atmospheres, atmosphere);
}

std::vector<std::string> Renderer::FontCandidates() {
    std::vector<std::string> candidates;
    if (char* base = SDL_GetBasePath()) {
        candidates.push_back(std::string(base) + "fonts/DejaVuSans.ttf");
        SDL_free(base);
    }
    candidates.push_back(GATEHOLD_BUILD_FONT);
    return candidates;
}

void Renderer::Draw() {
    _statistics = {};
    if (!GraphicsContext::Exists()) return;
    DropDestroyed(_renderers);
    DropDestroyed(_shadows);
    if (!_device || _device->lifetime.context != GraphicsContext::Current())
        _device = Device::OfCurrentContext();
    _device->WaitForLastFrame();
    _device->sprites.BeginFrame();
    glm::vec2 screen = ScreenInfo::Size();
    DropDestroyed(_atmospheres);
    const Atmosphere* atmosphere = nullptr;
    for (auto& air : _atmospheres) {
        if (Drawn(air->Object())) {
            atmosphere = air.Get();
            break;
        }
    }
    int samples = atmosphere && !RenderScale::Capped() ? atmosphere->AntiAliasing() : 0;
    _device->multisample.Begin(glm::ivec2(screen), samples);
    glViewport(0, 0, GLsizei(screen.x), GLsizei(screen.y));
    glDisable(GL_SCISSOR_TEST);
    // Colour and depth at once: the browser then leaves out its own clear of the page's next frame, and the
    // frame starts from nothing rather than from the last one's pixels.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glm::mat4 screenProjection = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -10000.0f, 10000.0f);

    auto* ui = World::Current().FindService<UiSystem>();
    auto canvases = ui ? ui->Canvases() : std::vector<Ref<Canvas>>();
    auto camera = Camera::Main();
    glm::mat4 viewProjection(1);
    if (camera) {
        glm::mat4 view = camera->ViewMatrix();
        viewProjection = camera->ProjectionMatrix() * view;
        for (auto& list : _device->instances) list.clear();
        for (auto& renderer : _renderers) {
            if (!Drawn(renderer->Object())) continue;
            _device->instances[static_cast<int>(renderer->Mesh())].push_back(InstanceOf(*renderer));
            ++_statistics.meshes;
        }
        Fog fog{camera->Transform().Position()};
        if (atmosphere)
            fog = {fog.eye, glm::vec3(atmosphere->SkyHorizon()), atmosphere->FogStart(),
                   atmosphere->FogEnd()};
        _statistics.drawCalls +=
            _device->meshes.Draw(viewProjection, glm::determinant(view) < 0, fog, _device->instances);
    }
    _device->sprites.Begin(SkyProjection(screen), SpriteBatch::Pass::Behind);
    PaintSky(atmosphere, screen, _device->sprites);
    _statistics.drawCalls += _device->sprites.End().drawCalls;

    if (camera) {
        // Particles and world-space canvases (farthest first) blend over the meshes and the sky.
        std::vector<Ref<Canvas>> inWorld;
        std::copy_if(canvases.begin(), canvases.end(), std::back_inserter(inWorld),
                     [](auto& c) { return !c->IsScreenSpace(); });
        glm::vec3 eye = camera->Transform().Position();
        std::stable_sort(inWorld.begin(), inWorld.end(), [eye](auto& a, auto& b) {
            return glm::distance(a->Transform().Position(), eye) >
                   glm::distance(b->Transform().Position(), eye);
        });
        _device->sprites.Begin(viewProjection, SpriteBatch::Pass::InScene);
        for (auto& shadow : _shadows) {
            if (!Drawn(shadow->Object())) continue;
            PaintShadow(*shadow, _device->dotTexture, _device->sprites);
            ++_statistics.shadows;
        }
        glm::vec3 right = camera->Transform().Right(), up = camera->Transform().Up();
        if (auto* effects = World::Current().FindService<ParticleEffects>()) {
            for (auto& effect : effects->Live()) {
                if (!Drawn(effect->Object())) continue;
                _statistics.particles +=
                    PaintParticles(*effect, right, up, _device->dotTexture, _device->sprites);
            }
        }
        for (auto& canvas : inWorld) {
            for (auto& item : ui->DrawList(*canvas)) _device->painter.Paint(item, _device->sprites);
        }
        auto counts = _device->sprites.End();
        _statistics.drawCalls += counts.drawCalls;
        _statistics.uiQuads += counts.quads;
    }

    _device->sprites.Begin(screenProjection, SpriteBatch::Pass::Over);
    for (auto& canvas : canvases) {
        if (!canvas->IsScreenSpace()) continue;
        for (auto& item : ui->DrawList(*canvas)) _device->painter.Paint(item, _device->sprites);
    }
    auto counts = _device->sprites.End();
    _statistics.drawCalls += counts.drawCalls;
    _statistics.uiQuads += counts.quads;
    _device->multisample.End();
    _device->textures.Prune();
    _device->EndFrame();
}

}  // namespace Platform
