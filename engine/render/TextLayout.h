#pragma once
// Lays out a text (with inline tags) into lines: word wrapping, mixed sizes and faces, alignment,
// and measures it. Works headless (fonts need no window); Rasterize turns a layout into pixels.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/RichText.h"

namespace eng {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextSettings {
    float fontSize = 36;  // pixels
    bool bold = false;
    bool italic = false;
    Color color = Color::White();
    TextAlignH alignH = TextAlignH::Left;
    bool wrap = true;
    float lineSpacing = 1;  // times the font's line height
    bool richText = true;
    float outlineWidth = 0;  // pixels; 0 for none
    Color outlineColor = Color::Black();
    bool operator==(const TextSettings&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    float x = 0;  // from the line's left edge
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float top = 0;  // from the layout's top edge
    float width = 0;
    float height = 0;
    float ascent = 0;
};

class TextLayout {
  public:
    // `maxWidth` <= 0 (or wrapping off) lays every line out at its natural width.
    static TextLayout Build(std::string_view text, const TextSettings& settings, float maxWidth);

    float width() const { return width_; }
    float height() const { return height_; }
    Vec2 size() const { return {width_, height_}; }
    const std::vector<TextLine>& lines() const { return lines_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Some run carries its own colour (so the label colour cannot simply tint the pixels).
    bool hasOwnColors() const { return hasOwnColors_; }

    // Pixels of the laid-out text, padded by the outline width on every side (and below, as far
    // as glyphs hang under the last line; the layout's box starts at the top). With
    // `bakeLabelColor` the label colour's RGB goes into the pixels (needed when runs carry their
    // own colours); otherwise plain runs are white, to be tinted when drawn. Alpha of the label
    // colour is never baked in, so fades stay cheap. Empty when no font is available.
    Image Rasterize(const TextSettings& settings, bool bakeLabelColor) const;

  private:
    std::vector<TextLine> lines_;
    float width_ = 0;
    float height_ = 0;
    bool hasOwnColors_ = false;
};

// Width in pixels of a single line of plain text in a style (no tags, no wrapping).
float MeasureTextWidth(std::string_view text, const TextStyle& style);

}  // namespace eng
