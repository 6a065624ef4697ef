#pragma once
// The draft overlay's title: says what the offers are for (a new ship or an upgrade) each time
// the match makes an offer.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class InGameManager;

class DraftTitle : public eng::Component {
  public:
    eng::Ref<InGameManager> manager;
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> subtitle;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Set(const char* title, const char* subtitle);
    eng::Ref<InGameManager> subscribed_;
    eng::EventToken ships_ = 0, upgrades_ = 0;
};

}  // namespace game
