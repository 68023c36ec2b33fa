#pragma once

#include <string>

namespace Platform {
class JsonSceneLoader;
}

// What a match needs of its scenes and templates, checked before the first frame, so that data a level
// cannot be played with is refused with one line rather than met mid-game. Scene 0's spawn manager names
// two level scenes by build index: each must be in the build list, other than the main scene, and carry
// (with scene 0) a gate with its animation controller, colliders tagged "Gate" and on the gate layer,
// spawn points, the "Battleground" and "Castle" triggers and the boss's destination. Its four templates
// must carry what their kind needs: an ally its components and a collider tagged "Ally", an enemy its
// own and a collider tagged "Enemy", the boss its components. The gate layer is the one that
// "settings/layers.json" names.
class LevelScenes {
public:
    // True when all of that holds, or when scene 0 has no spawn manager (a scene that is no match);
    // false after setting `error` to one line naming the file and what is missing.
    static bool Check(Platform::JsonSceneLoader& loader, std::string& error);
};
