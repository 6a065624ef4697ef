#pragma once
// The recipes behind the sound catalogue: one function per sound, each returning mono samples at
// the synthesiser's rate.
#include "engine/audio/Synth.h"

namespace game::art::sound {

using eng::synth::Buffer;

Buffer ButtonClick();
Buffer GetReward();
Buffer Upgrade();
Buffer FillUpStep(int step);  // 0, 1, 2, … rising
Buffer BattleButton();
Buffer InitFalling();
Buffer GroundHit();
Buffer GenericHit();
Buffer Hit();
Buffer Die();
Buffer StartDrag();
Buffer ReleaseDrag();
Buffer ShipCruising();
Buffer ShootArrow();
Buffer ShootCannon();
Buffer ShootPulse();
Buffer ExplodeBomb();
Buffer DropBomb();
Buffer InitRound();
Buffer CardShowUp();
Buffer ChooseCard();
Buffer UnitSpawn();
Buffer UnitUpgrade();
Buffer DropDebris();
Buffer RoundVictory();
Buffer RoundLose();
Buffer PopScore();
Buffer GameVictory();
Buffer GameLose();

// Loops.
Buffer CalmMusic();
Buffer TenseMusic();
Buffer WaterAmbience();

}  // namespace game::art::sound
