/*
 * Turns the shop's JSON text into a catalogue of offers and keeps the one the game uses. Text goes
 * through ParseText and ParseRoot to ParseOffer, which builds one offer, while a ContentReader
 * shared by all of them gathers the errors. Parsing carries on after most errors so that one run
 * reports as many as possible. KeepOrFallBack then decides: a reader without errors lets the
 * parsed catalogue through, and one with errors swaps in the built-in text, parsed by the same
 * code. Current() caches the result until Set or Reset.
 */
#include "game/shop/ShopContent.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "game/content/ContentReader.h"

namespace game {

namespace {

using json = nlohmann::json;

// Empty until the first Current() call and again after Reset, which makes the next Current() read
// the file anew.
std::optional<ShopCatalogue> current;

// Must stay in the order of ShopCategory's values, since ReadCategory casts the index found here
// straight to the enum: "Hard" is at index 2, which is ShopCategory::Hard.
const char* const kCategoryNames[] = {"SpecialOffer", "Chests", "Hard", "Soft"};

// Coin and gem packs only, so it stands whatever the chests and ships files hold.
const char* const kFallback = R"({
  "offers": [
    {"id": "gems_80", "kind": "store", "category": "Hard", "title": "Pouch of Gems",
     "storePrice": 0.99, "hard": 80, "icon": "icon/gem"},
    {"id": "gems_500", "kind": "store", "category": "Hard", "title": "Chest of Gems",
     "storePrice": 4.99, "hard": 500, "icon": "icon/gem"},
    {"id": "coins_600", "kind": "hard", "category": "Soft", "title": "Bag of Coins",
     "price": 30, "soft": 600, "icon": "icon/coins", "backToShopWhenNotEnough": true}
  ],
  "dailyDeals": [
    {"id": "daily_deal_1", "kind": "soft", "title": "Daily Deal",
     "playerPref": "OB_Daily_Deal_1", "onlyOnce": true, "price": 120, "cardAmount": 5},
    {"id": "daily_deal_2", "kind": "soft", "title": "Daily Deal",
     "playerPref": "OB_Daily_Deal_2", "onlyOnce": true, "price": 300, "cardAmount": 15},
    {"id": "daily_deal_3", "kind": "hard", "title": "Daily Deal",
     "playerPref": "OB_Daily_Deal_3", "onlyOnce": true, "price": 25, "cardAmount": 30}
  ]
})";

// Matches ids without regard to case and returns the first match, or null when there are no chests
// or none fits. The result is the loaded chest itself, shared with the content and not copied.
std::shared_ptr<ChestConfig> FindChest(const GameContent& content, const std::string& id) {
    if (!content.Chests) return nullptr;
    const std::string wanted = ToLower(id);
    for (const auto& chest : content.Chests->_configs) {
        if (chest && ToLower(chest->ID) == wanted) return chest;
    }
    return nullptr;
}

// Creates the class that fits `kind` and reads the fields only that class has; ParseOffer fills in
// the common ones. A new kind needs a branch here and a place in the error text at the end.
PurchasePtr MakeKind(const json& entry, const std::string& kind, ContentReader& r) {
    if (kind == "free") return std::make_shared<FreePurchaseConfig>();
    if (kind == "hard" || kind == "soft") {
        std::shared_ptr<CurrencyPurchaseConfig> config;
        if (kind == "hard") {
            config = std::make_shared<HardPurchaseConfig>();
        } else {
            config = std::make_shared<SoftPurchaseConfig>();
        }
        config->Price = r.Int(entry, "price", std::nullopt, 0);
        return config;
    }
    if (kind == "store") {
        auto config = std::make_shared<IAPPurchaseConfig>();
        config->StorePrice = r.Float(entry, "storePrice", std::nullopt, 0.01f, 1000.0f);
        return config;
    }
    if (kind == "rv") {
        auto config = std::make_shared<RVPurchaseConfig>();
        config->RVCount = r.Int(entry, "rvCount", 1, 1, 20);
        config->HoursDelay = r.Float(entry, "hoursDelay", 0.0f, 0.0f, 24.0f * 30);
        return config;
    }
    r.Error("kind", fmt::format("\"{}\" is not one of free, hard, soft, store, rv", kind));
    return nullptr;
}

