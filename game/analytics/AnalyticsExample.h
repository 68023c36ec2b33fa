#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

// The analytics demonstration: one button sends a test event without parameters, the other the same
// event with one parameter of each kind. Fields: "testAnalyticsEventButton",
// "testAnalyticsEventWithParametersButton".
class AnalyticsExample : public Platform::Component {
public:
    Platform::Ref<Platform::Button> testAnalyticsEventButton;
    Platform::Ref<Platform::Button> testAnalyticsEventWithParametersButton;

    // "test_event_name", without parameters.
    void TestAnalyticsEvent();
    // "test_event_name" with a text, an integer and a floating-point parameter, in that order.
    void TestAnalyticsEventWithParameters();

    void OnStart() override;
    void Reflect(Platform::Fields& fields) override;
};
