#pragma once
// The menu's frame on the 1080 × 1920 portrait canvas: the top bar, the pages between, the
// bottom bar.
namespace game::menu_layout {

inline constexpr float kWidth = 1080;
inline constexpr float kHeight = 1920;
inline constexpr float kTopBarHeight = 170;
inline constexpr float kNavBarHeight = 230;
inline constexpr float kPageHeight = kHeight - kTopBarHeight - kNavBarHeight;

}  // namespace game::menu_layout
