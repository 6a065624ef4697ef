/*
 * Keeps the player's display name in the preferences store and in step with an input field. Start
 * makes sure a name exists and puts it in the field; from then on each end of editing runs
 * SavePlayerName, which cleans the text and either stores it or restores the old name.
 */
#include "game/progression/ui/ManagePlayerName.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/InputField.h"

namespace game {

namespace {

bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Cuts UTF-8 text to `count` characters without splitting one.
std::string FirstCharacters(const std::string& text, size_t count) {
    // Continuation bytes have the form 10xxxxxx, so the inner loop carries them along with their
    // lead byte: cutting "héllo" to 2 characters keeps 3 bytes. Code points are counted, so a
    // combining accent takes a place of its own.
    size_t i = 0;
    for (size_t taken = 0; i < text.size() && taken < count; ++taken) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

}  // namespace

std::string ManagePlayerName::CleanName(const std::string& typed) {
    size_t begin = 0, end = typed.size();
    while (begin < end && IsSpace(static_cast<unsigned char>(typed[begin]))) ++begin;
    while (end > begin && IsSpace(static_cast<unsigned char>(typed[end - 1]))) --end;
    return FirstCharacters(typed.substr(begin, end - begin), kMaxCharacters);
}

std::string ManagePlayerName::EnsurePlayerName() {
    auto& store = eng::PreferencesStore::Get();
    // The sentinel doubles as the default, so a missing key and a stored sentinel both lead to a
    // new name.
    if (store.GetString(kPlayerNameKey, kUnsetName) == kUnsetName)
        store.SetString(kPlayerNameKey, "Player" + std::to_string(eng::Random::Range(1000, 10000)));
    return store.GetString(kPlayerNameKey);
}

void ManagePlayerName::Start() {
    eng::Log::Info("ManagePlayerName Start");
    const std::string name = EnsurePlayerName();
    if (eng::InputField* field = playerNameInputField.Get()) {
        field->SetTextWithoutNotify(name);
        // Editing ends with Return, Escape or a tap elsewhere: that is when the name is kept.
        eng::Ref<ManagePlayerName> self(this);
        field->onEndEdit.Add([self](const std::string&) {
            if (ManagePlayerName* manager = self.Get()) manager->SavePlayerName();
        });
    }
}

void ManagePlayerName::SavePlayerName() {
    eng::InputField* field = playerNameInputField.Get();
    if (!field) return;
    auto& store = eng::PreferencesStore::Get();
    const std::string name = CleanName(field->text());
    if (name.empty()) {
        // Start has already run EnsurePlayerName, so there is a stored name to put back.
        field->SetTextWithoutNotify(store.GetString(kPlayerNameKey));
        return;
    }
    store.SetString(kPlayerNameKey, name);
    field->SetTextWithoutNotify(name);
}

}  // namespace game
