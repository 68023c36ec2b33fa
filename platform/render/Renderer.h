#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Ref.h"

namespace Platform {

class World;
class MeshRenderer;
class BlobShadow;
class Atmosphere;

// Draws a frame, once after its fixed steps (Draw): the mesh renderers seen from Camera::Main() (instanced:
// one draw call per kind of mesh), the live particles, the world-space canvases, then the screen canvases in
// sort order, into the current OpenGL ES 3.0 context at ScreenInfo::Size(). With no current context it draws
// nothing and costs nothing, so headless worlds may have one. Graphics resources are made on the first frame
// drawn and again for a new context. Drawing reads the world and changes nothing in it.
class Renderer : public WorldService {
public:
    explicit Renderer(World& world);
    ~Renderer() override;
    void Draw();

    void Register(MeshRenderer& renderer);
    void Register(BlobShadow& shadow);
    void Register(Atmosphere& atmosphere);
    // The font file of text labels: the first of these that exists.
    static std::vector<std::string> FontCandidates();

    // What the last frame drew (zero before the first one).
    struct Statistics {
        int drawCalls = 0;
        int meshes = 0;
        int particles = 0;
        int shadows = 0;
        int uiQuads = 0;
    };
    const Statistics& LastFrame() const { return _statistics; }

private:
    class Device;
    std::shared_ptr<Device> _device;
    std::vector<Ref<MeshRenderer>> _renderers;
    std::vector<Ref<BlobShadow>> _shadows;
    std::vector<Ref<Atmosphere>> _atmospheres;
    Statistics _statistics;
};

}  // namespace Platform
