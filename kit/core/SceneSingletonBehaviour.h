#pragma once

#include "kit/core/SingletonBase.h"

namespace ZeltoGameKit::Core {

// A component base of which one instance lives per scene: the instance lives and dies with its scene, and
// the next scene's first instance is accepted. Derive as `class Services : public
// SceneSingletonBehaviour<Services>`.
template <class T>
class SceneSingletonBehaviour : public SingletonBase<T, false> {};

}  // namespace ZeltoGameKit::Core
