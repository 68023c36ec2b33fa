#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/ScreenInfo.h"
#include "platform/log/Log.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/BlobShadow.h"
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

// The meshes and shadows of the soldier templates, rebuilt without their game components: what the
// renderer sees of a soldier.
struct Part {
    std::string id;
    std::string parent;
    glm::vec3 position{0};
    glm::vec3 rotation{0};
    glm::vec3 scale{1};
    std::optional<std::pair<PrimitiveMesh, glm::vec4>> mesh;
    std::optional<float> shadow;
};

glm::vec3 Vec3(const nlohmann::json& object, const char* key, glm::vec3 fallback) {
    if (!object.contains(key)) return fallback;
    auto& v = object[key];
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

std::vector<Part> ReadTemplate(const std::string& file) {
    std::ifstream in(std::string(GATEHOLD_SOURCE_DIR "/assets/templates/") + file);
    std::vector<Part> parts;
    for (auto& object : nlohmann::json::parse(in)) {
        Part part{object["id"],
                  object.value("parent", ""),
                  Vec3(object, "position", glm::vec3(0)),
                  Vec3(object, "rotation", glm::vec3(0)),
                  Vec3(object, "scale", glm::vec3(1)),
                  std::nullopt,
                  std::nullopt};
        for (auto& component : object.value("components", nlohmann::json::array())) {
            if (component["type"] == "MeshRenderer") {
                PrimitiveMesh mesh = PrimitiveMesh::Cube;
                for (auto [kind, name] : PrimitiveMeshNames) {
                    if (component.value("mesh", "Cube") == name) mesh = kind;
                }
                auto& c = component["color"];
                part.mesh = {{mesh, {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1}}};
            }
            if (component["type"] == "BlobShadow") part.shadow = component.value("radius", 1.0f);
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

void Soldier(World& world, const std::vector<Part>& parts, glm::vec3 position) {
    std::map<std::string, SceneObject*> made;
    for (auto& part : parts) {
        SceneObject& object = world.CreateObject(part.id);
        if (auto parent = made.find(part.parent); parent != made.end())
            object.Transform().SetParent(parent->second->TransformRef(), false);
        object.Transform().SetLocalPosition(part.parent.empty() ? position : part.position);
        object.Transform().SetLocalEulerAngles(part.rotation);
        object.Transform().SetLocalScale(part.scale);
        if (part.mesh) {
            auto& renderer = object.Add<MeshRenderer>();
            renderer.SetMesh(part.mesh->first);
            renderer.SetColor(part.mesh->second);
        }
        if (part.shadow) object.Add<BlobShadow>();
        made[part.id] = &object;
    }
}

// Soldiers as the shipped templates make them, allies and enemies in turn, in rows before the camera.
void Soldiers(World& world, int count) {
    static const std::vector<Part> ally = ReadTemplate("ally.json");
    static const std::vector<Part> enemy = ReadTemplate("enemy.json");
    int perRow = count > 300 ? 40 : 20;
    for (int i = 0; i < count; ++i) {
        glm::vec3 position((i % perRow - perRow / 2 + 0.5f) * 2.6f, 0, float(i / perRow) * 3.0f);
        Soldier(world, i % 2 ? ally : enemy, position);
    }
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

// A body is the soldier's model alone: it casts no shadow of its own.
std::vector<Part> Body(std::vector<Part> soldier) {
    for (auto& part : soldier) part.shadow.reset();
    return soldier;
}

// As many fallen bodies as the death effects let lie at once (their "_maxBodies"), allies and enemies in
// turn, in a row in front of the soldiers: the meshes a mass kill adds for a second and a half.
void FallenBodies(World& world) {
    std::ifstream in(std::string(GATEHOLD_SOURCE_DIR "/assets/templates/effects/enemy_death_gate.json"));
    int most = 0;
    for (auto& object : nlohmann::json::parse(in)) {
        for (auto& component : object.value("components", nlohmann::json::array())) {
            if (component["type"] == "FallenBody") most = component.value("_maxBodies", 0);
        }
    }
    static const std::vector<Part> ally = Body(ReadTemplate("ally.json"));
    static const std::vector<Part> enemy = Body(ReadTemplate("enemy.json"));
    for (int i = 0; i < most; ++i)
        Soldier(world, i % 2 ? ally : enemy, glm::vec3((i - most / 2 + 0.5f) * 2.6f, 0, -3));
}

void BuildScene(World& world, int soldiers, bool fallenBodies = false) {
    SceneObject& camera = world.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.Transform().SetPosition({0, 38, -30});
    camera.Transform().LookAt({0, 0, 20});
    camera.Add<Camera>();
    SceneObject& ground = world.CreateObject("Ground");
    ground.Transform().SetPosition({0, 0, 12});
    ground.Transform().SetLocalScale({12, 1, 8});
    auto& plane = ground.Add<MeshRenderer>();
    plane.SetMesh(PrimitiveMesh::Plane);
    plane.SetColor({0.4f, 0.65f, 0.3f, 1});
    Soldiers(world, soldiers);
    if (fallenBodies) FallenBodies(world);
    Hud(world);
    // The game's air: its sky, fog and four samples per pixel.
    world.CreateObject("Atmosphere").Add<Atmosphere>().SetAntiAliasing(4);
}

// An offscreen window with the scene in its own world, its first frame drawn.
struct DrawnScene {
    std::unique_ptr<Window> window = Window::Open({WindowMode::Offscreen});
    World world;

    // False when there is no window to draw in.
    bool Start(int soldiers, bool fallenBodies = false) {
        if (!window) return false;
        world.Service<Renderer>();
        BuildScene(world, soldiers, fallenBodies);
        DrawFrame();
        return true;
    }
    // Steps one frame, draws it and waits until the device has finished it.
    void DrawFrame() {
        world.Step(1.0f / 60);
        world.Service<Renderer>().Draw();
        window->Present();
        glFinish();
    }
};

// From nothing to the first frame finished: the window and its context, the font, the shaders, the scene.
void StartToFirstFrame(benchmark::State& state) {
    Log::SetConsole(false);
    for (auto _ : state) {
        DrawnScene scene;
        if (!scene.Start(300)) return state.SkipWithError("no offscreen window");
    }
}
// Once, in a fresh process: later runs would find the font already baked.
BENCHMARK(StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// A frame of soldiers as the templates make them (about twenty meshes and a shadow each), a ground and
// a HUD, at 540 x 960.
void DrawFrames(benchmark::State& state, bool fallenBodies) {
    DrawnScene scene;
    if (!scene.Start(static_cast<int>(state.range(0)), fallenBodies))
        return state.SkipWithError("no offscreen window");
    for (auto _ : state) scene.DrawFrame();
    auto& drawn = scene.world.Service<Renderer>().LastFrame();
    state.counters["meshes"] = drawn.meshes;
    state.counters["drawCalls"] = drawn.drawCalls;
    state.counters["width"] = ScreenInfo::Size().x;
    state.counters["height"] = ScreenInfo::Size().y;
}

void FrameWithSoldiers(benchmark::State& state) {
    DrawFrames(state, false);
}
BENCHMARK(FrameWithSoldiers)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same with the most fallen bodies that may lie at once, as a mass kill leaves them.
void FrameWithSoldiersAndFallenBodies(benchmark::State& state) {
    DrawFrames(state, true);
}
BENCHMARK(FrameWithSoldiersAndFallenBodies)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
