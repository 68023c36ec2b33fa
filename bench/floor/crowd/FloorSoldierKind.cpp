/*
 * Turns a soldier template and the controller asset it names into arrays linked by index. Names
 * are resolved once, at load: a state's clip and a transition's target become positions in the
 * asset's own lists, which also fit the kind's lists because clips and states are appended in file
 * order. An unreadable file, a missing component or an unknown name throws, so no half-filled kind
 * is returned.
 */
#include "bench/floor/crowd/FloorSoldierKind.h"

#include <fstream>
#include <stdexcept>

namespace {

nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return nlohmann::json::parse(in);
}

// The result points into `object`, which must outlive it.
const nlohmann::json& Component(const nlohmann::json& object, const std::string& type) {
    for (const auto& component : object.at("components")) {
        if (component.at("type") == type) return component;
    }
    throw std::runtime_error("a soldier needs a " + type);
}

template <class Named>
int IndexOf(const Named& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].at("name") == name) return static_cast<int>(i);
    }
    throw std::runtime_error("nothing named " + name);
}

FloorSoldierKind::State StateOf(const nlohmann::json& state, const nlohmann::json& asset) {
    // Targets are looked up in the asset's list because a state may lead to one that is not
    // converted yet.
    const auto& states = asset.at("layers").at(0).at("states");
    FloorSoldierKind::State made{IndexOf(asset.at("clips"), state.at("clip").get<std::string>()),
                                 state.value("speed", 1.0f),
                                 state.value("loop", true),
                                 {}};
    for (const auto& transition : state.value("transitions", nlohmann::json::array())) {
        const auto& conditions = transition.value("conditions", nlohmann::json::array());
        // Transitions with no condition, or with several, are left out without an error.
        if (conditions.size() != 1) continue;
        const auto& condition = conditions.at(0);
        std::string mode = condition.at("mode").get<std::string>();
        // Mode "Less" with threshold 0.5 on "run" is kept as above = false, threshold = 0.5.
        if (condition.at("parameter") != "run" || (mode != "Greater" && mode != "Less")) continue;
        made.transitions.push_back({IndexOf(states, transition.at("to").get<std::string>()),
                                    mode == "Greater", condition.at("threshold").get<float>()});
    }
    return made;
}

}  // namespace

FloorSoldierKind FloorSoldierKind::Load(const std::filesystem::path& assets,
                                        const std::string& soldierTemplate) {
    // A copy, since the parsed file is a temporary gone after this statement and the references
    // below point into `root`.
    const nlohmann::json root = Read(assets / soldierTemplate).at(0);
    FloorSoldierKind kind;
    const auto& sphere = Component(root, "SphereCollider");
    const auto& center = sphere.at("center");
    kind.sphereCenter = {center.at(0).get<float>(), center.at(1).get<float>(), center.at(2).get<float>()};
    kind.sphereRadius = sphere.at("radius").get<float>();

    const nlohmann::json asset =
        Read(assets / Component(root, "AnimationController").at("controller").at("asset").get<std::string>());
    for (const auto& clip : asset.at("clips")) kind.clips.push_back(FloorClip::FromJson(clip, kind.slots));
    const auto& layer = asset.at("layers").at(0);
    for (const auto& state : layer.at("states")) kind.states.push_back(StateOf(state, asset));
    kind.firstState = IndexOf(layer.at("states"), layer.at("defaultState").get<std::string>());
    return kind;
}
