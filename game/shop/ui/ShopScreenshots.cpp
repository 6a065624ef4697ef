/*
 * Registers the shop's pictures with the screenshot system, each with a file name, a scene, a
 * setup step and a condition that tells when the screen is ready. The setups form a chain and rely
 * on their order: the first opens the shop tab for those that follow, and later ones close what
 * the picture before them left open. The scripted store answer is taken away in one setup and
 * given back in the next, with savedAnswer carrying it between them.
 */
#include "game/shop/ui/ShopScreenshots.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/cards/DeckManager.h"
#include "game/services/Screenshots.h"
#include "game/services/UISpawner.h"
#include "game/shop/ShopContent.h"
#include "game/shop/StoreSheet.h"
#include "game/shop/ui/PurchaseElement.h"
#include "game/shop/ui/ShopNav.h"
#include "game/shop/ui/ShopPopups.h"
#include "game/shop/ui/ShopTab.h"
#include "game/shop/ui/ShopView.h"
#include "game/shop/ui/ShopWidgets.h"
#include "game/shop/ui/StoreConfirmDialog.h"

namespace game {

namespace {

constexpr const char* kMenu = "ExampleMenuScene";
// The bots' scripted answer, set aside while the dialog waits for its picture.
std::optional<eng::SheetAnswer> savedAnswer;

bool ShopShown() {
    ShopView* view = CurrentShopView();
    return view && view->IsShown();
}

// Popups stay in the world while hidden, so finding one is not enough; its object must also be
// active.
template <class Popup>
bool PopupShown() {
    Popup* popup = eng::World::FindObjectOfType<Popup>();
    return popup && popup->gameObject().activeSelf();
}

// Finds the first tile showing the offer with this id. Tiles without a definition are passed over,
// and the result is null when none matches.
PurchaseElement* Tile(const std::string& id) {
    for (PurchaseElement* tile : eng::World::FindObjectsOfType<PurchaseElement>())
        if (tile->Config && tile->Config->ID == id) return tile;
    return nullptr;
}

void Scroll(ShopCategory category) {
    if (!ShopEvents::OnScrollShopCategory.Empty())
        ShopEvents::OnScrollShopCategory.Invoke(category, false);
}

}  // namespace

void RegisterShopShots() {
    Screenshots::Add({"shop-daily-deals.png", kMenu,
                      [] {
                          // Whatever popup the pictures before left open goes first.
                          if (UISpawner* spawner = UISpawner::Instance())
                              while (spawner->CloseTopmostPopup()) {
                              }
                          // The tab is opened before scrolling, and the next setups depend on it
                          // staying open.
                          OpenShopTab();
                          Scroll(ShopCategory::SpecialOffer);
                      },
                      ShopShown, 1.0});
    Screenshots::Add({"shop-gems.png", kMenu, [] { Scroll(ShopCategory::Hard); }, ShopShown, 0.4});
    Screenshots::Add({"shop-chest-contents.png", kMenu,
                      [] {
                          // If the offer is missing, no event is sent, and the popup condition is
                          // not met by this step.
                          if (auto offer = ShopContent::Current().Find("chest_large"); offer)
                              ShopEvents::OnIAPChestPopup.Invoke(offer->Chest);
                      },
                      PopupShown<IAP_ChestPopup>, 0.4});
    // The player's answer is left open for the picture, then the purchase is cancelled.
    Screenshots::Add(
        {"shop-store-purchase.png", kMenu,
         [] {
             // The chest popup is still open from the picture before and would otherwise remain on
             // screen.
             if (auto* popup = eng::World::FindObjectOfType<IAP_ChestPopup>()) popup->Hide();
             // The answer must be saved before the next line clears it. With no scripted answer,
             // the dialog stays open for the picture instead of being answered at once.
             savedAnswer = ScriptedStoreAnswer();
             SetScriptedStoreAnswer(std::nullopt);
             if (PurchaseElement* tile = Tile("gems_500"); tile && tile->PurchaseButton)
                 tile->PurchaseButton->Press();
         },
         [] { return eng::World::FindObjectOfType<StoreConfirmDialog>() != nullptr; }, 0.3});
    Screenshots::Add({"shop-new-cards.png", kMenu,
                      [] {
                          // Cancels the dialog left open by the store picture, so that purchase
                          // does not go through. Just after that, the scripted answer is restored
                          // for purchases that follow.
                          if (auto* dialog = eng::World::FindObjectOfType<StoreConfirmDialog>())
                              dialog->Answer(eng::SheetAnswer::Cancel);
                          SetScriptedStoreAnswer(savedAnswer);
                          DeckManager* deck = DeckManager::Instance();
                          auto cards =
                              deck ? deck->GetAllCollectedCards() : std::vector<DeckCardInstance>{};
                          // Any collected card will do for the picture, so the first is shown with
                          // a quantity of 5. With an empty collection or no deck, the popup is not
                          // opened.
                          if (!cards.empty())
                              ShopEvents::OnSingleCardReward.Invoke(cards.front(), 5);
                      },
                      PopupShown<SingleCardRewardPopup>, 0.4});
}

}  // namespace game
