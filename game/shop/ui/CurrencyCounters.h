#pragma once
// Coin and gem counters: the balance as plain text, kept up to date, and (with RegisterAnim) the
// landing place of the icons a purchase sends flying (the shared reward animator: they burst out
// around the screen's middle and fly one after the other onto the counter's icon).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
class Text;
class UIImage;
}  // namespace eng

namespace game {

class CurrencyCounter : public eng::Component {
  public:
    static constexpr float kIconSize = 90;
    static constexpr float kSpreadCircle = 300;

    eng::Ref<eng::Text> QuantityText;
    bool RegisterAnim = false;
    eng::Ref<eng::UIImage> AnimDestination;

    void Refresh();
    // Sends `count` icons from the middle of the root canvas to AnimDestination.
    void Animate(int count);

  protected:
    virtual int Balance() const = 0;
    virtual eng::Event<>& BalanceChanged() const = 0;
    virtual eng::Event<int>& AnimEvent() const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    eng::Subscription balance_;
    eng::Subscription anim_;
};

class SoftCounter : public CurrencyCounter {
  protected:
    int Balance() const override;
    eng::Event<>& BalanceChanged() const override;
    eng::Event<int>& AnimEvent() const override;
};

class HardCounter : public CurrencyCounter {
  protected:
    int Balance() const override;
    eng::Event<>& BalanceChanged() const override;
    eng::Event<int>& AnimEvent() const override;
};

// Makes `quantity` (with `icon` as the landing place of flying icons, when given) a counter.
template <class Counter>
Counter* AttachCounter(eng::Text& quantity, eng::UIImage* icon);
extern template SoftCounter* AttachCounter<SoftCounter>(eng::Text&, eng::UIImage*);
extern template HardCounter* AttachCounter<HardCounter>(eng::Text&, eng::UIImage*);

}  // namespace game
