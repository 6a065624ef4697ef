/*
 * Text is followed from markup to pixels: tags are split into styled runs, runs are laid out in
 * lines, and lines are rasterised into an image. The markup tests need no font. The layout tests
 * measure a real installed font, so they mostly compare one layout with another or with a limit
 * instead of fixed sizes. The last test swaps the font file, which is global state, and has to put
 * it back.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

using namespace eng;

namespace {

struct TagCase {
    const char* text;
    std::vector<std::string> spans;  // the text of each styled run
};

// Runs the one test body below for each entry of the case table.
class RichTextTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(RichTextTags, SplitIntoRuns) {
    const TagCase& c = GetParam();
    // The last argument switches tag parsing on; with false the text is kept as typed.
    auto spans = ParseRichText(c.text, TextStyle{}, true);
    std::vector<std::string> texts;
    for (auto& s : spans) texts.push_back(s.text);
    EXPECT_EQ(texts, c.spans);
}

// A closing tag is shown only if its name is unknown: the bad colour value leaves its opening tag
// visible while </color> still disappears, but both <wave> tags stay. Tags that touch leave no
// empty run between them, and <br> adds a newline to the current run instead of starting another.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTags,
    ::testing::Values(
        TagCase{"plain", {"plain"}}, TagCase{"a <b>bold</b> word", {"a ", "bold", " word"}},
        TagCase{"<color=#FF0000>red</color><color=#00FF00>green</color>", {"red", "green"}},
        TagCase{"<size=50%>small</size>big", {"small", "big"}},
        // Unknown tags and bad values stay visible as typed.
        TagCase{"I <3 ships", {"I <3 ships"}}, TagCase{"<color=#zzz>x</color>", {"<color=#zzz>x"}},
        TagCase{"<wave>hi</wave>", {"<wave>hi</wave>"}}, TagCase{"open <b", {"open <b"}},
        TagCase{"one<br>two", {"one\ntwo"}}));

TEST(RichText, StylesOfTheRuns) {
    TextStyle base;
    // A base size that no tag uses makes it visible when a run falls back to it.
    base.size = 40;
    auto spans = ParseRichText("<b>A</b><color=#00FF0080>B</color><size=20>C</size><alpha=#00>D",
                               base, true);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_TRUE(spans[0].style.bold);
    EXPECT_TRUE(spans[1].style.hasColor);
    EXPECT_NEAR(spans[1].style.color.g, 1, 1e-3f);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(spans[1].style.color.a, 128 / 255.0f, 1e-3f);
    EXPECT_FALSE(spans[1].style.bold);
    EXPECT_FLOAT_EQ(spans[2].style.size, 20);
    EXPECT_FLOAT_EQ(spans[3].style.alpha, 0);
    // The closing size tag brought back the base size of 40, while the alpha tag is never closed
    // and holds to the end.
    EXPECT_FLOAT_EQ(spans[3].style.size, 40);

    auto literal = ParseRichText("<b>x</b>", base, false);
    ASSERT_EQ(literal.size(), 1u);
    EXPECT_EQ(literal[0].text, "<b>x</b>");
    EXPECT_EQ(StripRichText("<b>Hi</b> <color=red>there</color>"), "Hi there");
}

class TextLayoutTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a machine without the font
    // gets this message instead of a row of wrong measurements.
    void SetUp() override { ASSERT_TRUE(Fonts::Available()) << "fonts-dejavu-core is needed"; }
    TextSettings settings;
};

TEST_F(TextLayoutTest, MeasuresRealGlyphs) {
    // A width of 0 means no limit, so only newlines can start another line.
    TextLayout one = TextLayout::Build("Hello", settings, 0);
    TextLayout two = TextLayout::Build("Hello Hello", settings, 0);
    EXPECT_GT(one.width(), 50);
    EXPECT_GT(one.height(), settings.fontSize * 0.9f);
    EXPECT_GT(two.width(), one.width() * 1.9f);
    EXPECT_EQ(one.lineCount(), 1);

    TextSettings bold = settings;
    bold.bold = true;
    EXPECT_GT(TextLayout::Build("Hello", bold, 0).width(), one.width());
    TextSettings big = settings;
    big.fontSize = 72;
    EXPECT_GT(TextLayout::Build("Hello", big, 0).height(), one.height() * 1.8f);
}

TEST_F(TextLayoutTest, WrapsAtWordsWithinTheWidth) {
    const char* text = "The fleet sails at dawn and the crown goes to the bold";
    TextLayout wide = TextLayout::Build(text, settings, 0);
    TextLayout narrow = TextLayout::Build(text, settings, 300);
    EXPECT_EQ(wide.lineCount(), 1);
    EXPECT_GT(narrow.lineCount(), 2);
    // The half pixel is slack for fractional glyph widths.
    EXPECT_LE(narrow.width(), 300.5f);
    // The unwrapped text is a single line, so its height is the height of one line and the wrapped
    // text must be that times its line count.
    EXPECT_NEAR(narrow.height(), wide.height() * narrow.lineCount(), 1);
    for (const TextLine& line : narrow.lines()) {
        // front() on an empty container is undefined, so this has to stop the test first.
        ASSERT_FALSE(line.runs.empty());
        EXPECT_NE(line.runs.front().text.front(), ' ') << "wrapped lines start at a word";
    }

    TextSettings noWrap = settings;
    noWrap.wrap = false;
    EXPECT_EQ(TextLayout::Build(text, noWrap, 300).lineCount(), 1);
}

TEST_F(TextLayoutTest, LongWordsBreakAndNewlinesCount) {
    // There is no space to break at, so the word itself must be cut to stay within the width.
    TextLayout word = TextLayout::Build("Supercalifragilisticexpialidocious", settings, 120);
    EXPECT_GT(word.lineCount(), 2);
    EXPECT_LE(word.width(), 120.5f);
    // The newline at the end opens a third, empty line; likewise an empty text still has one line.
    EXPECT_EQ(TextLayout::Build("a\nb\n", settings, 0).lineCount(), 3);
    EXPECT_EQ(TextLayout::Build("", settings, 0).lineCount(), 1);
    // Multi-byte letters are never split in half.
    TextLayout accents = TextLayout::Build("ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", settings, 60);
    // Each of these letters takes two bytes in UTF-8, so an odd run length would mean a letter was
    // cut in the middle.
    for (const TextLine& line : accents.lines()) {
        for (const TextRun& run : line.runs) EXPECT_EQ(run.text.size() % 2, 0u);
    }
}

TEST_F(TextLayoutTest, InvisibleTailKeepsTheFinalLayout) {
    // A typewriter hides the unrevealed part with an alpha tag; the lines must not move.
    const char* line = "Captain, the enemy fleet is on the horizon";
    TextLayout full = TextLayout::Build(line, settings, 400);
    // The tag sits inside "enemy", which becomes two runs. Line breaking must still treat them as
    // one word, or the text would jump while it is being revealed.
    TextLayout typing =
        TextLayout::Build("Captain, the en<alpha=#00>emy fleet is on the horizon", settings, 400);
    EXPECT_EQ(full.lineCount(), typing.lineCount());
    EXPECT_NEAR(full.width(), typing.width(), 2);
}

TEST_F(TextLayoutTest, RasterisesLettersIntoPixels) {
    TextSettings s = settings;
    s.outlineWidth = 2;
    TextLayout layout = TextLayout::Build("Ag", s, 0);
    Image image = layout.Rasterize(s, false);
    ASSERT_FALSE(image.Empty());
    // The outline of 2 pixels needs room on both sides, hence 4 more than the rounded-up text
    // width.
    EXPECT_EQ(image.width, static_cast<int>(std::ceil(layout.width())) + 4);
    int opaque = 0, white = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            // Opaque pixels count letters and outline together, white ones only the letters, so
            // fewer white than opaque means a dark outline is there.
            if (p[3] > 200) ++opaque;
            if (p[3] > 200 && p[0] > 200) ++white;
        }
    }
    EXPECT_GT(opaque, 100);
    EXPECT_GT(white, 20) << "letters are white (tinted when drawn), outlines black";
    EXPECT_LT(white, opaque);
}

TEST_F(TextLayoutTest, GlyphsHangingBelowTheLastLineAreKept) {
    // At small sizes an underscore sits under the line's box; it must still be drawn.
    auto coverage = [](const Image& image) {
        long sum = 0;
        // Every fourth byte from index 3 is an alpha value, so the sum measures how much ink the
        // image holds.
        for (size_t i = 3; i < image.pixels.size(); i += 4) sum += image.pixels[i];
        return sum;
    };
    for (float size : {9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 15.0f}) {
        SCOPED_TRACE(size);
        TextSettings s = settings;
        s.fontSize = size;
        TextLayout with = TextLayout::Build("a_b", s, 0), without = TextLayout::Build("a b", s, 0);
        // The two texts differ only in the underscore. It must add more than 255, the alpha of one
        // fully opaque pixel, at each size.
        EXPECT_GT(coverage(with.Rasterize(s, false)), coverage(without.Rasterize(s, false)) + 255);
    }
}

TEST(Fonts, AMissingFileIsReportedAndTextStillMeasures) {
    Fonts::ClearCache();
    // Saved so that the real font can be restored for the tests that run after this one.
    std::string original = Fonts::FontFile(FontFace::Regular);
    Fonts::SetFontFile(FontFace::Regular, "/nonexistent/NoSuchFont.ttf");
    {
        LogCapture log;
        EXPECT_FALSE(Fonts::Available());
        EXPECT_TRUE(log.ContainsSubstring("fonts-dejavu-core"));
        TextSettings s;
        // Without a font the layout still has a width, so code that sizes things by their text
        // keeps working, but there are no glyphs to rasterise and the image is empty.
        EXPECT_GT(TextLayout::Build("Fallback", s, 0).width(), 0);
        EXPECT_TRUE(TextLayout::Build("Fallback", s, 0).Rasterize(s, false).Empty());
    }
    Fonts::SetFontFile(FontFace::Regular, original);
    Fonts::ClearCache();
    EXPECT_TRUE(Fonts::Available());
}

}  // namespace
