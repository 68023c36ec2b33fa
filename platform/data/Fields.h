#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AnimationEvent.h"
#include "platform/data/FieldRange.h"

namespace Platform {

class FieldContext;

// The fields and operations of a component (or an asset) that data may set and call, listed once in
// its `Reflect(Fields&)`:
//   fields.Add("_allyTemplate", _allyTemplate);
//   fields.Operation("NextLevel", [this] { NextLevel(); });
//   fields.Operation("AttackImpactEvent", [this](const AnimationEvent& event) { ... });
// Supported field types are those with a FieldCodec (FieldCodec.h): numbers, bool, text, glm vectors and
// colours, rotations (Euler degrees), named enumerations, Ref<T> to objects, transforms and components,
// TemplateRef, assets (std::shared_ptr<T> of a reflected type), Event<> and std::vector of these.
class Fields {
public:
    using Reader = std::function<bool(const nlohmann::json&, FieldContext&)>;
    struct Field {
        std::string_view name;  // Reflect names fields with literals, which outlive every list
        Reader read;
    };
    struct Op {
        std::string name;
        std::function<void()> call;
        std::function<void(const AnimationEvent&)> callWithEvent;

        // An event-taking operation gets `event`; the other kind ignores it.
        void Run(const AnimationEvent& event = {}) const { call ? call() : callWithEvent(event); }
    };

    template <class T>
    void Add(std::string_view name, T& field);
    // A number that data may set only within `range`; a value outside it is refused, naming the range.
    template <class T>
    void Add(std::string_view name, T& field, FieldRange<T> range);

    void Operation(std::string_view name, std::function<void()> call) {
        _operations.push_back({std::string(name), std::move(call), {}});
    }
    void Operation(std::string_view name, std::function<void(const AnimationEvent&)> call) {
        _operations.push_back({std::string(name), {}, std::move(call)});
    }

    const std::vector<Field>& List() const { return _fields; }
    // Empties the list but keeps its room, for a loader that reflects one component after another.
    void Clear() {
        _fields.clear();
        _operations.clear();
    }
    const Field* FindField(std::string_view name) const;
    const Op* FindOperation(std::string_view name) const;
    // Calls a named operation (an event-taking one gets `event`); false when there is none.
    bool Call(std::string_view name, const AnimationEvent& event = {}) const;

private:
    std::vector<Field> _fields;
    std::vector<Op> _operations;
};

}  // namespace Platform

#include "platform/data/FieldCodec.h"

namespace Platform {

template <class T>
void Fields::Add(std::string_view name, T& field) {
    _fields.push_back({name, [&field](const nlohmann::json& value, FieldContext& context) {
                           return FieldCodec<T>::Read(value, field, context);
                       }});
}

template <class T>
void Fields::Add(std::string_view name, T& field, FieldRange<T> range) {
    auto read = [&field, range](const nlohmann::json& value, FieldContext& context) {
        T candidate = field;
        if (!FieldCodec<T>::Read(value, candidate, context)) return false;
        if (!range.Contains(candidate)) {
            context.Fail(fmt::format("{} is outside its range {} to {}", candidate, range.Min, range.Max));
            return false;
        }
        field = candidate;
        return true;
    };
    _fields.push_back({name, std::move(read)});
}

}  // namespace Platform
