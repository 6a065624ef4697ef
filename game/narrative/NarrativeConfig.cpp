/*
 * Turns the JSON text of the dialogs into step objects and collects the mistakes in it instead of
 * stopping at the first. ParseNarrative walks dialogs and steps, looks up a factory by the step's
 * kind and passes it a StepReader, which copies fields into the new step and appends errors to the
 * shared result. The reader also remembers which fields were asked for, so RejectUnread must come
 * after the factory. One error anywhere leaves the config null; LoadNarrative then logs the errors
 * and hands out an empty config.
 */
#include "game/narrative/NarrativeConfig.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "game/art/ArtKit.h"
#include "game/narrative/NarrativeEffects.h"

namespace game {
namespace {

using nlohmann::json;

// Compares byte by byte after a length check, so "Intro" equals "intro". The casts to unsigned
// char are needed because std::tolower is undefined for negative values other than EOF.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Reads one step's fields, collecting what is wrong with them.
class StepReader {
  public:
    // Keeps references to the step and the error list, so both must outlive the reader; in
    // ParseNarrative they do.
    StepReader(const json& step, std::string where, std::vector<std::string>& errors)
        : step_(step), where_(std::move(where)), errors_(errors) {}

    // Leaves `out` at its default when the field is absent or refused. 0 and 60 are both accepted;
    // -1, 61 and the text "2" are errors.
    void Time(const char* field, float& out) {
        if (!Take(field)) return;
        const json& v = step_[field];
        // The type test must stay first: get<double>() throws on a value that is not a number.
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 60) {
            Fail(field, "wants a number of seconds from 0 to 60");
            return;
        }
        out = v.get<float>();
    }
    void Flag(const char* field, bool& out) {
        if (!Take(field)) return;
        if (!step_[field].is_boolean()) return Fail(field, "wants true or false");
        out = step_[field].get<bool>();
    }
    void Text(const char* field, std::string& out) {
        if (!Take(field)) return;
        if (!step_[field].is_string()) return Fail(field, "wants a text");
        out = step_[field].get<std::string>();
    }
    // Checks whatever `out` holds after reading, so a default that is not empty is checked too. An
    // empty name passes, as the steps handle it as no portrait.
    void Portrait(const char* field, std::string& out) {
        Text(field, out);
        if (!out.empty() && !art::ArtKit::Instance().Has(out))
            Fail(field, fmt::format("\"{}\" is not a picture of the art kit", out));
    }
    void Effect(const char* field, std::string& out) {
        Text(field, out);
        // An empty name passes: FX::Trigger skips that side.
        if (!out.empty() && !IsNarrativeEffect(out))
            Fail(field, fmt::format("\"{}\" is not an effect (sparkle, splash, smoke)", out));
    }
    void Lines(const char* field, std::vector<std::string>& out) {
        if (!Take(field)) return;
        const json& v = step_[field];
        if (!v.is_array()) return Fail(field, "wants a list of lines");
        // Appends to what `out` already holds. Lines ahead of a wrong entry stay in it, but the
        // error discards the whole config anyway.
        for (const json& line : v) {
            if (!line.is_string()) return Fail(field, "wants a list of lines");
            out.push_back(line.get<std::string>());
        }
    }
    // Fields nobody read are mistakes (a typo would otherwise silently keep a default).
    void RejectUnread() {
        // "kind" is exempt because ParseNarrative reads it without the reader. A misspelt "Speach"
        // was never passed to Take, so it is reported here.
        for (const auto& [key, value] : step_.items()) {
            if (key != "kind" && !read_.count(key))
                Fail(key.c_str(), "is not a field of this step");
        }
    }

  private:
    // Notes the field as known even when it is absent. Callers index step_ only after a true
    // result, because operator[] on a const json needs the key to exist.
    bool Take(const char* field) {
        read_.insert(field);
        return step_.contains(field);
    }
    // Gives, for example: narrative.json: dialog "intro" step 0: field "Duration" wants a number
    // of seconds from 0 to 60.
    void Fail(const char* field, const std::string& why) {
        errors_.push_back(fmt::format("{}: field \"{}\" {}", where_, field, why));
    }