// One offer; null when it cannot be built at all (the errors are recorded).
PurchasePtr ParseOffer(const json& entry, bool dailyDeal, const GameContent& content,
                       ContentReader& r) {
    const std::string kind = r.String(entry, "kind");
    // The kind decides which class is built, so without a known one there is nothing to fill and
    // the rest of the entry goes unchecked. Later errors are only recorded, and the offer is still
    // returned so its other fields get checked too.
    PurchasePtr config = MakeKind(entry, kind, r);
    if (!config) return nullptr;
    config->ID = r.String(entry, "id");
    config->Title = r.String(entry, "title");
    config->OnlyOnce = r.Bool(entry, "onlyOnce", false);
    config->PlayerPref = r.String(entry, "playerPref", "", true);
    config->SoftQuantity = r.Int(entry, "soft", 0, 0, 10'000'000);
    config->HardQuantity = r.Int(entry, "hard", 0, 0, 1'000'000);
    config->CardAmount = r.Int(entry, "cardAmount", 0, 0, 100'000);
    config->ChestAmount = r.Int(entry, "chestAmount", 0, 0, 100);
    config->ChestIgnoreLevel = r.Bool(entry, "chestIgnoreLevel", false);
    config->HasNoAds = r.Bool(entry, "noAds", false);
    config->UnlockAllCards = r.Bool(entry, "unlockAllCards", false);
    config->Icon = r.String(entry, "icon", "", true);
    // The upper limit matters to the pre-discount price: above 100 the divisor 1 - percentOff /
    // 100 would turn negative. 100 itself is handled where that price is worked out.
    config->PercentOff = r.Int(entry, "percentOff", 0, 0, 100);

    const std::string chest = r.String(entry, "chest", "", true);
    if (!chest.empty()) {
        config->Chest = FindChest(content, chest);
        if (!config->Chest)
            r.Error("chest", fmt::format("\"{}\" is not a chest of chests.json", chest));
    }
    const std::string card = r.String(entry, "card", "", true);
    if (!card.empty()) {
        // The day's card is set at run time through SetCardConfig, which takes precedence over
        // cardConfig, so an authored card would be hidden.
        if (dailyDeal) r.Error("card", "a daily deal's card is chosen each day; leave it out");
        config->cardConfig = content.FindShip(card);
        if (!config->cardConfig)
            r.Error("card", fmt::format("\"{}\" is not a ship of ships.json", card));
    }
    if (config->OnlyOnce && config->PlayerPref.empty())
        r.Error("playerPref", "an only-once offer needs a key to remember it was bought");
    if (dailyDeal) {
        if (config->PlayerPref.empty()) r.Error("playerPref", "a daily deal needs its key");
        if (config->CardAmount <= 0) r.Error("cardAmount", "a daily deal grants card copies");
    } else {
        // Card copies count only when both the card and its amount are given: "cardAmount": 5
        // without "card" grants nothing. Daily deals are checked apart because their card is not
        // known yet.
        const bool grants = config->SoftQuantity > 0 || config->HardQuantity > 0 ||
                            config->HasNoAds || config->UnlockAllCards || config->Chest ||
                            (config->cardConfig && config->CardAmount > 0);
        if (!grants) r.Error("", "the offer grants nothing");
    }
    return config;
}

ShopCategory ReadCategory(const json& entry, ContentReader& r) {
    const std::string name = r.String(entry, "category");
    for (int i = 0; i < 4; ++i) {
        if (name == kCategoryNames[i]) return static_cast<ShopCategory>(i);
    }
    r.Error("category", fmt::format("\"{}\" is not one of SpecialOffer, Chests, Hard, Soft", name));
    // Only a filler so that parsing can go on; the error just recorded keeps this catalogue from
    // being used.
    return ShopCategory::SpecialOffer;
}

// Builds the label that error messages carry, such as offers[0] "gems_80". It runs before the
// entry is checked, so it has to cope with entries that are not objects and ids that are missing
// or not strings.
std::string EntryName(const char* list, size_t index, const json& entry) {
    std::string name = fmt::format("{}[{}]", list, index);
    if (entry.is_object()) {
        auto id = entry.find("id");
        if (id != entry.end() && id->is_string()) name += " \"" + id->get<std::string>() + "\"";
    }
    return name;
}

ShopCatalogue ParseRoot(const json& root, const GameContent& content, ContentReader& r) {
    ShopCatalogue catalogue;
    // Both sets span the two lists, so a daily deal cannot reuse an offer's id or key either. Find
    // would return only the first of two equal ids, and two offers with one playerPref would share
    // their bought flag.
    std::set<std::string> ids, prefs;
    auto unique = [&](const PurchasePtr& config) {
        if (!ids.insert(config->ID).second)
            r.Error("id", fmt::format("\"{}\" is used by another offer", config->ID));
        if (!config->PlayerPref.empty() && !prefs.insert(config->PlayerPref).second)
            r.Error("playerPref",
                    fmt::format("\"{}\" is used by another offer", config->PlayerPref));
    };
    if (const json* offers = r.Array(root, "offers")) {
        for (size_t i = 0; i < offers->size(); ++i) {
            const json& entry = (*offers)[i];
            r.SetEntry(EntryName("offers", i, entry));
            ShopOffer offer;
            offer.Config = ParseOffer(entry, false, content, r);
            if (!offer.Config) continue;
            offer.Category = ReadCategory(entry, r);
            offer.BackToShopWhenNotEnough = r.Bool(entry, "backToShopWhenNotEnough", false);
            unique(offer.Config);
            catalogue.Offers.push_back(std::move(offer));
        }
    }
    if (const json* deals = r.Array(root, "dailyDeals")) {
        for (size_t i = 0; i < deals->size(); ++i) {
            const json& entry = (*deals)[i];
            r.SetEntry(EntryName("dailyDeals", i, entry));
            auto config = ParseOffer(entry, true, content, r);
            if (!config) continue;
            unique(config);
            catalogue.DailyDeals.push_back(std::move(config));
        }
        // Clears the entry label first, so that a wrong count is reported against the list and not
        // against its last deal.
        r.SetEntry("");
        if (catalogue.DailyDeals.size() != 3)
            r.Error("dailyDeals", fmt::format("expected 3 deals, found {}", deals->size()));
    }
    r.SetEntry("");
    return catalogue;
}

ShopCatalogue ParseText(const std::string& text, const GameContent& content, ContentReader& r) {
    // The false turns exceptions off: bad text, an empty file included, comes back as a discarded
    // value, which is tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        r.FileError("not valid JSON");
        return {};
    }
    if (!root.is_object()) {
        r.FileError("the top level must be an object");
        return {};
    }
    return ParseRoot(root, content, r);
}

}  // namespace

