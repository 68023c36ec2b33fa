/*
 * Gives a component access by parameter id to playback that is stored in the AnimationSystem under
 * `_slot`. OnCreate obtains the slot; until then, and while no asset is set, setters change
 * nothing and getters return zero values. Setters and getters funnel through Set and Get, where
 * Find turns an id and a type into an index before the stored value is touched. The layer queries
 * go through Layer in the same way, which yields nullptr for a bad index. FrameDelta and
 * CallEvents serve the system's own update.
 */
#include "platform/animation/AnimationController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/log/Log.h"

namespace Platform {

namespace {

// The state name getters return references, so the empty answer needs an object that outlives the
// call.
const std::string NoName;

AnimationSystem& System() {
    return World::Current().Service<AnimationSystem>();
}

// The names that ids were made from, so that an error line can name the parameter it is about.
std::unordered_map<int, std::string>& NamesById() {
    // Built on first use, so ParameterId also works while other files' static objects are being
    // initialised.
    static std::unordered_map<int, std::string> names;
    return names;
}

}  // namespace

// 32-bit FNV-1a: the same id for the same name on every build and platform.
int AnimationController::ParameterId(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // Without the cast, a byte such as 0xE9 would be sign-extended to 0xFFFFFFE9 where char is
        // signed, and ids would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Hashes from 2^31 up become negative ids: the empty name gives -2128831035. The sign of an id
    // therefore says nothing about whether it is valid.
    int id = static_cast<int>(hash);
    // The first name stays if two names share a hash, so an error line may then show the other
    // one.
    NamesById().try_emplace(id, name);
    return id;
}

void AnimationController::Reflect(Fields& fields) {
    fields.Add("controller", _controller);
    fields.Add("speed", _speed);
    fields.Add("updateUnscaled", _updateUnscaled);
}

void AnimationController::OnCreate() {
    _reported.clear();
    _slot = System().Register(*this);
}

// The asset is stored before Bind, which is handed only the slot. Before creation the pointer is
// merely kept for OnCreate's registration. `_lastIndex` may stay as it is, because Find checks it
// against the new asset.
void AnimationController::SetController(std::shared_ptr<const AnimatorControllerAsset> controller) {
    _controller = std::move(controller);
    _reported.clear();
    if (IsCreated()) System().Bind(_slot);
}

void AnimationController::ReportMissing(int id, AnimatorParameterType type) const {
    // Only the id is compared: once reported as a missing Bool, it is not reported again when
    // asked for as a Float.
    if (std::find(_reported.begin(), _reported.end(), id) != _reported.end()) return;
    _reported.push_back(id);
    auto name = NamesById().find(id);
    Log::Error(fmt::format("AnimationController on '{}': no {} parameter '{}'", Object().Name(), NameOf(type),
                           name != NamesById().end() ? name->second : std::to_string(id)));
}

int AnimationController::Find(int id, AnimatorParameterType type) const {
    int index = -1;
    if (_controller && _slot >= 0) {
        // The last index found, while it still names this id in this asset.
        const auto& parameters = _controller->parameters;
        // The range test comes first because the index may stem from a longer asset: 5 remembered,
        // 3 parameters now, and the search runs again.
        bool known = _lastIndex >= 0 && static_cast<std::size_t>(_lastIndex) < parameters.size() &&
                     parameters[_lastIndex].id == id;
        index = _lastIndex = known ? _lastIndex : _controller->ParameterIndex(id);
    }
    // An index of 0 or more implies that `_controller` is set, so the order of this test also
    // guards the null pointer.
    if (index < 0 || _controller->parameters[index].type != type) {
        ReportMissing(id, type);
        return -1;
    }
    return index;
}

// The member pointer picks which field of the stored value is written; `type` must be the kind
// that uses this field.
template <class T>
void AnimationController::Set(int id, AnimatorParameterType type, T AnimatorParameters::Value::*field,
                              T value) {
    int index = Find(id, type);
    if (index >= 0) System().Parameters(_slot).Set(index, field, value);
}

template <class T>
T AnimationController::Get(int id, AnimatorParameterType type, T AnimatorParameters::Value::*field) const {
    int index = Find(id, type);
    // A missing parameter reads as false, 0 or 0.0f, which a caller can't tell from a real value
    // of that size.
    return index >= 0 ? System().Parameters(_slot).At(index).*field : T{};
}

void AnimationController::SetBool(int id, bool value) {
    Set(id, AnimatorParameterType::Bool, &AnimatorParameters::Value::boolValue, value);
}

bool AnimationController::GetBool(int id) const {
    return Get(id, AnimatorParameterType::Bool, &AnimatorParameters::Value::boolValue);
}

void AnimationController::SetFloat(int id, float value) {
    Set(id, AnimatorParameterType::Float, &AnimatorParameters::Value::floatValue, value);
}

float AnimationController::GetFloat(int id) const {
    return Get(id, AnimatorParameterType::Float, &AnimatorParameters::Value::floatValue);
}

void AnimationController::SetInteger(int id, int value) {
    Set(id, AnimatorParameterType::Int, &AnimatorParameters::Value::intValue, value);
}

int AnimationController::GetInteger(int id) const {
    return Get(id, AnimatorParameterType::Int, &AnimatorParameters::Value::intValue);
}

void AnimationController::SetTrigger(int id) {
    // Triggers share `boolValue` with Bool parameters; the type check in Find keeps SetBool from
    // setting a trigger.
    Set(id, AnimatorParameterType::Trigger, &AnimatorParameters::Value::boolValue, true);
}

void AnimationController::ResetTrigger(int id) {
    Set(id, AnimatorParameterType::Trigger, &AnimatorParameters::Value::boolValue, false);
}

int AnimationController::LayerCount() const {
    return _controller && _slot >= 0 ? static_cast<int>(System().Layers(_slot).size()) : 0;
}

const AnimationLayerPlayback* AnimationController::Layer(int layer) const {
    // LayerCount is 0 without an asset or a slot, so this one range test also keeps `_slot` from
    // being used at -1.
    return layer >= 0 && layer < LayerCount() ? &System().Layers(_slot)[layer] : nullptr;
}

bool AnimationController::IsInTransition(int layer) const {
    const AnimationLayerPlayback* playback = Layer(layer);
    return playback && playback->InTransition();
}

const std::string& AnimationController::CurrentStateName(int layer) const {
    const AnimationLayerPlayback* playback = Layer(layer);
    return playback ? playback->CurrentStateName() : NoName;
}

const std::string& AnimationController::NextStateName(int layer) const {
    const AnimationLayerPlayback* playback = Layer(layer);
    return playback ? playback->NextStateName() : NoName;
}

float AnimationController::CurrentStateNormalizedTime(int layer) const {
    const AnimationLayerPlayback* playback = Layer(layer);
    return playback ? playback->CurrentNormalizedTime() : 0.0f;
}

float AnimationController::FrameDelta() const {
    return (_updateUnscaled ? Clock::UnscaledFrameTime() : Clock::FrameTime()) * _speed;
}

void AnimationController::CallEvents(const std::vector<const AnimationClip::Event*>& events) {
    for (const AnimationClip::Event* event : events) {
        AnimationEvent animationEvent{event->stringParameter};
        bool called = false;
        auto components = Object().Components();  // a receiver may add components
        for (auto& component : components) {
            Fields fields;
            component->Reflect(fields);
            // The call stands left of `||` so that it runs for every component; the other way
            // round, the first receiver would keep the rest from being called.
            called = fields.Call(event->function, animationEvent) || called;
        }
        if (!called) {
            Log::Error(fmt::format(
                "AnimationController on '{}': no component has the operation '{}' of an animation event",
                Object().Name(), event->function));
        }
    }
}

}  // namespace Platform
