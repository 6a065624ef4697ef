#pragma once
// Every picture of the game, drawn in code at start-up and found by name:
//
//   const ArtImage* hull = ArtKit::Instance().Find("ship/broadside/ally/t2");
//   const ArtImage& custom = ArtKit::Instance().Ship(HullStyle::FromJson(json), ArtSide::Enemy, 3);
//
// Names are paths: "ship/<style>/<ally|enemy>/t<1-3>", "badge/<side>", "water/tile",
// "chest/<rarity>/<closed|open>", "card/frame/<rarity>", "icon/nav/<tab>", "ui/button/<colour>"…
// Names() lists them all.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/art/ArtImage.h"
#include "game/art/ShipStyle.h"

namespace game::art {

class ArtKit {
  public:
    // The shared kit, drawn on first use.
    static ArtKit& Instance();

    // Registers the whole catalogue (once; later calls do nothing). Pictures are painted when first
    // asked for; PaintAll paints every one now.
    void Build();
    bool built() const { return built_; }
    void PaintAll() const;

    // The painted picture (painted now if it was not yet, and kept).
    const ArtImage* Find(std::string_view name) const;
    // What the picture will be (size, pivot, borders) without painting it: the painted picture
    // when it already is, otherwise one with no pixels (cheap; kept).
    const ArtImage* Measure(std::string_view name) const;
    // The picture's pixels painted afresh (or copied when kept), for a texture that paints
    // itself on first draw: nothing is kept here. Empty for an unknown name.
    eng::Image PaintPixels(std::string_view name) const;
    bool Has(std::string_view name) const { return images_.find(name) != images_.end(); }
    std::vector<std::string> Names() const;  // sorted
    size_t size() const { return images_.size(); }

    // The picture of a ship in any style, drawn the first time it is asked for. Built-in styles
    // are registered by Build already.
    const ArtImage& Ship(const HullStyle& style, ArtSide side, int tier);
    // Its name, registering the style's painter when new (nothing is painted).
    std::string ShipName(const HullStyle& style, ArtSide side, int tier);

    // Adds or replaces a picture.
    void Add(ArtImage image);
    // Adds a picture painted the first time it is asked for (start-up pays only for what is used).
    void AddLazy(std::string name, std::function<ArtImage()> painter);

    // All pictures whose names start with `prefix` on one sheet, in name order, over a
    // checkerboard so transparency shows; for people to look at the art.
    eng::Image ContactSheet(std::string_view prefix = "", int cell = 136, int columns = 8) const;

  private:
    struct Entry {
        std::function<ArtImage()> painter;
        std::optional<ArtImage> image;     // painted
        std::optional<ArtImage> measured;  // no pixels; dropped once painted
    };
    const ArtImage& Resolve(const std::string& name, Entry& entry) const;
    mutable std::map<std::string, Entry, std::less<>> images_;
    bool built_ = false;
};

// "common", "rare", "epic", "legendary" (0 to 3; others are clamped), as used in picture names.
const char* RarityName(int rarity);

// The painters of each part of the catalogue (one file each).
void AddShipArt(ArtKit& kit);
void AddWorldArt(ArtKit& kit);
void AddEffectArt(ArtKit& kit);
void AddRewardArt(ArtKit& kit);
void AddInterfaceArt(ArtKit& kit);
void AddIconArt(ArtKit& kit);

}  // namespace game::art
