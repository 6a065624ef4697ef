/*
 * Lays out the opponent search screen and wires it to the search itself. The builder puts a canvas
 * over the sea backdrop, makes two cards with one helper and hands their empty labels, with the
 * status line, to a SearchingOponent. A small animation component on the same object polls that
 * search each frame, moves the dots and the needle while it runs, and switches itself off once an
 * opponent is found. Both components point at widgets, so the widgets are built first.
 */
#include "game/scenes/SearchingScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/progression/SearchingOponent.h"
#include "game/scenes/SeaBackdrop.h"
#include "game/services/ui/UiBuild.h"

namespace game {

namespace {

namespace p = art::palette;
namespace a = ui::anchor;
using eng::RectTransform;

// While the search runs: the status line counts dots and the radar sweeps; both stop once the
// opponent is found (the search then owns the status line).
class SearchAnimation : public eng::Component {
  public:
    eng::Ref<SearchingOponent> search;
    eng::Ref<eng::Text> status;
    eng::Ref<eng::Transform> sweep;
    eng::Ref<eng::GameObject> unknown;  // the "?" over the rival's portrait

  protected:
    void Update() override {
        SearchingOponent* s = search.Get();
        // Without a live search there is nothing to follow; the component stays enabled and looks
        // again on the next frame.
        if (!s) return;
        if (s->OpponentFound()) {
            if (eng::GameObject* mark = unknown.Get()) mark->SetActive(false);
            // Once disabled, the component gets no more updates, so this branch runs a single time
            // per search.
            SetEnabled(false);
            return;
        }
        // Scaled by the frame time, the needle turns 240 degrees a second at any frame rate, a
        // full turn in 1.5 seconds.
        if (eng::Transform* t = sweep.Get()) t->Rotate({0, 0, -eng::Time::deltaTime() * 240.0f});
        // The remainder stays below 4 and is cut to 0 to 3 dots, a new count every 0.4 seconds. At
        // 1.0 second, 2.5 gives two dots; at 1.6 seconds, 4.0 wraps to none.
        const int dots = static_cast<int>(std::fmod(eng::Time::time() * 2.5, 4.0));
        if (eng::Text* text = status.Get()) text->setText("Searching" + std::string(dots, '.'));
    }
};

// What the caller still needs from a finished card: the two labels for the search, and the card
// itself as a parent for extra widgets.
struct Side {
    eng::Text* name;
    eng::Text* level;
    RectTransform* card;
};

// Both cards share this layout and differ in height on the screen, portrait and tint. The name and
// level start empty and are left for the search to fill.
Side BuildSide(RectTransform& root, const char* id, float y, const char* portrait,
               eng::Color tint) {
    RectTransform* card = ui::Box(root, id, a::kCenter, {0, y}, {860, 300});
    ui::Picture(*card, "ui/panel/dark");
    RectTransform* frame = ui::Box(*card, "Frame", a::kLeft, {170, 0}, {230, 230});
    ui::Picture(*frame, "ui/portrait_frame", tint);
    // A 190 portrait centred in the 230 frame leaves a 20-unit rim of the tinted frame visible.
    ui::Picture(*frame, "Portrait", portrait, a::kCenter, {0, 0}, {190, 190});
    eng::Text* name = ui::Label(*card, "Name", "", a::kLeft, {560, 40}, {520, 90},
                                {.size = 60,
                                 .color = p::kWhite,
                                 .outline = 4,
                                 .alignment = eng::TextAnchor::MiddleLeft,
                                 .minSize = 34});
    eng::Text* level = ui::Label(*card, "Level", "", a::kLeft, {560, -50}, {520, 70},
                                 {.size = 42,
                                  .color = p::kGoldLight,
                                  .outline = 3,
                                  .alignment = eng::TextAnchor::MiddleLeft});
    return {name, level, card};
}

}  // namespace

void BuildSearchingScene() {
    BuildSeaBackdrop();
    auto* canvas = eng::GameObject::Create("SearchCanvas")->AddComponent<eng::Canvas>();
    canvas->setReferenceResolution({1080, 1920});
    RectTransform& root = canvas->rectTransform();

    ui::Picture(root, "Banner", "ui/banner/blue", a::kTop, {0, -180}, {820, 150});
    ui::Label(root, "Title", "Finding an opponent", a::kTop, {0, -170}, {700, 100},
              {.size = 58, .color = p::kWhite, .outline = 4, .minSize = 36});

    Side player = BuildSide(root, "Player", 420, "portrait/captain", p::kAlly);
    Side rival = BuildSide(root, "Rival", -330, "portrait/rival", p::kEnemy);
    // Uses the same {170, 0} as the portrait frame and joins the card after it, so it draws over
    // the portrait.
    eng::Text* unknown = ui::Label(*rival.card, "Unknown", "?", a::kLeft, {170, 0}, {200, 200},
                                   {.size = 150, .color = p::kWhite, .outline = 6});

    // The radar between the two: a ring with a sweeping needle, "VS" in the middle.
    RectTransform* radar = ui::Box(root, "Radar", a::kCenter, {0, 45}, {260, 260});
    // The radar's height of 45 is the midpoint between the cards at 420 and -330.
    ui::Picture(*radar, "ui/circle", p::FromRgb(0x0B1A2A, 0.55f));
    ui::Picture(*radar, "Ring", "marker/highlight_ring", a::kCenter, {0, 0}, {250, 250},
                p::kSeaLight);
    RectTransform* sweep = ui::Box(*radar, "Sweep", a::kCenter, {0, 0}, {260, 260});
    // Centred at 60 with a length of 120, the needle reaches from the middle of the sweep box
    // outwards, so turning the box swings it like a clock hand.
    ui::Picture(*sweep, "Needle", "ui/rounded", a::kCenter, {0, 60}, {10, 120}, p::kGem);
    ui::Label(*radar, "VS", "VS", a::kCenter, {0, 0}, {200, 120},
              {.size = 84, .color = p::kGold, .outline = 6});

    eng::Text* status = ui::Label(root, "Status", "Searching", a::kBottom, {0, 300}, {900, 100},
                                  {.size = 64, .color = p::kWhite, .outline = 4});

    // Added to the canvas object, so the search and its animation last as long as the screen they
    // write to.
    auto* search = root.gameObject().AddComponent<SearchingOponent>();
    search->text = status;
    search->playerNameText = player.name;
    search->playerLevelText = player.level;
    search->enemyNameText = rival.name;
    search->enemyLevelText = rival.level;

    auto* animation = root.gameObject().AddComponent<SearchAnimation>();
    animation->search = search;
    animation->status = status;
    animation->sweep = &sweep->transform();
    animation->unknown = &unknown->gameObject();
}

}  // namespace game
