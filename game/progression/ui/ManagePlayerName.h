#pragma once
// The player's display name behind the name field: a new player gets "Player" and four digits;
// an edit is trimmed and cut to 10 characters, and an empty edit puts the stored name back.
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

    // Stores the field's text as the name (see above).
    void SavePlayerName();

    // The name a typed text becomes, or empty when it is only white space.
    static std::string CleanName(const std::string& typed);
    // Gives a player without a name "Player" + 1000..9999; returns the stored name.
    static std::string EnsurePlayerName();

  protected:
    void Start() override;
};

}  // namespace game
