#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace game {

// Three floats that can be stored with UsefulExtensions.
struct SerializableVector3 {
    float X = 0;
    float Y = 0;
    float Z = 0;

    SerializableVector3() = default;
    explicit SerializableVector3(eng::Vec3 v) : X(v.x), Y(v.y), Z(v.z) {}
    eng::Vec3 Get() const { return {X, Y, Z}; }
    bool operator==(const SerializableVector3&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SerializableVector3, X, Y, Z)

}  // namespace game
