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

// Bytes of the first `count` UTF-8 characters of `text`.
size_t PrefixBytes(const std::string& text, size_t count) {
    size_t i = 0, chars = 0;
    while (i < text.size() && chars < count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 1;
        i = std::min(text.size(), i + length);
        ++chars;
    }
    return i;
}

}  // namespace

std::string ManagePlayerName::EnsurePlayerName() {
    auto& store = eng::PreferencesStore::Get();
    if (store.GetString(kPlayerNameKey, kUnsetName) == kUnsetName)
        store.SetString(kPlayerNameKey, "Player" + std::to_string(eng::Random::Range(1000, 10000)));
    return store.GetString(kPlayerNameKey, "");
}

std::string ManagePlayerName::CleanName(const std::string& typed) {
    size_t begin = 0, end = typed.size();
    while (begin < end && IsSpace(static_cast<unsigned char>(typed[begin]))) ++begin;
    while (end > begin && IsSpace(static_cast<unsigned char>(typed[end - 1]))) --end;
    const std::string trimmed = typed.substr(begin, end - begin);
    return trimmed.substr(0, PrefixBytes(trimmed, kMaxCharacters));
}

void ManagePlayerName::Start() {
    eng::Log::Info("ManagePlayerName Start");
    const std::string name = EnsurePlayerName();
    if (eng::InputField* field = playerNameInputField.Get()) {
        field->SetTextWithoutNotify(name);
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
        field->SetTextWithoutNotify(store.GetString(kPlayerNameKey, ""));
        return;
    }
    store.SetString(kPlayerNameKey, name);
    field->SetTextWithoutNotify(name);
}

}  // namespace game
