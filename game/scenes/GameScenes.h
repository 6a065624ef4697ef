#pragma once
#include <string>

// Registers every scene of the game with the engine's scene manager, in build-index order.
void RegisterGameScenes();

// The scene a plain start opens.
std::string DefaultSceneName();
