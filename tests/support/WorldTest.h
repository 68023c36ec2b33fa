#pragma once

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/support/LogCapture.h"

namespace Testing {

// A fixture with its own world, stepped by hand at a fixed time step. A test fails when an error line
// appears that it did not expect (LogCapture::ExpectError). The world is destroyed after the members of a
// derived fixture: state that components touch in OnDestroy must not live in those members.
class WorldTest : public ::testing::Test {
protected:
    static constexpr float FixedStep = 1.0f / 60.0f;

    void TearDown() override {
        for (auto& line : log.Unexpected()) ADD_FAILURE() << "unexpected error line: " << line;
    }

    Platform::SceneObject& Create(const std::string& name = "Object") { return world.CreateObject(name); }
    void Frames(int count = 1) { world.StepFrames(count, FixedStep); }
    // Steps until `done` holds or `limit` frames have passed; returns whether it held.
    template <class Test>
    bool FramesUntil(Test done, int limit = 10000) {
        for (int i = 0; i < limit && !done(); ++i) Frames();
        return done();
    }

    LogCapture log;
    Platform::World world;
};

}  // namespace Testing
