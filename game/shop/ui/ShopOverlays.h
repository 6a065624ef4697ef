#pragma once
// The screens a purchase opens over everything else, each on its own canvas: the store's
// waiting view, the contents of a chest offer and the card a purchase granted.
namespace game {

class IAPWaitView;
class IAP_ChestPopup;
class SingleCardRewardPopup;

struct ShopOverlays {
    IAPWaitView* wait = nullptr;
    IAP_ChestPopup* chest = nullptr;
    SingleCardRewardPopup* card = nullptr;
};

ShopOverlays BuildShopOverlays();

}  // namespace game
