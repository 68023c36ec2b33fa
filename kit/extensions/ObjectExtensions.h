#pragma once

#include "kit/core/NullableReference.h"
#include "kit/extensions/BooleanExtensions.h"

namespace ZeltoGameKit::Extensions {

// Branches on whether a reference (pointer, smart pointer, Ref) is present, judged by the reference alone:
// a Ref that was set counts as present even once its engine object is destroyed (see Core::IsUnset).
class ObjectExtensions {
public:
    ObjectExtensions() = delete;

    // Runs trueLambda when value is present.
    template <class T, class Action>
    static void NotNull(const T& value, Action&& trueLambda) {
        BooleanExtensions::IfNot(Core::IsUnset(value), trueLambda);
    }
    // Runs trueLambda when value is present, else falseLambda.
    template <class T, class OnTrue, class OnFalse>
    static void NotNullOrElse(const T& value, OnTrue&& trueLambda, OnFalse&& falseLambda) {
        BooleanExtensions::IfNotOrElse(Core::IsUnset(value), trueLambda, falseLambda);
    }
    // Runs trueLambda when value is missing.
    template <class T, class Action>
    static void Null(const T& value, Action&& trueLambda) {
        BooleanExtensions::If(Core::IsUnset(value), trueLambda);
    }
    // Runs trueLambda when value is missing, else falseLambda.
    template <class T, class OnTrue, class OnFalse>
    static void NullOrElse(const T& value, OnTrue&& trueLambda, OnFalse&& falseLambda) {
        BooleanExtensions::IfOrElse(Core::IsUnset(value), trueLambda, falseLambda);
    }
};

}  // namespace ZeltoGameKit::Extensions
