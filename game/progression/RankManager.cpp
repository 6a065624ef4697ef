/*
 * Builds and shows the weekly ladder and keeps the stored end time of the competition valid. Awake
 * loads the rivals; Start then settles the end time, ranks the player and fills in the countdown.
 * RefreshRanking runs load, sort and display in that order, each step working on what the one
 * before left in playerWins_, playerName_ and currentRanking_. Display replaces the row objects
 * and starts a routine that scrolls to the player a few frames later. Score, name and end time
 * come from the preferences store, so a changed score shows up only after another refresh.
 */
#include "game/progression/RankManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/progression/CompetitionClock.h"

namespace game {

namespace {

// Null when the row has no such child or the child has no Text. Callers skip a null label, so a
// row template may leave out labels it does not need.
eng::Text* Label(eng::GameObject& row, const char* child) {
    eng::Transform* found = row.transform().Find(child);
    return found ? found->gameObject().GetComponent<eng::Text>() : nullptr;
}

}  // namespace

RankManager* RankManager::Instance() {
    return eng::Singleton<RankManager>::Instance();
}

void RankManager::Awake() {
    // The ladder lives with its page: a new menu builds a new one that reads the score afresh
    // (a ladder kept across scenes would hold rows of a page that is gone).
    if (!eng::Singleton<RankManager>::Claim(this)) return;
    InitializeRivals();
}

void RankManager::OnDestroy() {
    eng::Singleton<RankManager>::Release(this);
}

void RankManager::InitializeRivals() {
    rivalsList_ = LadderRivals();
    eng::Log::Info(fmt::format("[RankManager] Inicializados {} rivales", rivalsList_.size()));
}

void RankManager::Start() {
    // Must come before UpdateCountdownDisplay, which reads the end time back from the store.
    CheckAndSetupCompetitionTime();
    RefreshRanking();
    UpdateCountdownDisplay();
}

void RankManager::CheckAndSetupCompetitionTime() {
    auto& store = eng::PreferencesStore::Get();
    const bool stored = store.HasKey(kCompetitionEndKey);
    const std::string text = store.GetString(kCompetitionEndKey, "");
    const std::optional<int64_t> end = competition::ParseLocal(text);
    const int64_t now = eng::WallClock::NowUtcSeconds();
    // The second argument tells a stored but unreadable text from one that is absent or empty,
    // since parsing alone yields no end time in either case.
    switch (competition::Check(end, stored && !text.empty(), now)) {
        case competition::Status::Missing:
            break;
        case competition::Status::Invalid:
            eng::Log::Warning(
                "[InGameManager] Formato de fecha de competición inválido, reconfigurando");
            break;
        case competition::Status::Running: {
            // Days are whole 86400 s blocks and hours come from the rest: 200000 s gives 2 days,
            // and the 27200 s left over give 7 hours.
            const int64_t remaining = *end - now;
            eng::Log::Info(
                fmt::format("[InGameManager] Competición activa. Tiempo restante: {}d {}h",
                            remaining / 86400, (remaining % 86400) / 3600));
            // A running week is the one case that leaves the stored end alone; the others break
            // out of the switch and get a new week.
            return;
        }
        case competition::Status::Ended:
            eng::Log::Info("[InGameManager] Competición terminada, configurando nueva semana");
            break;
        case competition::Status::TooFarAhead:
            // The device clock went back: a countdown of more than a week would never be right.
            eng::Log::Warning(
                "[InGameManager] Fin de competición a más de 7 días (reloj atrasado), "
                "configurando nueva semana");
            break;
    }
    SetNewCompetitionTime();
}

// Counts the new week from the present moment, not from the old end, so weeks missed while the
// game was closed are not made up. The end is stored as local time text, the form ParseLocal reads
// back, and flushed at once.
void RankManager::SetNewCompetitionTime() {
    const std::string end =
        competition::FormatLocal(eng::WallClock::NowUtcSeconds() + competition::kWeekSeconds);
    auto& store = eng::PreferencesStore::Get();
    store.SetString(kCompetitionEndKey, end);
    store.Flush();
    eng::Log::Info("[InGameManager] Nueva competición configurada. Termina: " + end);
}

// Keeps no timer of its own: each call works out the text afresh from the stored end and the wall
// clock, so the display moves only as often as this is called.
void RankManager::UpdateCountdownDisplay() {
    eng::Text* text = countdownText.Get();
    if (!text) return;
    const std::string stored = eng::PreferencesStore::Get().GetString(kCompetitionEndKey, "");
    text->setText(competition::CountdownText(competition::ParseLocal(stored),
                                             eng::WallClock::NowUtcSeconds()));
}

void RankManager::RefreshRanking() {
    LoadPlayerData();
    GenerateRanking();
    DisplayRanking();
}

void RankManager::LoadPlayerData() {
    auto& store = eng::PreferencesStore::Get();
    playerWins_ = store.GetInt(kTotalWinsKey, 0);
    playerName_ = store.GetString(kPlayerNameKey, "Player");
    // The default above covers a missing key only; a name stored as an empty string needs this
    // second fallback.
    if (playerName_.empty()) playerName_ = "Player";
    eng::Log::Info(fmt::format("[RankManager] Datos del jugador: {} - {} victorias", playerName_,
                               playerWins_));
}

// Rebuilds the list from scratch and numbers it from 1, so equal scores still get different ranks.
// A player with 101 wins lands at rank 4, below the rivals with 112, 107 and 101.
void RankManager::GenerateRanking() {
    currentRanking_.clear();
    currentRanking_.reserve(rivalsList_.size() + 1);
    for (const RivalData& rival : rivalsList_)
        currentRanking_.emplace_back(rival.name, rival.totalWins, false);
    currentRanking_.emplace_back(playerName_, playerWins_, true);
    // Stable: on equal wins the list order stands, so rivals stay above the player.
    std::stable_sort(
        currentRanking_.begin(), currentRanking_.end(),
        [](const RankEntry& a, const RankEntry& b) { return a.totalWins > b.totalWins; });
    for (size_t i = 0; i < currentRanking_.size(); ++i)
        currentRanking_[i].rank = static_cast<int>(i) + 1;
    eng::Log::Info(
        fmt::format("[RankManager] Ranking generado con {} entradas", currentRanking_.size()));
}

// Gives -1 as long as no ranking has been generated.
int RankManager::GetPlayerRank() const {
    for (const RankEntry& entry : currentRanking_) {
        if (entry.isLocalPlayer) return entry.rank;
    }
    return -1;
}

// The extra 1 is there because a tie leaves the player below the rival. With 90 wins the player is
// 7th and the rival above has 92, so the answer is 92 - 90 + 1 = 3; at 92 wins the player would
// still be 7th. The leader, or a ranking without the player, gets 0.
int RankManager::GetWinsToNextRank() const {
    const RankEntry* player = nullptr;
    for (const RankEntry& entry : currentRanking_) {
        if (entry.isLocalPlayer) player = &entry;
    }
    if (!player || player->rank <= 1) return 0;
    for (const RankEntry& entry : currentRanking_) {
        if (entry.rank == player->rank - 1)
            return std::max(0, entry.totalWins - player->totalWins + 1);
    }
    return 0;
}

std::vector<RankEntry> RankManager::GetEntriesToDisplay() const {
    const int count = static_cast<int>(currentRanking_.size());
    int playerIndex = -1;
    for (int i = 0; i < count; ++i) {
        if (currentRanking_[static_cast<size_t>(i)].isLocalPlayer) playerIndex = i;
    }
    std::vector<RankEntry> shown;
    const int limit = std::max(0, maxDisplayedRanks);
    if (playerIndex >= 0 && showPlayerAlways &&
        limit < currentRanking_[static_cast<size_t>(playerIndex)].rank) {
        // Three of the limit's rows are given up for the player and the two neighbours; the
        // separator comes on top. With a limit of 20 and the player 50th, ranks 1 to 17 are
        // followed by "...", then 49, 50 and 51, making 21 rows. A player in last place has no
        // lower neighbour and gets 20. Limits of 3 or less show no top rows at all.
        const int top = std::min(count, std::max(0, limit - 3));
        shown.assign(currentRanking_.begin(), currentRanking_.begin() + top);
        RankEntry separator("...", 0, false);
        // The constructor leaves the rank at 0, and IsSeparator looks at the rank, so without this
        // the row would be treated as an ordinary entry.
        separator.rank = RankEntry::kSeparatorRank;
        shown.push_back(separator);
        // The neighbours, unless they are already among the top rows.
        if (playerIndex > 0 && playerIndex - 1 >= top)
            shown.push_back(currentRanking_[static_cast<size_t>(playerIndex - 1)]);
        shown.push_back(currentRanking_[static_cast<size_t>(playerIndex)]);
        if (playerIndex + 1 < count)
            shown.push_back(currentRanking_[static_cast<size_t>(playerIndex + 1)]);
        return shown;
    }
    const int top = std::min(count, limit);
    shown.assign(currentRanking_.begin(), currentRanking_.begin() + top);
    return shown;
}

eng::Color RankManager::RowColor(const RankEntry& entry) const {
    // Tested before the medals, so a player in the top three keeps the player colour. The
    // separator's rank of -1 falls through to the ordinary row colour.
    if (entry.isLocalPlayer) return playerRowColor;
    switch (entry.rank) {
        case 1:
            return firstPlaceColor;
        case 2:
            return secondPlaceColor;
        case 3:
            return thirdPlaceColor;
        default:
            return restRowColor;
    }
}

void RankManager::DisplayRanking() {
    for (auto& row : rankingRows_) {
        if (eng::GameObject* object = row.Get()) {
            object->SetActive(false);  // gone from the layout now, destroyed at the frame's end
            eng::World::Destroy(object);
        }
    }
    rankingRows_.clear();
    for (const RankEntry& entry : GetEntriesToDisplay()) CreateRankRow(entry);
    // A scroll still waiting from the last refresh would otherwise run next to the new one, so a
    // quick series of refreshes leaves just one pending.
    StopRoutine(scrollRoutine_);
    scrollRoutine_ = StartRoutine(ScrollWhenLaidOut());
}

eng::TimedRoutine RankManager::ScrollWhenLaidOut() {
    // The list's layout needs a few frames to settle before positions mean anything.
    for (int i = 0; i < 5; ++i) co_await eng::NextFrame();
    ScrollToPlayer();
}

void RankManager::CreateRankRow(const RankEntry& entry) {
    // Both references are needed before anything is created. When either is missing no row is
    // added, so rankingRows_ stays empty and ScrollToPlayer has nothing to do.
    if (!rankRowTemplate || !rankingParent) {
        std::string missing;
        if (!rankRowTemplate) missing += "rankRowTemplate";
        if (!rankingParent) missing += missing.empty() ? "rankingParent" : " y rankingParent";
        eng::Log::Error("[RankManager] Faltan referencias: " + missing);
        return;
    }
    eng::GameObject* row =
        eng::World::Instantiate(*rankRowTemplate, &rankingParent.Get()->transform());
    rankingRows_.emplace_back(row);
    // The separator is built from the same template as the others, so its rank and score labels
    // are blanked; they would otherwise read "#-1" and "0".
    const bool separator = entry.IsSeparator();
    if (eng::Text* num = Label(*row, "Text_Num"))
        num->setText(separator ? std::string() : "#" + std::to_string(entry.rank));
    if (eng::Text* name = Label(*row, "Text_Name"))
        name->setText(separator ? std::string("...") : entry.playerName);
    if (eng::Text* score = Label(*row, "Text_Score"))
        score->setText(separator ? std::string() : std::to_string(entry.totalWins));
    if (auto* image = row->GetComponent<eng::UIImage>()) image->setColor(RowColor(entry));
    eng::Log::Info(fmt::format("[RankManager] Fila creada: #{} {} - {} victorias", entry.rank,
                               entry.playerName, entry.totalWins));
}

void RankManager::ScrollToPlayer() {
    eng::ScrollRect* scroll = scrollRect.Get();
    if (!scroll || rankingRows_.empty()) return;
    const int count = static_cast<int>(rankingRows_.size());
    for (int i = 0; i < count; ++i) {
        eng::GameObject* row = rankingRows_[static_cast<size_t>(i)].Get();
        eng::Text* name = row ? Label(*row, "Text_Name") : nullptr;
        // The player's row is recognised by its label text, so CreateRankRow must write the name
        // there unchanged. Labels with other text, including the separator's, are passed over.
        if (!name || name->text() != playerName_) continue;
        // Maps the first row to 1 and the last to 0. In the 21-row example with the player at
        // index 19 this gives 1 - 19/20 = 0.05. The max keeps a single row from dividing by zero
        // and gives it 1.
        const float position =
            1.0f - static_cast<float>(i) / static_cast<float>(std::max(count - 1, 1));
        scroll->setVerticalNormalizedPosition(position);
        eng::Log::Info(fmt::format("[RankManager] Scroll a jugador en índice {}/{}, posición: {}",
                                   i, count, position));
        return;
    }
    eng::Log::Warning("[RankManager] No se encontró la fila del jugador '" + playerName_ +
                      "' para hacer scroll");
}

}  // namespace game
