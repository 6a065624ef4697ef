#pragma once
// The fonts text is drawn with: DejaVu Sans in four faces (package fonts-dejavu-core). Files are
// read through SDL's RWops, so the same code later reads them out of an app package. Fonts work
// without a window, so headless layout measures real text.
//
// A missing font file logs one clear error; text then measures with rough built-in metrics and
// draws nothing, so screens still lay out.
#include <string>

namespace eng {

enum class FontFace { Regular, Bold, Italic, BoldItalic };

class Fonts {
  public:
    static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu/";

    // Overrides the file of one face (before its first use, or call ClearCache after).
    static void SetFontFile(FontFace face, std::string path);
    static const std::string& FontFile(FontFace face);
    // Whether the regular face loads; logs the error once when it does not.
    static bool Available();
    // Closes every open font (tests, shutdown).
    static void ClearCache();
};

}  // namespace eng
