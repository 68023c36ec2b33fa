#pragma once

#include "kit/core/SingletonBase.h"

namespace ZeltoGameKit::Core {

// A component base of which one instance lives per application: the accepted instance's scene object is
// kept across scene loads. Derive as `class GameKitCore : public SingletonBehaviour<GameKitCore>`.
template <class T>
class SingletonBehaviour : public SingletonBase<T, true> {};

}  // namespace ZeltoGameKit::Core