// Collects offers first and then daily deals, each in authored order. The cast gives null for
// other kinds, which are left out. The pointers share the catalogue's own objects, so a change
// made through them shows in the catalogue.
std::vector<std::shared_ptr<IAPPurchaseConfig>> ShopCatalogue::StoreOffers() const {
    std::vector<std::shared_ptr<IAPPurchaseConfig>> out;
    auto add = [&](const PurchasePtr& config) {
        if (auto store = std::dynamic_pointer_cast<IAPPurchaseConfig>(config)) out.push_back(store);
    };
    for (const auto& offer : Offers) add(offer.Config);
    for (const auto& deal : DailyDeals) add(deal);
    return out;
}

// The match is exact, case included, unlike the chest lookup. Entries are used without a null
// test: parsing never adds a null one, and a catalogue passed to Set must not hold any.
PurchasePtr ShopCatalogue::Find(const std::string& id) const {
    for (const auto& offer : Offers) {
        if (offer.Config->ID == id) return offer.Config;
    }
    for (const auto& deal : DailyDeals) {
        if (deal->ID == id) return deal;
    }
    return nullptr;
}

namespace {

// The parsed catalogue when `reader` saw no problem, else the built-in one carrying the errors.
ShopCatalogue KeepOrFallBack(ShopCatalogue catalogue, const ContentReader& reader,
                             const GameContent& content) {
    if (reader.Ok()) return catalogue;
    ContentReader builtIn(std::string(ShopContent::kFileName) + " (built-in)");
    ShopCatalogue fallback = ParseText(kFallback, content, builtIn);
    // Set even though the built-in text may parse without errors: Ok tells whether the requested
    // file was used, and Current() logs by it. The file's errors come first, then those of the
    // built-in text.
    fallback.Ok = false;
    fallback.Errors = reader.Errors();
    for (const auto& error : builtIn.Errors()) fallback.Errors.push_back(error);
    return fallback;
}

}  // namespace

ShopCatalogue ShopContent::Parse(const std::string& text, const GameContent& content) {
    ContentReader reader(kFileName);
    ShopCatalogue catalogue = ParseText(text, content, reader);
    return KeepOrFallBack(std::move(catalogue), reader, content);
}

ShopCatalogue ShopContent::LoadFrom(const std::filesystem::path& dir, const GameContent& content) {
    const auto file = dir / kFileName;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ContentReader reader(kFileName);
        reader.FileError(fmt::format("cannot be read (looked for {})", file.string()));
        // An unreadable file takes the same way as a faulty one, so callers get a usable catalogue
        // with the reason in Errors.
        return KeepOrFallBack({}, reader, content);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), content);
}

const ShopCatalogue& ShopContent::Current() {
    // A fallback is cached like any other result, so the errors are logged once and the file is
    // not tried again until Reset. The returned reference must not be kept across Reset, which
    // destroys the catalogue.
    if (!current) {
        current = LoadFrom(Content::ResolveDir(), Content::Current());
        for (const auto& error : current->Errors) eng::Log::Error("Content: " + error);
        if (!current->Ok)
            eng::Log::Error(
                fmt::format("Content: {} was not used; its built-in defaults stand in", kFileName));
    }
    return *current;
}

// Takes the catalogue as given, without checking it or logging its Errors.
void ShopContent::Set(ShopCatalogue catalogue) {
    current = std::move(catalogue);
}

void ShopContent::Reset() {
    current.reset();
}

const char* ShopContent::FallbackText() {
    return kFallback;
}

}  // namespace game
