#pragma once
// Open TTF fonts by face, pixel size and outline width. Includes SDL_ttf: internal only.
#include <SDL_ttf.h>

#include "engine/render/Font.h"

namespace eng::detail {

FontFace FaceFor(bool bold, bool italic);
// Null when the face cannot be loaded (the error is logged once per file).
TTF_Font* GetFont(FontFace face, int pixelSize, int outline = 0);
int ClampFontSize(float size);

}  // namespace eng::detail
