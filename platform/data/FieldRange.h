#pragma once

namespace Platform {

// The values a tuning field accepts, both ends included: declared with the field in its reflection
// (fields.Add("SoldierSpeed", SoldierSpeed, {0.1f, 1000.0f})) and checked when data sets it.
template <class T>
struct FieldRange {
    T Min;
    T Max;

    bool Contains(T value) const { return value >= Min && value <= Max; }
};

}  // namespace Platform