    const json& step_;
    std::string where_;
    std::vector<std::string>& errors_;
    std::set<std::string> read_;
};

// A step of kind T with its name and the fields `fields` reads.
template <class T, class Fields>
std::unique_ptr<INarrativeStep> Read(StepReader& r, Fields&& fields) {
    // The step starts with its type's own defaults; `fields` then overwrites what the JSON
    // provides.
    auto step = std::make_unique<T>();
    r.Text("Name", step->Name);
    fields(*step);
    return step;
}

using StepFactory = std::function<std::unique_ptr<INarrativeStep>(StepReader&)>;

// A field becomes legal for a kind by being read here: one added to a step class alone is refused
// by RejectUnread. A new kind also needs its name in the error message of ParseNarrative, which is
// written by hand.
const std::map<std::string, StepFactory, std::less<>>& Factories() {
    // Built on the first call and kept, so iterators from separate calls can be compared, as
    // ParseNarrative does with find and end.
    static const std::map<std::string, StepFactory, std::less<>> kFactories{
        {"Text",
         [](StepReader& r) {
             return Read<TextDialog>(r, [&](TextDialog& s) {
                 r.Flag("RightIsTalking", s.RightIsTalking);
                 r.Lines("Speech", s.Speech);
                 r.Time("AnimSpeed", s.AnimSpeed);
             });
         }},
        {"SlideIn",
         [](StepReader& r) {
             return Read<SlideIn>(r, [&](SlideIn& s) {
                 r.Time("Duration", s.Duration);
                 r.Portrait("CharacterLeftVisual", s.CharacterLeftVisual);
                 r.Portrait("CharacterRightVisual", s.CharacterRightVisual);
                 r.Time("AnimSpeed", s.AnimSpeed);
             });
         }},
        {"SlideOut",
         [](StepReader& r) {
             return Read<SlideOut>(r, [&](SlideOut& s) {
                 r.Time("Duration", s.Duration);
                 r.Flag("LeftSlideOut", s.LeftSlideOut);
                 r.Flag("RightSlideOut", s.RightSlideOut);
                 r.Time("AnimSpeed", s.AnimSpeed);
             });
         }},
        {"SlideBoth",
         [](StepReader& r) {
             return Read<SlideBoth>(r, [&](SlideBoth& s) {
                 r.Time("Duration", s.Duration);
                 r.Portrait("CharacterLeftVisual", s.CharacterLeftVisual);
                 r.Portrait("CharacterRightVisual", s.CharacterRightVisual);
                 r.Time("AnimOutSpeed", s.AnimOutSpeed);
                 r.Time("AnimInSpeed", s.AnimInSpeed);
             });
         }},
        {"Shake",
         [](StepReader& r) {
             return Read<Shake>(r, [&](Shake& s) {
                 r.Time("Duration", s.Duration);
                 r.Flag("ShakeLeft", s.ShakeLeft);
                 r.Flag("ShakeRight", s.ShakeRight);
                 r.Time("AnimSpeed", s.AnimSpeed);
             });
         }},
        {"Rotate",
         [](StepReader& r) {
             return Read<Rotate>(r, [&](Rotate& s) {
                 r.Time("Duration", s.Duration);
                 r.Portrait("CharacterLeftVisual", s.CharacterLeftVisual);
                 r.Portrait("CharacterRightVisual", s.CharacterRightVisual);
                 r.Time("AnimSpeed", s.AnimSpeed);
             });
         }},
        {"Flash",
         [](StepReader& r) {
             return Read<Flash>(r, [&](Flash& s) { r.Time("Duration", s.Duration); });
         }},
        {"FX",
         [](StepReader& r) {
             return Read<FX>(r, [&](FX& s) {
                 r.Time("Duration", s.Duration);
                 r.Effect("FXLeft", s.FXLeft);
                 r.Effect("FXRight", s.FXRight);
                 r.Time("DestroyAfterSeconds", s.DestroyAfterSeconds);
             });
         }},
    };
    return kFactories;
}

}  // namespace

