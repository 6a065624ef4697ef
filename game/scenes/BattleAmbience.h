#pragma once
// The battle's living sea: foam streaks drifting across the field and a few floating things
// (a rubber duck, a buoy, planks) that bob in place and are pushed about by the impacts near
// them (rams, blasts, shockwaves, sinkings).
namespace eng {
class Transform;
}

namespace game {

void BuildBattleAmbience(eng::Transform& field);

}  // namespace game
