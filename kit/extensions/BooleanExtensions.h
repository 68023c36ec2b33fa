#pragma once

#include <functional>

namespace ZeltoGameKit::Extensions {

// Branches on a bool, for call chains that read better than an if.
class BooleanExtensions {
public:
    BooleanExtensions() = delete;

    // Runs trueLambda when value is true.
    template <class Action>
    static void If(bool value, Action&& trueLambda) {
        if (value) std::invoke(trueLambda);
    }
    // Runs trueLambda when value is false.
    template <class Action>
    static void IfNot(bool value, Action&& trueLambda) {
        If(!value, trueLambda);
    }
    // Runs trueLambda when value is true, else falseLambda.
    template <class OnTrue, class OnFalse>
    static void IfOrElse(bool value, OnTrue&& trueLambda, OnFalse&& falseLambda) {
        if (value) {
            std::invoke(trueLambda);
        } else {
            std::invoke(falseLambda);
        }
    }
    // Runs trueLambda when value is false, else falseLambda.
    template <class OnTrue, class OnFalse>
    static void IfNotOrElse(bool value, OnTrue&& trueLambda, OnFalse&& falseLambda) {
        IfOrElse(!value, trueLambda, falseLambda);
    }
};

}  // namespace ZeltoGameKit::Extensions
