#pragma once
// The loading scene (build index 0).
namespace game {

inline constexpr const char* kLoadingSceneName = "Loading";

void BuildLoadingScene();

}  // namespace game
