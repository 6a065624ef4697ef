/*
 * Turns text into measured lines and, on request, into pixels. Build parses the tags into styled
 * spans, Tokenize cuts those into words, spaces and newlines, and LineBuilder packs the tokens
 * into lines, which Build then stacks from the top. Rasterize walks the finished lines and blends
 * each run into one image through Composite. Measuring falls back to rough proportions when there
 * is no font, so Build still gives a layout where Rasterize gives an empty image.
 */
#include "engine/render/TextLayout.h"

#include <cmath>

#include "engine/render/detail/FontCache.h"

namespace eng {
namespace {

TTF_Font* FontFor(const TextStyle& style, int outline = 0) {
    return detail::GetFont(detail::FaceFor(style.bold, style.italic),
                           detail::ClampFontSize(style.size), outline);
}

// Gives the bytes to step over for a lead byte: 0xC3 >> 5 is 6, so 2. It never returns 0, so the
// loops that advance by it end. A sequence cut off at the end of the text may step past it, which
// those loops allow for by testing the index against the size.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // stray continuation byte: step over it alone
}

struct Metrics {
    float ascent;
    float lineSkip;
};

Metrics MetricsOf(const TextStyle& style) {
    if (TTF_Font* font = FontFor(style)) {
        return {static_cast<float>(TTF_FontAscent(font)),
                static_cast<float>(TTF_FontLineSkip(font))};
    }
    // Rough DejaVu proportions, so layout still works without the font file.
    return {style.size * 0.93f, style.size * 1.17f};
}

struct Fragment {
    std::string text;
    TextStyle style;
    float width;
};

enum class TokenKind { Word, Space, Newline };
struct Token {
    TokenKind kind;
    std::vector<Fragment> fragments;  // a word may span several styles
    float width = 0;
};

// Neighbouring pieces of one kind join into one token even across spans, so a change of style
// inside a word is no place to wrap. Spans "ab" and "cd e" give the word "abcd" in two fragments,
// a space and the word "e".
std::vector<Token> Tokenize(const std::vector<TextSpan>& spans) {
    std::vector<Token> tokens;
    auto addText = [&](TokenKind kind, const std::string& text, const TextStyle& style) {
        if (kind == TokenKind::Newline) {
            // The empty fragment carries the style along, which sets the height of the line if it
            // turns out blank.
            tokens.push_back({TokenKind::Newline, {{"", style, 0}}, 0});
            return;
        }
        float w = MeasureTextWidth(text, style);
        bool joins = !tokens.empty() && tokens.back().kind == kind;
        if (joins) {
            tokens.back().fragments.push_back({text, style, w});
            tokens.back().width += w;
        } else {
            tokens.push_back({kind, {{text, style, w}}, w});
        }
    };
    for (const TextSpan& span : spans) {
        const std::string& s = span.text;
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == '\n') {
                addText(TokenKind::Newline, {}, span.style);
                ++i;
                continue;
            }
            bool space = c == ' ' || c == '\t';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && ((s[j] == ' ' || s[j] == '\t') == space)) ++j;
            addText(space ? TokenKind::Space : TokenKind::Word, s.substr(i, j - i), span.style);
            i = j;
        }
    }
    return tokens;
}

class LineBuilder {
  public:
    LineBuilder(float maxWidth, float lineSpacing, const TextStyle& base)
        : maxWidth_(maxWidth), lineSpacing_(lineSpacing), lastStyle_(base) {}

    // Spaces wait in pendingSpaces_ until the next word is known to fit. With a limit of 100, a
    // line at 70, spaces of 10 and a word of 30 make 110, so the line ends and the spaces are
    // dropped. The 0.01 of slack keeps rounding from wrapping a word that fits exactly.
    void Word(const Token& word) {
        float spaces = 0;
        for (auto& f : pendingSpaces_) spaces += f.width;
        bool wraps = maxWidth_ > 0;
        if (wraps && !current_.empty() && width_ + spaces + word.width > maxWidth_ + 0.01f) {
            EndLine();
        } else {
            for (auto& f : pendingSpaces_) Put(f);
        }
        pendingSpaces_.clear();
        // Only a word that is too wide for a whole line is cut; others move down in one piece.
        if (wraps && current_.empty() && word.width > maxWidth_ + 0.01f) {
            BreakLongWord(word);
            return;
        }
        for (auto& f : word.fragments) Put(f);
    }

