#pragma once
// Carried by every ship on the water: its side (tag, facing, colours), its combat stats computed
// from type, tier and the player's card level, and its death announcement.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/battle/AttackMode.h"
#include "game/battle/Team.h"

namespace eng {
class UIImage;
}

namespace game {
class ShipDefinition;
}

namespace game {

class ShipUnit : public eng::Component {
  public:
    // Raised with the dying unit, before the turn system hears of the death.
    eng::Event<ShipUnit*> OnDeath;

    // --- authored -----------------------------------------------------------------------
    std::string allyTag = "Ally";
    std::string enemyTag = "Enemy";
    eng::Ref<eng::Transform> rotationTarget;  // turned to face the side's direction
    AttackMode availableAttackModes = AttackMode::Impact;
    eng::Ref<eng::UIImage> healthBarImage;  // tinted by side
    eng::Color allyHealthColor{0.35f, 0.85f, 1.0f, 1.0f};
    eng::Color enemyHealthColor{1.0f, 0.5f, 0.5f, 1.0f};
    eng::Ref<eng::GameObject> allyVisual;
    eng::Ref<eng::GameObject> enemyVisual;
    eng::Ref<eng::GameObject> allyBadge;
    eng::Ref<eng::GameObject> enemyBadge;
    bool applyOnAwake = false;  // preview aid: take initialTeam at creation
    game::Team initialTeam = game::Team::Ally;

    // --- stats and side -----------------------------------------------------------------
    int MaxLife() const { return maxLife_; }
    int MeleeDamage() const { return meleeDamage_; }
    int DistanceDamage() const { return distanceDamage_; }
    AttackMode AvailableAttackModes() const { return availableAttackModes; }
    int Handicap() const { return handicap_; }  // stored handicap of the last enemy computation
    game::Team Team() const { return team_; }

    // Stats from the definition, the tier (1..3) and the card level; sets the ship's health and
    // its weapons' damage. Call after SetupTeam.
    void SetCombatStats(const ShipDefinition* definition, int tier);
    // Side: tag, facing of rotationTarget, health bar tint, side visuals and badges.
    void SetupTeam(game::Team team);
    // One of the available modes at random (Impact when none is set), for the enemy AI.
    AttackMode GetRandomAttackMode() const;
    void SetShipDefinition(std::string id) { shipDefinitionId_ = std::move(id); }
    const std::string& GetShipDefinitionId() const { return shipDefinitionId_; }
    // The ship's name at its tier, as the player reads it ("Bomb Ketch"); set by SetCombatStats.
    const std::string& DisplayName() const { return displayName_; }
    // Gives every weapon on the ship (and its active children) the ranged damage.
    void ApplyDistanceDamageToCannons();

    // Announces the death (OnDeath, then the turn system) and removes this component; the ship
    // object stays for its wreck animation.
    void Die();

    // The level multiplier of a card power level (the card's own), and the stat rounding
    // (single precision, ties to even) the stats use.
    static float LevelMultiplier(int powerLevel);
    // Life, ram and weapon damage of a ship of this type and tier at its card's level, as
    // SetCombatStats gives them to a player's ship (the draft cards show them).
    struct Stats {
        int life = 0, melee = 0, distance = 0;
    };
    static Stats PlayerStats(const ShipDefinition* definition, int tier);
    static int RoundStat(float value);

  protected:
    void Awake() override;

  private:
    game::Team team_ = game::Team::Ally;
    int maxLife_ = 0;
    int meleeDamage_ = 0;
    int distanceDamage_ = 0;
    int handicap_ = 0;
    std::string shipDefinitionId_;
    std::string displayName_;
    bool dead_ = false;
};

}  // namespace game
