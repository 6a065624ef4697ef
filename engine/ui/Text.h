#pragma once
// A text label (DejaVu Sans through SDL_ttf) with inline tags (see RichText.h): size in canvas
// units, colour, alignment, word wrapping, optional outline, and optional auto-sizing that picks
// the largest size between two bounds that fits the rectangle. Text overflows its rectangle
// rather than being cut.
#include <string>

#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) {
        fontSize_ = std::max(1.0f, size);
        MarkLayoutDirty(*this);
    }
    bool bold() const { return bold_; }
    void setBold(bool b) {
        bold_ = b;
        MarkLayoutDirty(*this);
    }
    bool italic() const { return italic_; }
    void setItalic(bool i) {
        italic_ = i;
        MarkLayoutDirty(*this);
    }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) {
        alignment_ = a;
        MarkLayoutDirty(*this);
    }
    bool wrap() const { return wrap_; }
    void setWrap(bool w) {
        wrap_ = w;
        MarkLayoutDirty(*this);
    }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) {
        lineSpacing_ = s > 0 ? s : 1;
        MarkLayoutDirty(*this);
    }
    bool richText() const { return richText_; }
    void setRichText(bool r) {
        richText_ = r;
        MarkLayoutDirty(*this);
    }
    float outlineWidth() const { return outlineWidth_; }
    void setOutlineWidth(float w) { outlineWidth_ = std::max(0.0f, w); }
    Color outlineColor() const { return outlineColor_; }
    void setOutlineColor(Color c) { outlineColor_ = c; }
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on, float minSize = 18, float maxSize = 72);

    // Size used for drawing: the font size, or the fitted one with auto-size.
    float effectiveFontSize() const;
    // Natural width of the text (no wrapping) and height when wrapped to the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The layout for a given wrap width (0: no wrapping), measured at the effective size.
    const TextLayout& Layout(float maxWidth) const;
    int lineCount() const;

    void Populate(UIDrawContext& context) override;

  private:
    TextSettings Settings(float size) const;
    float Fit(const Rect& box) const;
    const TextLayout& LayoutAt(float size, float maxWidth) const;

    std::string text_;
    float fontSize_ = 36;
    bool bold_ = false, italic_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    bool richText_ = true;
    float outlineWidth_ = 0;
    Color outlineColor_ = Color::Black();
    bool autoSize_ = false;
    float autoMin_ = 18, autoMax_ = 72;

    // Caches: the fitted size, the last layout asked for, and the drawn pixels.
    mutable float autoResult_ = -1;
    mutable std::string autoText_;
    mutable Vec2 autoBox_, autoBounds_;
    mutable TextSettings autoSettings_;
    mutable TextLayout layout_;
    mutable bool layoutValid_ = false;
    mutable TextSettings layoutSettings_;
    mutable float layoutWidth_ = -1;
    mutable std::string layoutText_;
    TexturePtr texture_;
    TextSettings rasterSettings_;
    std::string rasterText_;
    float rasterWidth_ = -1;
    float rasterHeight_ = 0;  // of the laid-out block in the pixels (without what hangs below)
    bool rasterBaked_ = false;
};

}  // namespace eng
