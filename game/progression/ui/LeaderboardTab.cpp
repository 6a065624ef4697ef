#include "game/progression/ui/LeaderboardTab.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/art/Palette.h"
#include "game/progression/RankManager.h"
#include "game/services/nav/NavBarEvents.h"
#include "game/services/nav/NavBarManager.h"
#include "game/services/ui/UiBuild.h"

namespace game {

namespace {

namespace p = art::palette;
namespace a = ui::anchor;
using eng::RectTransform;

constexpr float kRowHeight = 96;
constexpr float kRowGap = 10;

// The crown beside a row's score; the "..." row has no score and no crown.
class RowCrown : public eng::Component {
  protected:
    void Update() override {
        eng::Transform* score = transform().Find("Text_Score");
        eng::Transform* crown = transform().Find("Crown");
        if (score && crown) {
            const auto* text = score->gameObject().GetComponent<eng::Text>();
            crown->gameObject().SetActive(text && !text->text().empty());
        }
        SetEnabled(false);  // rows are filled in once, when created
    }
};

// One ranking row: a tinted plate with the rank, the name, and the score beside a crown.
eng::ObjectTemplate RowTemplate() {
    return {"RankRow", [](eng::GameObject& root) {
                auto* rect = root.AddComponent<RectTransform>();
                rect->setSizeDelta({0, kRowHeight});
                auto* element = root.AddComponent<eng::LayoutElement>();
                element->setPreferredHeight(kRowHeight);
                element->setMinHeight(kRowHeight);
                ui::Picture(*rect, "ui/rounded");
                const ui::TextStyle ink{.size = 40, .color = p::kInk, .bold = true};
                ui::TextStyle left = ink;
                left.alignment = eng::TextAnchor::MiddleLeft;
                left.minSize = 26;
                ui::TextStyle right = ink;
                right.alignment = eng::TextAnchor::MiddleRight;
                ui::Label(*rect, "Text_Num", "", a::kLeft, {90, 0}, {150, kRowHeight}, ink);
                ui::Label(*rect, "Text_Name", "", a::kLeft, {440, 0}, {520, kRowHeight}, left);
                ui::Label(*rect, "Text_Score", "", a::kRight, {-175, 0}, {150, kRowHeight}, right);
                ui::Picture(*rect, "Crown", "crown/earned", a::kRight, {-60, 0}, {60, 60});
                root.AddComponent<RowCrown>();
            }};
}

// Shows the player's rank once the ladder has ranked everybody (on its first frame).
class LadderSummary : public eng::Component {
  public:
    eng::Ref<eng::Text> label;

  protected:
    void Update() override {
        RankManager* ladder = RankManager::Instance();
        eng::Text* text = label.Get();
        if (!ladder || !text) return;
        const int rank = ladder->GetPlayerRank();
        if (rank < 1) return;  // not ranked yet
        SetEnabled(false);
        const int more = ladder->GetWinsToNextRank();
        if (rank == 1) {
            text->setText("You lead the fleet this week!");
        } else {
            text->setText(fmt::format("Your rank: #{}  ·  {} more crown{} to climb", rank, more,
                                      more == 1 ? "" : "s"));
        }
    }
};

// Like every tab's screen, shown while its tab is current and hidden when the tab is left. It
// first hides once the ladder has ranked its rows and scrolled to the player's (hiding stops
// that), so the list is ready when a swipe or a tap brings the page into view.
class LeaderboardScreen : public eng::Component {
  protected:
    void Awake() override {
        tabs_ = eng::Subscription(
            NavBarEvents::OnScrollFromTo, [this](ScrollMenuType from, ScrollMenuType to) {
                const int visible = TabScreenRule(ScrollMenuType::Leaderboard, from, to);
                if (visible >= 0) gameObject().SetActive(visible == 1);
            });
    }
    void LateUpdate() override {
        const RankManager* ladder = GetComponent<RankManager>();
        if (ladder && ladder->IsScrollingToPlayer()) return;
        SetEnabled(false);
        const NavBarManager* nav = NavBarManager::Instance();
        // Without a menu nothing would ever show it again.
        if (nav && nav->CurrentMenuType != ScrollMenuType::Leaderboard)
            gameObject().SetActive(false);
    }
    void OnDestroy() override { tabs_.Reset(); }

  private:
    eng::Subscription tabs_;
};

}  // namespace

void BuildLeaderboardTab(eng::World&, eng::GameObject& page) {
    RectTransform* root = page.GetComponent<RectTransform>();
    if (!root) return;
    RectTransform* tab = ui::Fill(*root, "Leaderboard");

    ui::Picture(*tab, "Banner", "ui/banner/gold", a::kTop, {0, -90}, {760, 130});
    ui::Label(*tab, "Title", "Weekly Competition", a::kTop, {0, -82}, {640, 90},
              {.size = 54, .color = p::kWhite, .outline = 4, .minSize = 34});
    ui::Picture(*tab, "TimerIcon", "icon/timer", a::kTop, {-170, -200}, {56, 56});
    eng::Text* countdown = ui::Label(*tab, "Countdown", "Ends in: --d --h", a::kTop, {30, -200},
                                     {380, 64}, {.size = 40, .color = p::kWhite, .outline = 3});
    eng::Text* summary = ui::Label(*tab, "Summary", "", a::kTop, {0, -270}, {960, 60},
                                   {.size = 34, .color = p::kGoldLight, .outline = 3});

    // The list: a masked viewport over a column of rows that grows with them.
    RectTransform* frame = ui::Fill(*tab, "ListFrame");
    frame->setOffsetMin({40, 30});
    frame->setOffsetMax({-40, -320});
    ui::Picture(*frame, "ui/panel/dark");
    RectTransform* viewport = ui::Fill(*frame, "Viewport", 16);
    viewport->gameObject().AddComponent<eng::RectMask2D>();
    auto* scroll = viewport->gameObject().AddComponent<eng::ScrollRect>();
    RectTransform* content = RectTransform::Create("Content", viewport);
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    content->setSizeDelta({0, 0});
    content->setAnchoredPosition({0, 0});
    auto* column = content->gameObject().AddComponent<eng::VerticalLayoutGroup>();
    column->setSpacing(kRowGap);
    column->setChildControlWidth(true);
    column->setChildControlHeight(true);
    column->setChildForceExpandHeight(false);
    auto* fitter = content->gameObject().AddComponent<eng::ContentSizeFitter>();
    fitter->setVerticalFit(eng::ContentSizeFitter::FitMode::PreferredSize);
    scroll->setContent(content);
    scroll->setHorizontal(false);
    scroll->setMovementType(eng::ScrollRect::MovementType::Elastic);

    auto* ladder = tab->gameObject().AddComponent<RankManager>();
    ladder->rankingParent = content;
    ladder->rankRowTemplate = RowTemplate();
    ladder->scrollRect = scroll;
    ladder->countdownText = countdown;
    ladder->restRowColor = p::kPanel;
    ladder->playerRowColor = p::kAllyLight;

    auto* summaryView = summary->gameObject().AddComponent<LadderSummary>();
    summaryView->label = summary;
    tab->gameObject().AddComponent<LeaderboardScreen>();
}

}  // namespace game