    void Space(const Token& space) {
        // Spaces at the start of a line that wrapped are dropped; after a hard break they indent.
        if (current_.empty() && wrapped_) return;
        for (auto& f : space.fragments) pendingSpaces_.push_back(f);
        // On an empty line the spaces go in at once, so they count as indentation and the next
        // word is measured after them.
        if (current_.empty()) {
            for (auto& f : pendingSpaces_) Put(f);
            pendingSpaces_.clear();
        }
    }

    // The style is set before EndLine, which needs it for a blank line, and both flags after it,
    // because EndLine sets them the other way for an ordinary wrap.
    void Newline(const TextStyle& style) {
        lastStyle_ = style;
        pendingSpaces_.clear();
        EndLine();
        wrapped_ = false;
        endedWithNewline_ = true;  // a final newline still opens an (empty) line
    }

    // Empty text still gives one line, and "a\n" gives two. The lines are moved out, so this is
    // the last call on a builder.
    std::vector<TextLine> Finish() {
        pendingSpaces_.clear();
        if (!current_.empty() || lines_.empty() || endedWithNewline_) EndLine();
        return std::move(lines_);
    }

  private:
    void Put(const Fragment& f) {
        current_.push_back(f);
        width_ += f.width;
        lastStyle_ = f.style;
        endedWithNewline_ = false;
    }

    // Cuts between code points. An empty line takes the next one even if it is wider than the
    // limit, so every line makes progress however narrow the space. The last piece stays open in
    // current_, and text that follows continues on that line.
    void BreakLongWord(const Token& word) {
        for (const Fragment& f : word.fragments) {
            size_t i = 0;
            while (i < f.text.size()) {
                size_t n = Utf8Length(static_cast<unsigned char>(f.text[i]));
                std::string ch = f.text.substr(i, n);
                float w = MeasureTextWidth(ch, f.style);
                if (!current_.empty() && width_ + w > maxWidth_ + 0.01f) EndLine();
                Put({ch, f.style, w});
                i += n;
            }
        }
    }

    // Closes current_ into a TextLine. The runs are measured again after merging and trimming,
    // since the widths summed while packing came from separate pieces and may differ from the
    // drawn text.
    void EndLine() {
        TextLine line;
        // Merge neighbours of one style into runs (fewer glyph renders, kerning kept).
        for (auto& f : current_) {
            if (!line.runs.empty() && line.runs.back().style == f.style) {
                line.runs.back().text += f.text;
            } else {
                line.runs.push_back({f.text, f.style, 0, 0});
            }
        }
        // Trailing spaces take no room.
        while (!line.runs.empty()) {
            std::string& t = line.runs.back().text;
            while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
            // A run that was nothing but spaces is removed, and trimming goes on in the run before
            // it.
            if (!t.empty()) break;
            line.runs.pop_back();
        }
        float x = 0, ascent = 0, skip = 0;
        for (auto& run : line.runs) {
            run.x = x;
            run.width = MeasureTextWidth(run.text, run.style);
            x += run.width;
            Metrics m = MetricsOf(run.style);
            ascent = std::max(ascent, m.ascent);
            skip = std::max(skip, m.lineSkip);
        }
        // A blank line has no run to take its height from, so it uses the latest style seen.
        if (line.runs.empty()) {
            Metrics m = MetricsOf(lastStyle_);
            ascent = m.ascent;
            skip = m.lineSkip;
        }
        line.width = x;
        line.ascent = ascent;
        line.height = skip * lineSpacing_;
        lines_.push_back(std::move(line));
        current_.clear();
        width_ = 0;
        wrapped_ = true;
        endedWithNewline_ = false;
    }

