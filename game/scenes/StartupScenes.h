#pragma once
// The loading scene (build index 0) and the opponent search ("SearchingForOponent").
namespace game {

inline constexpr const char* kLoadingSceneName = "Loading";

void BuildLoadingScene();
void BuildSearchingScene();

}  // namespace game
