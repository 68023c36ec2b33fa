#pragma once

namespace Platform {
class Fields;
}

// The physics layers that scene data uses by number, named once in "settings/layers.json" (JSON has no
// comments to say what a bare 8 means).
struct LayerNames {
    int Gate = 8;  // the gates' tap colliders, which a tap's ray is cast against

    void Reflect(Platform::Fields& fields);
};