    float maxWidth_;
    float lineSpacing_;
    TextStyle lastStyle_;
    std::vector<Fragment> current_;
    std::vector<Fragment> pendingSpaces_;
    float width_ = 0;
    bool wrapped_ = false;
    bool endedWithNewline_ = false;
    std::vector<TextLine> lines_;
};

// The style's own colour comes first. Otherwise the run is white for later tinting, or has the
// label's RGB at full alpha when baking. The style's alpha applies in each case.
Color RunColor(const TextStyle& style, const TextSettings& settings, bool bake) {
    Color c = style.hasColor ? style.color : (bake ? settings.color.WithAlpha(1) : Color::White());
    c.a *= style.alpha;
    return c;
}

// Draws an 8-bit coverage surface from SDL_ttf into `image` in `color`, "over" what is there.
void Composite(Image& image, SDL_Surface* glyphs, int left, int top, Color color) {
    if (!glyphs) return;
    SDL_Surface* argb = glyphs;
    if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) return;
    }
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const uint32_t cr = byte(color.r), cg = byte(color.g), cb = byte(color.b), ca = byte(color.a);
    for (int y = 0; y < argb->h; ++y) {
        int dy = top + y;
        if (dy < 0 || dy >= image.height) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
        // Clips the columns to the image: with `left` at -3 drawing starts at glyph column 3, and
        // a 10 wide surface at 15 in a 20 wide image stops after 5.
        const int from = std::max(0, -left), to = std::min(argb->w, image.width - left);
        for (int x = from; x < to; ++x) {
            const uint32_t sa = ((row[x] >> 24) * ca + 127) / 255;
            if (sa == 0) continue;
            uint8_t* d = image.At(left + x, dy);
            const uint32_t da = d[3];
            if (da == 0 || sa == 255) {  // nothing under it, or covered whole
                d[0] = static_cast<uint8_t>(cr);
                d[1] = static_cast<uint8_t>(cg);
                d[2] = static_cast<uint8_t>(cb);
                d[3] = static_cast<uint8_t>(sa);
                continue;
            }
            // "Over" in straight alpha, all in 255ths of 255ths.
            const uint32_t keep = da * (255 - sa);
            // `total` is the resulting alpha times 255, and above zero because sa is. With sa 128
            // over an opaque pixel, keep is 32385 and total 65025, so alpha stays 255 and white
            // over black gives 128. The largest product, about 16.6 million, fits in 32 bits.
            const uint32_t total = sa * 255 + keep;
            auto mix = [&](uint32_t src, uint32_t dst) {
                return static_cast<uint8_t>((src * sa * 255 + dst * keep + total / 2) / total);
            };
            d[0] = mix(cr, d[0]);
            d[1] = mix(cg, d[1]);
            d[2] = mix(cb, d[2]);
            d[3] = static_cast<uint8_t>((total + 127) / 255);
        }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    // Only the converted copy is freed here; the caller still owns `glyphs`.
    if (argb != glyphs) SDL_FreeSurface(argb);
}

bool Blank(const std::string& s) {
    return s.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

float MeasureTextWidth(std::string_view text, const TextStyle& style) {
    if (text.empty()) return 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    std::string s(text);
    if (TTF_Font* font = FontFor(style)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0) return static_cast<float>(w);
    }
    size_t codepoints = 0;
    for (size_t i = 0; i < s.size(); i += Utf8Length(static_cast<unsigned char>(s[i]))) {
        ++codepoints;
    }
    // Rough average without a usable font: 4 code points at size 20 give 44.
    return codepoints * style.size * 0.55f;
}

