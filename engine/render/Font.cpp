/*
 * Turns a face, pixel size and outline width into an open SDL_ttf font and keeps the result, so a
 * repeated request is a map lookup. GetFont starts SDL_ttf, gets the file's bytes through LoadFace
 * and opens a font over that memory. All of it shares one FontState, which remembers failures too,
 * so a missing file is not read again for every text. SetFontFile changes where a face is read
 * from, while ClearCache closes the fonts but leaves the loaded bytes in place.
 */
#include "engine/render/Font.h"

#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/detail/FontCache.h"

namespace eng {
namespace {

struct FaceFile {
    FaceFile() = default;
    explicit FaceFile(std::string p) : path(std::move(p)) {}
    std::string path;
    bool tried = false;
    bool missing = false;
    // Open fonts read from this buffer without a copy, so it must stay alive and unmoved while any
    // of them is open.
    std::vector<unsigned char> bytes;
};

struct FontState {
    // Indexed by the value of FontFace, so the order here must match the enum: BoldItalic is 3,
    // the last entry.
    std::array<FaceFile, 4> faces{
        FaceFile{std::string(Fonts::kDefaultDirectory) + "DejaVuSans.ttf"},
        FaceFile{std::string(Fonts::kDefaultDirectory) + "DejaVuSans-Bold.ttf"},
        FaceFile{std::string(Fonts::kDefaultDirectory) + "DejaVuSans-Oblique.ttf"},
        FaceFile{std::string(Fonts::kDefaultDirectory) + "DejaVuSans-BoldOblique.ttf"},
    };
    std::map<std::tuple<int, int, int>, TTF_Font*> open;
    bool ttfReady = false;
    bool ttfFailed = false;
};

FontState& State() {
    static FontState state;
    return state;
}

bool EnsureTtf() {
    FontState& s = State();
    if (s.ttfReady) return true;
    // Nothing resets ttfFailed, so a failed start is logged once and not tried again.
    if (s.ttfFailed) return false;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(fmt::format("Fonts: SDL_ttf failed to start: {}", TTF_GetError()));
        s.ttfFailed = true;
        return false;
    }
    s.ttfReady = true;
    return true;
}

// Reads the whole file once; fonts of every size open from the bytes in memory.
const std::vector<unsigned char>* LoadFace(FontFace face) {
    FaceFile& file = State().faces[static_cast<int>(face)];
    if (!file.tried) {
        file.tried = true;
        SDL_RWops* rw = SDL_RWFromFile(file.path.c_str(), "rb");
        Sint64 size = rw ? SDL_RWsize(rw) : -1;
        if (rw && size > 0) {
            file.bytes.resize(static_cast<size_t>(size));
            size_t read = SDL_RWread(rw, file.bytes.data(), 1, file.bytes.size());
            // A short read counts as no file at all, so no font is opened over half a file.
            if (read != file.bytes.size()) file.bytes.clear();
        }
        if (rw) SDL_RWclose(rw);
        file.missing = file.bytes.empty();
        if (file.missing) {
            Log::Error(fmt::format(
                "Fonts: cannot read font file {} (install the package fonts-dejavu-core or set "
                "another file); text will not be drawn",
                file.path));
        }
    }
    return file.missing ? nullptr : &file.bytes;
}

}  // namespace

void Fonts::SetFontFile(FontFace face, std::string path) {
    FaceFile& file = State().faces[static_cast<int>(face)];
    // The fresh FaceFile has tried unset, so the next LoadFace reads the new path.
    file = FaceFile{std::move(path)};
}

const std::string& Fonts::FontFile(FontFace face) {
    return State().faces[static_cast<int>(face)].path;
}

bool Fonts::Available() {
    return detail::GetFont(FontFace::Regular, 16) != nullptr;
}

void Fonts::ClearCache() {
    FontState& s = State();
    for (auto& [key, font] : s.open) {
        if (font) TTF_CloseFont(font);
    }
    s.open.clear();
}

namespace detail {

FontFace FaceFor(bool bold, bool italic) {
    if (bold && italic) return FontFace::BoldItalic;
    if (bold) return FontFace::Bold;
    if (italic) return FontFace::Italic;
    return FontFace::Regular;
}

int ClampFontSize(float size) {
    // Halves round away from zero, so 12.5 gives 13; 0.3 rounds to 0 and is raised to 1.
    return std::clamp(static_cast<int>(std::lround(size)), 1, 1000);
}

TTF_Font* GetFont(FontFace face, int pixelSize, int outline) {
    if (!EnsureTtf()) return nullptr;
    FontState& s = State();
    auto key = std::make_tuple(static_cast<int>(face), pixelSize, outline);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;

    const auto* bytes = LoadFace(face);
    int style = TTF_STYLE_NORMAL;
    if (!bytes && face != FontFace::Regular) {
        // A missing bold or italic file falls back to the regular face drawn in that style.
        bytes = LoadFace(FontFace::Regular);
        if (face == FontFace::Bold || face == FontFace::BoldItalic) style |= TTF_STYLE_BOLD;
        if (face == FontFace::Italic || face == FontFace::BoldItalic) style |= TTF_STYLE_ITALIC;
    }
    if (!bytes) {
        // Storing null makes later requests for this key end at the lookup above, until ClearCache
        // drops the entry.
        s.open[key] = nullptr;
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 hands rw to SDL_ttf, which closes it along with the font, or at once when opening
    // fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        Log::Error(fmt::format("Fonts: cannot open {} at {} px: {}", Fonts::FontFile(face),
                               pixelSize, TTF_GetError()));
    } else {
        TTF_SetFontStyle(font, style);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    s.open[key] = font;
    return font;
}

}  // namespace detail
}  // namespace eng
