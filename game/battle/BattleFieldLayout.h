#pragma once
// The battle field's measures (world units), shared by the scene builder and the battle's look.
namespace game {

struct BattleFieldLayout {
    // The field's playable rectangle, centred on the origin; portrait.
    static constexpr float kHalfWidth = 4.2f;
    static constexpr float kHalfHeight = 7.0f;
    static constexpr float kWallThickness = 1.0f;
    // Spawn rows: the front row nearer the middle of the field.
    static constexpr float kFrontRowY = 3.0f;
    static constexpr float kBackRowY = 5.0f;
    static constexpr float kColumnX = 2.6f;
};

}  // namespace game
