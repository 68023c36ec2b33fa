#include "platform/core/Component.h"

#include "platform/core/ComponentTypes.h"
#include "platform/core/Scene.h"

namespace Platform {

const std::string& Component::TypeName() const {
    return ComponentTypes::NameOf(*this);
}

void Component::OnFrame() {
    _idleInFrames = true;
    _object->_framedStale = true;
    if (--_object->_framedComponents == 0 && _object->_scene) _object->_scene->FramedChanged();
}

void Component::StartRoutine(Routine routine) {
    routine.Start(weak_from_this(), true);
}

}  // namespace Platform
