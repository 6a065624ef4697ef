/*
 * Turns marked-up text into runs of one style in a single pass. Run hands whatever stands between
 * '<' and '>' to ApplyTag, which either changes the current style or refuses, and then the '<' is
 * kept as text. Append gathers characters, and Flush turns them into a span once the style
 * differs. Each attribute keeps its own stack of earlier values, from which Close restores.
 */
#include "engine/render/RichText.h"

#include "engine/core/compat/Numbers.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace eng {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<Color> ParseColor(std::string_view value) {
    std::string v = Lower(value);
    // Matching quotes are dropped, so a quoted red reads like a bare one; a lone or mismatched
    // quote stays and fails below.
    if (!v.empty() && (v.front() == '"' || v.front() == '\'') && v.size() >= 2 &&
        v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    if (!v.empty() && v[0] == '#') {
        // Length and digits are checked first, so FromHex gets only a # with six or eight hex
        // digits.
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        for (size_t i = 1; i < v.size(); ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return std::nullopt;
        }
        return Color::FromHex(v);
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"white", Color::White()},
        {"black", Color::Black()},
        {"red", Color::Red()},
        {"green", Color::Green()},
        {"blue", Color::Blue()},
        {"yellow", Color::Yellow()},
        {"orange", {1, 0.5f, 0, 1}},
        {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", Color::Gray()},
        {"gray", Color::Gray()},
        {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
    };
    for (auto& [name, color] : kNames) {
        if (v == name) return color;
    }
    return std::nullopt;
}

std::optional<float> ParseAlpha(std::string_view value) {
    std::string v = Lower(value);
    if (v.size() != 3 || v[0] != '#') return std::nullopt;
    int byte = 0;
    auto [ptr, ec] = std::from_chars(v.data() + 1, v.data() + 3, byte, 16);
    // Both digits must be consumed: #80 gives 128 / 255, about 0.5, while #8g stops early and is
    // refused.
    if (ec != std::errc() || ptr != v.data() + 3) return std::nullopt;
    return byte / 255.0f;
}

// Percentages count from the label's base size, signed values from the size in force. With base 36
// and current 18, 50% gives 18 and +4 gives 22; -20 would fall below zero and is refused.
std::optional<float> ParseSize(std::string_view value, float baseSize, float current) {
    if (value.empty()) return std::nullopt;
    if (value.back() == '%') {
        auto n = ParseFloat(value.substr(0, value.size() - 1));
        if (!n || *n < 0) return std::nullopt;
        return baseSize * *n / 100.0f;
    }
    if (value.front() == '+' || value.front() == '-') {
        auto n = ParseFloat(value.substr(1));
        if (!n) return std::nullopt;
        float size = value.front() == '+' ? current + *n : current - *n;
        return size > 0 ? std::optional<float>(size) : std::nullopt;
    }
    auto n = ParseFloat(value);
    if (!n || *n <= 0) return std::nullopt;
    return *n;
}

class Parser {
  public:
    Parser(const TextStyle& base) : base_(base), style_(base) {}

    std::vector<TextSpan> Run(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                size_t close = text.find('>', i + 1);
                // A refused tag costs one character: its '<' becomes text and reading resumes
                // right after it. A stray '<' before a bold tag takes that tag into its own failed
                // try, yet the bold tag is still found later.
                if (close != std::string_view::npos &&
                    ApplyTag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Append(text[i]);
            ++i;
        }
        Flush();
        // Moves the result out, so a Parser is good for one Run.
        return std::move(spans_);
    }

  private:
    void Append(char c) {
        // Styles are compared when a character arrives, not when a tag does, so tags with no text
        // between them make no empty spans.
        if (!(style_ == pendingStyle_) && !pending_.empty()) Flush();
        if (pending_.empty()) pendingStyle_ = style_;
        pending_.push_back(c);
    }
    void Flush() {
        if (pending_.empty()) return;
        if (!spans_.empty() && spans_.back().style == pendingStyle_) {
            spans_.back().text += pending_;
        } else {
            spans_.push_back({pending_, pendingStyle_});
        }
        pending_.clear();
    }

    // Returns false when the tag is unknown or malformed (it is then shown as text).
    bool ApplyTag(std::string_view tag) {
        if (tag.empty()) return false;
        bool closing = tag[0] == '/';
        if (closing) tag.remove_prefix(1);
        std::string_view name = tag, value;
        if (size_t eq = tag.find('='); eq != std::string_view::npos) {
            name = tag.substr(0, eq);
            value = tag.substr(eq + 1);
        }
        std::string n = Lower(name);
        if (closing) {
            if (!value.empty()) return false;
            return Close(n);
        }
        if (n == "b" && value.empty()) {
            boldStack_.push_back(style_.bold);
            style_.bold = true;
        } else if (n == "i" && value.empty()) {
            italicStack_.push_back(style_.italic);
            style_.italic = true;
        } else if (n == "br" && value.empty()) {
            // The newline takes the current style, and nothing is pushed, so Close refuses a
            // closing br.
            Append('\n');
        } else if (n == "color") {
            auto c = ParseColor(value);
            // Refused before anything is pushed or changed, so a bad value leaves style and stack
            // as they were; size and alpha do the same.
            if (!c) return false;
            colorStack_.push_back({style_.hasColor, style_.color});
            style_.hasColor = true;
            style_.color = *c;
        } else if (n == "size") {
            auto s = ParseSize(value, base_.size, style_.size);
            if (!s) return false;
            sizeStack_.push_back(style_.size);
            style_.size = *s;
        } else if (n == "alpha") {
            auto a = ParseAlpha(value);
            if (!a) return false;
            alphaStack_.push_back(style_.alpha);
            style_.alpha = *a;
        } else {
            return false;
        }
        return true;
    }

    // Each attribute unwinds on its own, so tags may overlap: closing bold inside italic leaves
    // italic on. A closing tag without an opener is still swallowed and sets the base value.
    bool Close(const std::string& n) {
        auto pop = [](auto& stack, auto& field, auto fallback) {
            if (stack.empty()) {
                field = fallback;
            } else {
                field = stack.back();
                stack.pop_back();
            }
        };
        if (n == "b") {
            pop(boldStack_, style_.bold, base_.bold);
        } else if (n == "i") {
            pop(italicStack_, style_.italic, base_.italic);
        } else if (n == "color") {
            // Flag and colour travel as a pair, so closing the outermost colour tag brings back
            // both from the base style.
            std::pair<bool, Color> restored{base_.hasColor, base_.color};
            if (!colorStack_.empty()) {
                restored = colorStack_.back();
                colorStack_.pop_back();
            }
            style_.hasColor = restored.first;
            style_.color = restored.second;
        } else if (n == "size") {
            pop(sizeStack_, style_.size, base_.size);
        } else if (n == "alpha") {
            pop(alphaStack_, style_.alpha, base_.alpha);
        } else {
            return false;
        }
        return true;
    }

    TextStyle base_, style_, pendingStyle_;
    std::string pending_;
    std::vector<TextSpan> spans_;
    std::vector<bool> boldStack_, italicStack_;
    std::vector<std::pair<bool, Color>> colorStack_;
    std::vector<float> sizeStack_, alphaStack_;
};

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, const TextStyle& base, bool richText) {
    if (!richText) {
        if (text.empty()) return {};
        return {TextSpan{std::string(text), base}};
    }
    return Parser(base).Run(text);
}

// Runs the same parser, so refused tags stay in the result and a line-break tag becomes a newline.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (auto& span : ParseRichText(text, TextStyle{}, true)) out += span.text;
    return out;
}

}  // namespace eng
