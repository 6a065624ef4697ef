/*
 * Binds each clip name to the function that renders it and hands out shared clips. The constructor
 * walks one table of name and function pairs, then adds a numbered run of steps that is kept both
 * in the map and in an ordered list. Lookups afterwards only read the map. The static name list is
 * built from the same table, so it needs no catalogue and leaves the numbered steps out.
 */
#include "game/art/SoundCatalogue.h"

#include <functional>

#include "game/art/SoundDesign.h"

namespace game::art {

namespace {

// Steps run from 0 to 7. FillUpStep() stops rising at step 10, so a count above 11 would repeat
// the top note.
constexpr int kFillUpSteps = 8;

struct Recipe {
    const char* name;
    eng::synth::Buffer (*make)();
};

const Recipe kRecipes[] = {
    {"buttonClickSound", sound::ButtonClick},
    {"backgroundMusic", sound::CalmMusic},
    {"getReward", sound::GetReward},
    {"upgrade", sound::Upgrade},
    {"battleButton", sound::BattleButton},
    {"waitingMusic", sound::TenseMusic},
    {"waterBackgroundSound", sound::WaterAmbience},
    {"onInitFalling", sound::InitFalling},
    {"onGroundHit", sound::GroundHit},
    {"onGenericHit", sound::GenericHit},
    {"onHit", sound::Hit},
    {"onDie", sound::Die},
    {"onStartDrag", sound::StartDrag},
    {"onReleaseDrag", sound::ReleaseDrag},
    {"barcoSurcando", sound::ShipCruising},
    {"onShootArrow", sound::ShootArrow},
    {"onShootCannon", sound::ShootCannon},
    {"onShootPulse", sound::ShootPulse},
    {"onExplodeBomb", sound::ExplodeBomb},
    {"onDropBomb", sound::DropBomb},
    {"initRound", sound::InitRound},
    {"cardShowUp", sound::CardShowUp},
    {"chooseCard", sound::ChooseCard},
    {"unitSpawn", sound::UnitSpawn},
    {"unitUpgrade", sound::UnitUpgrade},
    {"dropDebrish", sound::DropDebris},
    {"startEndRoundVictory", sound::RoundVictory},
    {"startEndRoundLose", sound::RoundLose},
    {"popMarcador", sound::PopScore},
    {"startEndGameVictory", sound::GameVictory},
    {"startEndGameLose", sound::GameLose},
};

}  // namespace

SoundCatalogue& SoundCatalogue::Instance() {
    // Built on the first call and kept until the program exits.
    static SoundCatalogue catalogue;
    return catalogue;
}

SoundCatalogue::SoundCatalogue() {
    // Each clip is synthesised the first time it is played (a silent, headless run plays only
    // what its bookkeeping needs; music alone takes a good part of a second to make).
    for (const Recipe& r : kRecipes) {
        clips_[r.name] =
            std::make_shared<eng::AudioClip>(r.name, std::function<eng::synth::Buffer()>(r.make));
    }
    for (int i = 0; i < kFillUpSteps; ++i) {
        std::string name = "fillUpTrophy/" + std::to_string(i);
        // The lambda copies i because it runs long after this loop has ended.
        auto clip = std::make_shared<eng::AudioClip>(
            name, std::function<eng::synth::Buffer()>([i] { return sound::FillUpStep(i); }));
        // Map and list hold the same clip object, whichever way it is reached.
        clips_[name] = clip;
        fillUp_.push_back(clip);
    }
}

eng::AudioClipPtr SoundCatalogue::Get(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundCatalogue::Names() const {
    std::vector<std::string> names;
    // Map order is alphabetical, unlike the table order of ClipNames().
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

const std::vector<std::string>& SoundCatalogue::ClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : kRecipes) out.push_back(r.name);
        return out;
    }();
    return names;
}

bool SoundCatalogue::IsLoop(std::string_view name) {
    return name == "backgroundMusic" || name == "waitingMusic" || name == "waterBackgroundSound";
}

}  // namespace game::art
