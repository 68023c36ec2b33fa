/*
 * Wires two optional buttons to the test events, and offers the same two sends as named operations
 * that need no button.
 */
#include "game/analytics/AnalyticsExample.h"

#include "kit/analytics/AnalyticsKit.h"
#include "platform/data/Fields.h"

using ZeltoGameKit::Analytics::AnalyticsKit;

void AnalyticsExample::TestAnalyticsEvent() {
    AnalyticsKit::LogEvent("test_event_name");
}

void AnalyticsExample::TestAnalyticsEventWithParameters() {
    auto parameters = std::make_shared<AnalyticsParameterList>(AnalyticsParameterList{
        std::make_shared<AnalyticsParameter::String>("test_string_parameter", "test_value"),
        std::make_shared<AnalyticsParameter::Long>("test_long_parameter", 1000),
        std::make_shared<AnalyticsParameter::Double>("test_double_parameter", 10.5),
    });
    AnalyticsKit::LogEvent("test_event_name", std::move(parameters));
}

void AnalyticsExample::OnStart() {
    // Each listener keeps this reference and tests it at the click, so a click does nothing once
    // the reference is empty.
    auto self = Self<AnalyticsExample>();
    // A button that is not set is skipped, and the other is still wired.
    if (testAnalyticsEventButton) {
        testAnalyticsEventButton->OnClick.AddListener([self] {
            if (self) self->TestAnalyticsEvent();
        });
    }
    if (testAnalyticsEventWithParametersButton) {
        testAnalyticsEventWithParametersButton->OnClick.AddListener([self] {
            if (self) self->TestAnalyticsEventWithParameters();
        });
    }
}

void AnalyticsExample::Reflect(Platform::Fields& fields) {
    fields.Add("testAnalyticsEventButton", testAnalyticsEventButton);
    fields.Add("testAnalyticsEventWithParametersButton", testAnalyticsEventWithParametersButton);
    // These capture the bare pointer, unlike the click listeners, so they may be called only while
    // the component lives.
    fields.Operation("TestAnalyticsEvent", [this] { TestAnalyticsEvent(); });
    fields.Operation("TestAnalyticsEventWithParameters", [this] { TestAnalyticsEventWithParameters(); });
}