TextLayout TextLayout::Build(std::string_view text, const TextSettings& settings, float maxWidth) {
    TextStyle base;
    // Zero and negative sizes become 1, so fallback metrics never yield lines without height.
    base.size = settings.fontSize > 0 ? settings.fontSize : 1;
    base.bold = settings.bold;
    base.italic = settings.italic;
    std::vector<TextSpan> spans = ParseRichText(text, base, settings.richText);

    TextLayout layout;
    for (auto& span : spans) layout.hasOwnColors_ = layout.hasOwnColors_ || span.style.hasColor;

    float spacing = settings.lineSpacing > 0 ? settings.lineSpacing : 1;
    LineBuilder builder(settings.wrap ? maxWidth : 0, spacing, base);
    for (const Token& token : Tokenize(spans)) {
        switch (token.kind) {
            case TokenKind::Word:
                builder.Word(token);
                break;
            case TokenKind::Space:
                builder.Space(token);
                break;
            case TokenKind::Newline:
                builder.Newline(token.fragments.front().style);
                break;
        }
    }
    layout.lines_ = builder.Finish();
    float top = 0;
    for (auto& line : layout.lines_) {
        line.top = top;
        top += line.height;
        layout.width_ = std::max(layout.width_, line.width);
    }
    layout.height_ = top;
    return layout;
}

Image TextLayout::Rasterize(const TextSettings& settings, bool bakeLabelColor) const {
    // Thin outlines round up to one pixel: 0.3 would otherwise round to 0 and vanish.
    int outline = settings.outlineWidth > 0
                      ? std::max(1, static_cast<int>(std::lround(settings.outlineWidth)))
                      : 0;
    int w = static_cast<int>(std::ceil(width_)) + 2 * outline;
    int h = static_cast<int>(std::ceil(height_)) + 2 * outline;
    if (w <= 2 * outline || h <= 2 * outline || !Fonts::Available()) return Image();
    // Glyphs may hang below the last line's box (an underscore at small sizes): room for them.
    for (const TextLine& line : lines_) {
        for (const TextRun& run : line.runs) {
            TTF_Font* plain = FontFor(run.style);
            if (!plain || Blank(run.text)) continue;
            // Runs share the line's baseline: a run with ascent 20 in a line with ascent 30 starts
            // 10 pixels lower. The drawing loop below must use the same formula, or the room made
            // here will not match.
            int top = outline + static_cast<int>(std::lround(line.top + line.ascent)) -
                      TTF_FontAscent(plain);
            int runW = 0, runH = TTF_FontHeight(plain);
            TTF_SizeUTF8(plain, run.text.c_str(), &runW, &runH);  // as tall as it will draw
            h = std::max(h, top + runH + outline);
        }
    }
    Image image(w, h);
    SDL_Color white{255, 255, 255, 255};

    // Lines are aligned within the widest line, not within the wrapping width. Centring rounds
    // down to whole pixels, so 25.5 becomes 25.
    auto lineLeft = [&](const TextLine& line) {
        switch (settings.alignH) {
            case TextAlignH::Left:
                return 0.0f;
            case TextAlignH::Center:
                return std::floor((width_ - line.width) * 0.5f);
            case TextAlignH::Right:
                return width_ - line.width;
        }
        return 0.0f;
    };
    // Outlines first, so no outline covers the letters of a neighbouring run.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (const TextLine& line : lines_) {
            float left = lineLeft(line);
            for (const TextRun& run : line.runs) {
                if (Blank(run.text)) continue;
                TTF_Font* plain = FontFor(run.style);
                TTF_Font* font = pass == 0 ? FontFor(run.style, outline) : plain;
                if (!font || !plain) continue;
                int x = outline + static_cast<int>(std::lround(left + run.x));
                int y = outline + static_cast<int>(std::lround(line.top + line.ascent)) -
                        TTF_FontAscent(plain);
                Color color = RunColor(run.style, settings, bakeLabelColor);
                if (pass == 0) {
                    color = settings.outlineColor;
                    color.a *= run.style.alpha;
                    // Outlined glyphs extend past the plain ones by the outline width to the left
                    // and top, so they start that much earlier and the letters of the second pass
                    // land inside them.
                    x -= outline;
                    y -= outline;
                }
                // Drawn in opaque white because Composite reads only the alpha as coverage and
                // adds the colour itself.
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
                Composite(image, glyphs, x, y, color);
                if (glyphs) SDL_FreeSurface(glyphs);
            }
        }
    }
    return image;
}

}  // namespace eng
