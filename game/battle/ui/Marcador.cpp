#include "game/battle/ui/Marcador.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/battle/InGameManager.h"
#include "game/progression/EnemyNickManager.h"

namespace game {

Marcador* Marcador::Instance() {
    return eng::Singleton<Marcador>::Instance();
}

void Marcador::Awake() {
    if (!eng::Singleton<Marcador>::Claim(this)) return;
    if (eng::Text* text = nickJugador.Get())
        text->setText(eng::PreferencesStore::Get().GetString("PlayerName", "Player"));
    if (game::EnemyNickManager::HasInstance()) RefrescarNickRival();
}

void Marcador::Start() {
    if (InGameManager::Instance()) WriteScores();
}

void Marcador::OnDestroy() {
    eng::Singleton<Marcador>::Release(this);
}

void Marcador::WriteScores() {
    InGameManager* match = InGameManager::Instance();
    if (!match) return;
    if (eng::Text* text = puntuacionJugador.Get())
        text->setText(std::to_string(match->playerWins()));
    if (eng::Text* text = puntuacionRival.Get()) text->setText(std::to_string(match->aiWins()));
}

void Marcador::ActualizarPuntuaciones() {
    WriteScores();
    if (InGameManager* match = InGameManager::Instance()) {
        eng::Log::Info("[Marcador] Puntuaciones actualizadas: {} - {}", match->playerWins(),
                       match->aiWins());
    }
}

void Marcador::RefrescarNickRival() {
    eng::Text* text = nickRival.Get();
    if (!text) return;
    text->setText(game::EnemyNickManager::Instance()->GetActiveEnemyNick());
}

}  // namespace game
