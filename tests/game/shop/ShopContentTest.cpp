/*
 * Checks how the shop catalogue is read, first from the shipped content folder and then from
 * faulty text. Offers refer to chests and cards by id, so both ways of loading also take the game
 * content those ids are looked up in. A faulty file yields a list of errors with Ok false,
 * together with a complete built-in catalogue, so callers still get a usable shop.
 */
#include "game/shop/ShopContent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::ShopContent;

const game::GameContent& Shipped() {
    // Loaded on first use and shared by the tests, which only read it.
    static const game::GameContent content =
        game::Content::LoadFrom(game::Content::SourceContentDir());
    return content;
}

TEST(ShopContentTest, ShippedOffersLoadWhole) {
    auto catalogue = ShopContent::LoadFrom(game::Content::SourceContentDir(), Shipped());
    // The first error is printed on failure; the check for an empty list keeps front() valid.
    ASSERT_TRUE(catalogue.Ok) << (catalogue.Errors.empty() ? "" : catalogue.Errors.front());
    EXPECT_EQ(catalogue.DailyDeals.size(), 3u);
    for (auto category : {game::ShopCategory::SpecialOffer, game::ShopCategory::Chests,
                          game::ShopCategory::Hard, game::ShopCategory::Soft}) {
        // An empty category would leave a section of the shop without tiles.
        EXPECT_TRUE(std::any_of(catalogue.Offers.begin(), catalogue.Offers.end(),
                                [&](const auto& o) { return o.Category == category; }));
    }
    auto noAds = catalogue.Find("no_ads");
    ASSERT_NE(noAds, nullptr);
    EXPECT_TRUE(noAds->HasNoAds);
    EXPECT_TRUE(noAds->OnlyOnce);
    EXPECT_NE(catalogue.Find("chest_large")->Chest, nullptr);
    // Every store offer has a price for the local store.
    for (const auto& offer : catalogue.StoreOffers()) EXPECT_GT(offer->StorePrice, 0) << offer->ID;
}

TEST(ShopContentTest, EachProblemIsNamedAndTheBuiltInCatalogueStandsIn) {
    // Several faults sit in one text on purpose: reading must go on after the first, so that a
    // single load reports all of them.
    const std::string text = R"({
      "offers": [
        {"id": "a", "kind": "gift", "category": "Hard", "title": "A", "hard": 1},
        {"id": "b", "kind": "hard", "category": "Soft", "title": "B", "soft": 100},
        {"id": "c", "kind": "store", "category": "Chests", "title": "C", "storePrice": 1.99,
         "chest": "treasure"},
        {"id": "c", "kind": "free", "category": "Nowhere", "title": "D", "onlyOnce": true,
         "soft": 5},
        {"id": "e", "kind": "soft", "category": "Soft", "title": "E", "price": 5,
         "percentOff": 150}
      ],
      "dailyDeals": [
        {"id": "d1", "kind": "soft", "title": "Deal", "price": 10, "card": "ram_sloop",
         "cardAmount": 0}
      ]
    })";
    auto catalogue = ShopContent::Parse(text, Shipped());
    EXPECT_FALSE(catalogue.Ok);
    auto has = [&](const std::string& fragment) {
        // Matching a fragment pins the entry, the field and the start of the reason, while the
        // rest of the wording may change.
        return std::any_of(catalogue.Errors.begin(), catalogue.Errors.end(),
                           [&](const std::string& e) { return e.find(fragment) != e.npos; });
    };
    EXPECT_TRUE(has("offers[0] \"a\": field \"kind\": \"gift\" is not one of"));
    EXPECT_TRUE(has("offers[1] \"b\": field \"price\": missing"));
    EXPECT_TRUE(has("offers[2] \"c\": field \"chest\": \"treasure\" is not a chest"));
    // Two entries use the id c, so the index in the message is what tells them apart. The error
    // goes to the later one, and its other faults are still reported.
    EXPECT_TRUE(has("offers[3] \"c\": field \"id\": \"c\" is used by another offer"));
    EXPECT_TRUE(has("offers[3] \"c\": field \"category\": \"Nowhere\""));
    EXPECT_TRUE(has("offers[3] \"c\": field \"playerPref\": an only-once offer needs a key"));
    EXPECT_TRUE(has("offers[4] \"e\": field \"percentOff\": 150 is outside 0..100"));
    EXPECT_TRUE(has("dailyDeals[0] \"d1\": field \"card\": a daily deal's card is chosen"));
    EXPECT_TRUE(has("dailyDeals[0] \"d1\": field \"playerPref\": a daily deal needs its key"));
    EXPECT_TRUE(has("dailyDeals[0] \"d1\": field \"cardAmount\": a daily deal grants"));
    // The number of deals is checked for the list as a whole, apart from the faults inside its one
    // entry.
    EXPECT_TRUE(has("field \"dailyDeals\": expected 3 deals, found 1"));
    // The built-in catalogue, not half of the file.
    EXPECT_EQ(catalogue.Find("a"), nullptr);
    EXPECT_NE(catalogue.Find("gems_80"), nullptr);
    EXPECT_EQ(catalogue.DailyDeals.size(), 3u);

    // Text cut off in the middle cannot be checked field by field, so one general error comes
    // first and the built-in offers are still there.
    auto broken = ShopContent::Parse("{\"offers\": [", Shipped());
    EXPECT_FALSE(broken.Ok);
    EXPECT_EQ(broken.Errors.front(), "shop.json: not valid JSON");
    EXPECT_NE(broken.Find("coins_600"), nullptr);
}

}  // namespace
