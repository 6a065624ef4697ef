#pragma once
// Inline text markup. Supported tags (case-insensitive names, closed with </name>):
//   <b>, <i>                      bold, italic
//   <color=#RRGGBB[AA]> or a name  (white, black, red, green, blue, yellow, orange, grey, ...)
//   <size=N>, <size=N%>, <size=+N>, <size=-N>   pixels, percent of the label size, or relative
//   <alpha=#AA>                    opacity of what follows
//   <br>                           line break
// Anything else in angle brackets (or with a bad value) is shown as written, so a stray "<3" in
// a name never swallows text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct TextStyle {
    float size = 36;  // pixels
    bool bold = false;
    bool italic = false;
    bool hasColor = false;  // false: the label's own colour
    Color color;            // used when hasColor
    float alpha = 1;        // multiplies the colour's alpha
    bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
    std::string text;  // may contain '\n'
    TextStyle style;
};

// Splits `text` into runs of one style. With `richText` false, tags are plain text.
std::vector<TextSpan> ParseRichText(std::string_view text, const TextStyle& base, bool richText);

// The text without its tags (what a reader sees), for measuring and accessibility.
std::string StripRichText(std::string_view text);

}  // namespace eng
