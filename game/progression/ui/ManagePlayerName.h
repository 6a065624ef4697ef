#pragma once
// The player's name field. A new player gets "Player" and four digits; an edited name is trimmed
// and cut to its first 10 characters; an empty one puts the stored name back.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class InputField;
}

namespace game {

class ManagePlayerName : public eng::Component {
  public:
    static constexpr const char* kPlayerNameKey = "PlayerName";
    static constexpr const char* kUnsetName = "Nada";
    static constexpr size_t kMaxCharacters = 10;

    eng::Ref<eng::InputField> playerNameInputField;

    // Stores a new player's generated name once; returns the stored name.
    static std::string EnsurePlayerName();
    // The field's text trimmed and cut; empty when nothing would be stored.
    static std::string CleanName(const std::string& typed);
    void SavePlayerName();

  protected:
    void Start() override;
};

}  // namespace game
