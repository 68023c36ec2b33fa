#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

// The one visible line that tells a player in the window that progress is not being saved (the store
// stopped taking writes, even into a rebuilt file, and holds them in memory only): a strip across the top of
// the screen, over every other canvas and kept across scene loads, shown while writes are held and hidden
// once they are saved.
class StoreNotice {
public:
    static constexpr const char* Text = "Progress is not being saved: the data folder takes no writes";

    explicit StoreNotice(Platform::World& world) : _world(world) {}
    // Shows or hides the line; made on first need.
    void Show(bool unsaved);
    // The line's object, or empty before it was first needed.
    Platform::Ref<Platform::SceneObject> Object() const { return _notice; }

private:
    void Make();

    Platform::World& _world;
    Platform::Ref<Platform::SceneObject> _notice;
};
