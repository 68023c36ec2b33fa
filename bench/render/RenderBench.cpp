#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/ScreenInfo.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/window/Window.h"

using namespace Platform;

namespace {

constexpr int Soldiers = 300;

void Part(World& world, SceneObject& parent, PrimitiveMesh mesh, glm::vec3 position, glm::vec3 scale, glm::vec4 color) {
    SceneObject& part = world.CreateObject("Part");
    part.Transform().SetParent(parent.TransformRef(), false);
    part.Transform().SetLocalPosition(position);
    part.Transform().SetLocalScale(scale);
    auto& renderer = part.Add<MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetColor(color);
}

// A soldier as the templates make one: body, head, helmet in the team's colour, a shield, and for every
// tenth a treasure chest on its back.
void Soldier(World& world, int index) {
    SceneObject& root = world.CreateObject("Soldier");
    root.Transform().SetPosition({(index % 20 - 9.5f) * 1.2f, 0, index / 20 * 1.6f});
    glm::vec4 team = index % 2 ? glm::vec4(0.2f, 0.4f, 0.9f, 1) : glm::vec4(0.9f, 0.25f, 0.2f, 1);
    Part(world, root, PrimitiveMesh::Capsule, {0, 0.6f, 0}, {0.5f, 0.35f, 0.5f}, {0.8f, 0.7f, 0.55f, 1});
    Part(world, root, PrimitiveMesh::Sphere, {0, 1.25f, 0}, glm::vec3(0.35f), {0.95f, 0.8f, 0.65f, 1});
    Part(world, root, PrimitiveMesh::Cylinder, {0, 1.45f, 0}, {0.38f, 0.06f, 0.38f}, team);
    Part(world, root, PrimitiveMesh::Cube, {0.3f, 0.7f, 0.15f}, {0.1f, 0.45f, 0.35f}, team);
    if (index % 10 == 0) Part(world, root, PrimitiveMesh::Cube, {0, 0.9f, -0.3f}, {0.4f, 0.3f, 0.25f}, {0.95f, 0.8f, 0.1f, 1});
}

// The heads-up display's weight: a few labels and bars on a scaled screen canvas.
void Hud(World& world) {
    SceneObject& canvas = world.CreateObject("Hud");
    canvas.Add<CanvasScaler>();
    canvas.Add<Canvas>();
    for (int i = 0; i < 4; ++i) {
        SceneObject& label = world.CreateObject("Label");
        label.Transform().SetParent(canvas.TransformRef(), false);
        auto& rect = label.Add<RectangleTransform>();
        rect.SetAnchorMin({0.5f, 1});
        rect.SetAnchorMax({0.5f, 1});
        rect.SetSizeDelta({900, 100});
        rect.SetAnchoredPosition({0, -80.0f - 120 * i});
        label.Add<Image>().SetColor({0, 0, 0, 0.4f});
        label.Add<TextLabel>().SetText("LEVEL 12   1250 POINTS");
    }
}

void BuildScene(World& world) {
    SceneObject& camera = world.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.Transform().SetPosition({0, 18, -12});
    camera.Transform().LookAt({0, 0, 12});
    camera.Add<Camera>();
    SceneObject& ground = world.CreateObject("Ground");
    ground.Transform().SetPosition({0, 0, 12});
    ground.Transform().SetLocalScale({3, 1, 4});
    auto& plane = ground.Add<MeshRenderer>();
    plane.SetMesh(PrimitiveMesh::Plane);
    plane.SetColor({0.4f, 0.65f, 0.3f, 1});
    for (int i = 0; i < Soldiers; ++i) Soldier(world, i);
    Hud(world);
}

// An offscreen window with the scene in its own world, its first frame drawn.
struct DrawnScene {
    std::unique_ptr<Window> window = Window::Open({WindowMode::Offscreen});
    World world;

    // False when there is no window to draw in.
    bool Start() {
        if (!window) return false;
        world.Service<Renderer>();
        BuildScene(world);
        DrawFrame();
        return true;
    }
    // Steps one frame and waits until the device has finished it.
    void DrawFrame() {
        world.Step(1.0f / 60);
        window->Present();
        glFinish();
    }
};

// From nothing to the first frame finished: the window and its context, the font, the shaders, the scene.
void StartToFirstFrame(benchmark::State& state) {
    Log::SetConsole(false);
    for (auto _ : state) {
        DrawnScene scene;
        if (!scene.Start()) return state.SkipWithError("no offscreen window");
    }
}
// Once, in a fresh process: later runs would find the font already baked.
BENCHMARK(StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// A frame of 300 soldiers of four or five primitives each, a ground and a HUD, at 540 x 960.
void FrameWith300Soldiers(benchmark::State& state) {
    DrawnScene scene;
    if (!scene.Start()) return state.SkipWithError("no offscreen window");
    for (auto _ : state) scene.DrawFrame();
    auto& drawn = scene.world.Service<Renderer>().LastFrame();
    state.counters["meshes"] = drawn.meshes;
    state.counters["drawCalls"] = drawn.drawCalls;
    state.counters["width"] = ScreenInfo::Size().x;
    state.counters["height"] = ScreenInfo::Size().y;
}
BENCHMARK(FrameWith300Soldiers)->Unit(benchmark::kMillisecond);

}  // namespace
