#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/data/Fields.h"

// The data types the loader tests read (and the fuzz target feeds): a component and an asset with a
// field of every kind the loader knows. No test framework here, so that the fuzz build can use them.
namespace DataTesting {

enum class Mood { Calm, Angry };
inline constexpr Platform::EnumName<Mood> MoodNames[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
inline std::span<const Platform::EnumName<Mood>> EnumNames(Mood) {
    return MoodNames;
}

// An asset type: every key is optional.
struct Tuning {
    int waves = 3;
    float delay = 0.5f;
    std::string title = "default";
    Platform::TemplateRef unit;
    void Reflect(Platform::Fields& fields) {
        fields.Add("waves", waves);
        fields.Add("delay", delay);
        fields.Add("title", title);
        fields.Add("unit", unit);
    }
};

// A struct written inline in a list.
struct Waypoint {
    glm::vec3 at{0};
    float wait = 0;
    void Reflect(Platform::Fields& fields) {
        fields.Add("at", at);
        fields.Add("wait", wait);
    }
};

// A component with a field of every kind the loader reads.
class Probe : public Platform::Component {
public:
    static inline int created = 0;

    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    std::uint8_t small = 0;
    glm::vec3 offset{0};
    glm::vec4 colour{1};
    glm::quat turn{1, 0, 0, 0};
    Mood mood = Mood::Calm;
    Platform::Ref<Platform::SceneObject> other;
    Platform::Ref<Probe> peer;
    Platform::Ref<Platform::Transform> anchor;
    Platform::TemplateRef unit;
    std::shared_ptr<const Tuning> tuning;
    Platform::Event<> clicked;
    std::vector<int> counts;
    std::vector<Waypoint> path;
    nlohmann::json note;
    int pings = 0;

    void Reflect(Platform::Fields& fields) override {
        fields.Add("count", count);
        fields.Add("speed", speed);
        fields.Add("label", label);
        fields.Add("flag", flag);
        fields.Add("small", small);
        fields.Add("offset", offset);
        fields.Add("colour", colour);
        fields.Add("turn", turn);
        fields.Add("mood", mood);
        fields.Add("other", other);
        fields.Add("peer", peer);
        fields.Add("anchor", anchor);
        fields.Add("unit", unit);
        fields.Add("tuning", tuning);
        fields.Add("clicked", clicked);
        fields.Add("counts", counts);
        fields.Add("path", path);
        fields.Add("note", note);
        fields.Operation("Ping", [this] { ++pings; });
    }
    void OnCreate() override { ++created; }
};

class Marker : public Platform::Component {};

}  // namespace DataTesting
