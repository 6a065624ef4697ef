/*
 * Keeps a catalogue from picture name to painter and paints each entry at most once for keeping.
 * Build registers the painters; Find and PaintAll go through Resolve, which stores the result and
 * drops the painter. Measure runs the painter in a sizes-only mode and keeps that separately,
 * while PaintPixels paints without storing anything. The map is mutable, so const lookups also
 * change entries, without any locking.
 */
#include "game/art/ArtKit.h"

#include <algorithm>
#include <cmath>

#include "game/art/Canvas.h"
#include "game/art/CardFaceArt.h"
#include "game/art/Palette.h"
#include "game/art/ShipArt.h"

namespace game::art {

ArtKit& ArtKit::Instance() {
    static ArtKit kit;
    kit.Build();
    return kit;
}

void ArtKit::Build() {
    if (built_) return;
    // Set before registering, so a call to Instance() from one of the Add functions returns at
    // once instead of registering everything again.
    built_ = true;
    AddShipArt(*this);
    AddWorldArt(*this);
    AddEffectArt(*this);
    AddRewardArt(*this);
    AddInterfaceArt(*this);
    AddIconArt(*this);
    AddCardFaceArt(*this);
}

// Dropping the painter also frees what it captured. Resetting the measured copy ends the life of
// any pointer that Measure returned earlier for this name, so those must not be held across a
// Find.
const ArtImage& ArtKit::Resolve(const std::string& name, Entry& entry) const {
    if (!entry.image) {
        entry.image = entry.painter ? entry.painter() : ArtImage{};
        entry.image->name = name;
        entry.painter = nullptr;
        entry.measured.reset();
    }
    return *entry.image;
}

const ArtImage* ArtKit::Find(std::string_view name) const {
    auto it = images_.find(name);
    return it == images_.end() ? nullptr : &Resolve(it->first, it->second);
}

const ArtImage* ArtKit::Measure(std::string_view name) const {
    auto it = images_.find(name);
    if (it == images_.end()) return nullptr;
    Entry& entry = it->second;
    if (entry.image) return &*entry.image;
    if (!entry.measured) {
        // Must be alive while the painter runs below; it lasts to the end of this block.
        Canvas::SizesOnly measuring;
        entry.measured = entry.painter ? entry.painter() : ArtImage{};
        entry.measured->name = it->first;
    }
    return &*entry.measured;
}

eng::Image ArtKit::PaintPixels(std::string_view name) const {
    auto it = images_.find(name);
    if (it == images_.end()) return {};
    const Entry& entry = it->second;
    // A kept picture has lost its painter, so it has to be answered from the stored pixels.
    if (entry.image) return entry.image->image;
    return entry.painter ? entry.painter().image : eng::Image{};
}

void ArtKit::PaintAll() const {
    for (auto& [name, entry] : images_) Resolve(name, entry);
}

std::vector<std::string> ArtKit::Names() const {
    std::vector<std::string> names;
    names.reserve(images_.size());
    for (const auto& [name, image] : images_) names.push_back(name);
    return names;
}

std::string ArtKit::ShipName(const HullStyle& style, ArtSide side, int tier) {
    // Clamped before the name is built, so the name and the painter agree: tier 0 gives t1, tier 7
    // gives t3.
    tier = std::clamp(tier, 1, 3);
    std::string name = "ship/" + style.name + "/" + SideName(side) + "/t" + std::to_string(tier);
    // An existing entry is left alone, so a painted ship is not thrown away. The style is captured
    // by value because painting may happen long after the caller's copy is gone.
    if (images_.find(name) == images_.end()) {
        images_.emplace(name, Entry{[style, side, tier] { return DrawShip(style, side, tier); },
                                    std::nullopt, std::nullopt});
    }
    return name;
}

const ArtImage& ArtKit::Ship(const HullStyle& style, ArtSide side, int tier) {
    // Find cannot return null here, since ShipName has just made sure of the entry.
    return *Find(ShipName(style, side, tier));
}

void ArtKit::Add(ArtImage image) {
    // The name is copied out before the image is moved into its entry.
    std::string name = image.name;
    images_[name] = Entry{nullptr, std::move(image), std::nullopt};
}

void ArtKit::AddLazy(std::string name, std::function<ArtImage()> painter) {
    images_[std::move(name)] = Entry{std::move(painter), std::nullopt, std::nullopt};
}

eng::Image ArtKit::ContactSheet(std::string_view prefix, int cell, int columns) const {
    std::vector<const ArtImage*> chosen;
    for (auto& [name, entry] : images_) {
        // Matching pictures are painted and kept by this; an empty prefix matches, and so paints,
        // the whole catalogue.
        if (name.compare(0, prefix.size(), prefix) == 0) chosen.push_back(&Resolve(name, entry));
    }
    columns = std::max(1, columns);
    // Rounds up: 17 pictures in 8 columns give (17 + 7) / 8 = 3 rows. With no match there is still
    // one blank row.
    const int rows = std::max(1, static_cast<int>((chosen.size() + columns - 1) / columns));
    Canvas sheet(columns * cell, rows * cell);
    // Checkerboard in two sea blues: shows transparency and how the art sits on water.
    sheet.Fill(Everywhere(static_cast<float>(columns * cell), static_cast<float>(rows * cell)),
               Paint([cell](Vec2 q, float) {
                   int cx = static_cast<int>(q.x) / (cell / 4),
                       cy = static_cast<int>(q.y) / (cell / 4);
                   return (cx + cy) % 2 ? palette::kSea : Darken(palette::kSea, 0.08f);
               }));
    for (size_t i = 0; i < chosen.size(); ++i) {
        const eng::Image& img = chosen[i]->image;
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // Shrink pictures larger than a cell (nearest pixel is enough for a preview).
        float scale = std::min(1.0f, static_cast<float>(cell - 8) /
                                         static_cast<float>(std::max(img.width, img.height)));
        // A 256 by 128 picture in a 136 cell has scale 128 / 256 = 0.5 and becomes 128 by 64,
        // centred at offsets 4 and 36. Smaller pictures keep their size, and very thin ones keep
        // at least one pixel.
        int w = std::max(1, static_cast<int>(img.width * scale));
        int h = std::max(1, static_cast<int>(img.height * scale));
        Canvas tile(w, h);
        tile.Fill(Everywhere(static_cast<float>(w), static_cast<float>(h)),
                  Paint([&img, scale](Vec2 q, float) {
                      // Dividing by the scale can land just past the last pixel, hence the limit.
                      int sx = std::min(img.width - 1, static_cast<int>(q.x / scale));
                      int sy = std::min(img.height - 1, static_cast<int>(q.y / scale));
                      const uint8_t* px = img.At(sx, sy);
                      return Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f);
                  }));
        sheet.Draw(tile, col * cell + (cell - w) / 2, row * cell + (cell - h) / 2);
    }
    return sheet.ToImage();
}

// Registers both sides and three tiers of each built-in style. The names must be spelled exactly
// as ShipName spells them, or Ship would register and paint a second copy.
void AddShipArt(ArtKit& kit) {
    for (const auto& style : ShipStyles::Builtin()) {
        for (ArtSide side : {ArtSide::Ally, ArtSide::Enemy}) {
            for (int tier = 1; tier <= 3; ++tier) {
                kit.AddLazy(
                    "ship/" + style.name + "/" + SideName(side) + "/t" + std::to_string(tier),
                    [style, side, tier] { return DrawShip(style, side, tier); });
            }
        }
    }
    kit.AddLazy("badge/ally", [] { return DrawSideBadge(ArtSide::Ally); });
    kit.AddLazy("badge/enemy", [] { return DrawSideBadge(ArtSide::Enemy); });
}

}  // namespace game::art
