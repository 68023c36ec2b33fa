#pragma once

#include <span>

#include "platform/core/EnumNames.h"

namespace Platform {

// The built-in meshes, centred on their object's origin: Cube 1 x 1 x 1; Sphere of diameter 1; Cylinder and
// Capsule of diameter 1 and height 2 along y; Plane 10 x 10 in x and z, facing up.
enum class PrimitiveMesh { Cube, Sphere, Cylinder, Capsule, Plane };

inline constexpr EnumName<PrimitiveMesh> PrimitiveMeshNames[] = {
    {PrimitiveMesh::Cube, "Cube"},         {PrimitiveMesh::Sphere, "Sphere"},
    {PrimitiveMesh::Cylinder, "Cylinder"}, {PrimitiveMesh::Capsule, "Capsule"},
    {PrimitiveMesh::Plane, "Plane"},
};
inline std::span<const EnumName<PrimitiveMesh>> EnumNames(PrimitiveMesh) {
    return PrimitiveMeshNames;
}

}  // namespace Platform
