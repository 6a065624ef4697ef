#pragma once
// The effects a dialog can play over a portrait, by name: "sparkle" (a burst of stars), "splash"
// (sea spray) and "smoke". Each is a small self-animating picture group.
#include <string>
#include <string_view>

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace game {

bool IsNarrativeEffect(std::string_view name);
// Made over `portrait` (at its position, on top of it); null for an unknown name.
eng::GameObject* SpawnNarrativeEffect(const std::string& name, eng::RectTransform& portrait);

}  // namespace game
