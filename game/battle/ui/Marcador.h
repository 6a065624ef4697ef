#pragma once
// The battle's scoreboard: both names and the round wins of each side.
#include "engine/core/Ref.h"
#include "game/battle/ScoreboardView.h"

namespace eng {
class Text;
}

namespace game {

class Marcador : public ScoreboardView {
  public:
    eng::Ref<eng::Text> nickJugador;
    eng::Ref<eng::Text> puntuacionJugador;
    eng::Ref<eng::Text> nickRival;
    eng::Ref<eng::Text> puntuacionRival;

    static Marcador* Instance();

    // Writes the match's round wins into the two score texts.
    void ActualizarPuntuaciones() override;
    // Rewrites the rival's name from the active opponent.
    void RefrescarNickRival();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void WriteScores();
};

}  // namespace game
