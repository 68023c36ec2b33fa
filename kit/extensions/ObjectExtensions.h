#pragma once

#include "kit/core/NullableReference.h"
#include "kit/extensions/BooleanExtensions.h"

namespace ZeltoGameKit::Extensions {

// Branches on whether a reference (pointer, smart pointer, Ref) is present. A Ref whose engine object has
// been destroyed counts as missing: it can no longer be followed, and a branch that assumes presence
// would read through it.
class ObjectExtensions {
public:
    ObjectExtensions() = delete;

    // Runs trueLambda when value is present.
    template <class T, class Action>
    static void NotNull(const T& value, Action&& trueLambda) {
        BooleanExtensions::IfNot(Core::IsMissing(value), trueLambda);
    }
    // Runs trueLambda when value is present, else falseLambda.
    template <class T, class OnTrue, class OnFalse>
    static void NotNullOrElse(const T& value, OnTrue&& trueLambda, OnFalse&& falseLambda) {
        BooleanExtensions::IfNotOrElse(Core::IsMissing(value), trueLambda, falseLambda);
    }
    // Runs trueLambda when value is missing.
    template <class T, class Action>
    static void Null(const T& value, Action&& trueLambda) {
        BooleanExtensions::If(Core::IsMissing(value), trueLambda);
    }
    // Runs trueLambda when value is missing, else falseLambda.
    template <class T, class OnTrue, class OnFalse>
    static void NullOrElse(const T& value, OnTrue&& trueLambda, OnFalse&& falseLambda) {
        BooleanExtensions::IfOrElse(Core::IsMissing(value), trueLambda, falseLambda);
    }
};

}  // namespace ZeltoGameKit::Extensions