// The pointer leads into Dialogs, so it goes stale when the vector grows or is destroyed.
const NarrativeDialogConfig* NarrativeGlobalConfig::Find(std::string_view id) const {
    for (const NarrativeDialogConfig& dialog : Dialogs)
        if (SameIgnoringCase(dialog.ID, id)) return &dialog;
    return nullptr;
}

NarrativeLoadResult ParseNarrative(std::string_view text, std::string_view file) {
    NarrativeLoadResult result;
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which is
    // tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("dialogs") ||
        !root["dialogs"].is_array()) {
        result.errors.push_back(fmt::format("{}: not a JSON object with a list \"dialogs\"", file));
        return result;
    }
    auto config = std::make_shared<NarrativeGlobalConfig>();
    const json& dialogs = root["dialogs"];
    for (size_t d = 0; d < dialogs.size(); ++d) {
        const json& entry = dialogs[d];
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
            entry["id"].get<std::string>().empty()) {
            result.errors.push_back(fmt::format("{}: dialogs[{}]: wants a text \"id\"", file, d));
            continue;
        }
        NarrativeDialogConfig dialog;
        dialog.ID = entry["id"].get<std::string>();
        // The check ignores letter case, so "Intro" after "intro" is refused. Reading goes on, to
        // report mistakes in the steps of the second one as well.
        if (config->Find(dialog.ID)) {
            result.errors.push_back(
                fmt::format("{}: dialog \"{}\": a second dialog with this id", file, dialog.ID));
        }
        if (!entry.contains("steps") || !entry["steps"].is_array()) {
            result.errors.push_back(
                fmt::format("{}: dialog \"{}\": wants a list \"steps\"", file, dialog.ID));
            continue;
        }
        const json& steps = entry["steps"];
        for (size_t s = 0; s < steps.size(); ++s) {
            // Steps count from 0 in the messages, so the first one is step 0.
            const std::string where = fmt::format("{}: dialog \"{}\" step {}", file, dialog.ID, s);
            const json& step = steps[s];
            if (!step.is_object() || !step.contains("kind") || !step["kind"].is_string()) {
                result.errors.push_back(where + ": wants a text \"kind\"");
                continue;
            }
            const std::string kind = step["kind"].get<std::string>();
            auto factory = Factories().find(kind);
            if (factory == Factories().end()) {
                result.errors.push_back(fmt::format(
                    "{}: kind \"{}\" is not one of Text, SlideIn, SlideOut, SlideBoth, Shake, "
                    "Rotate, Flash, FX",
                    where, kind));
                continue;
            }
            StepReader reader(step, where, result.errors);
            dialog.NarrativeSteps.push_back(factory->second(reader));
            reader.RejectUnread();
        }
        // Moved, since the steps are held by unique_ptr and cannot be copied.
        config->Dialogs.push_back(std::move(dialog));
    }
    // The result carries either a config or errors, not both.
    if (result.errors.empty()) result.config = std::move(config);
    return result;
}

// All three exits return a config object, so the caller never gets null.
std::shared_ptr<const NarrativeGlobalConfig> LoadNarrative(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / "narrative.json";
    std::ifstream in(file);
    if (!in) {
        eng::Log::Error(
            fmt::format("Content: cannot read {}; no dialogs will play", file.string()));
        return std::make_shared<NarrativeGlobalConfig>();
    }
    std::stringstream text;
    // An empty file gives an empty text, which ParseNarrative refuses as not being JSON.
    text << in.rdbuf();
    NarrativeLoadResult result = ParseNarrative(text.str(), "narrative.json");
    for (const std::string& error : result.errors) eng::Log::Error("Content: " + error);
    if (!result.config) return std::make_shared<NarrativeGlobalConfig>();
    return result.config;
}

}  // namespace game
