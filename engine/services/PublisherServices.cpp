/*
 * Simulates start-up, rewarded videos and analytics on the game's frame clock, with one
 * process-wide state. Configure comes first, because Start and the video requests use its delays
 * and events need its folder. Start installs a frame hook whose Update finishes start-up and
 * answers videos once their due time is reached; with a zero delay both happen inside the call
 * itself. The tracking calls build a JSON object and hand it to Write, which counts it, adds the
 * frame number and appends it to the events file.
 */
#include "engine/services/PublisherServices.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/JsonLinesFile.h"

namespace eng {

namespace {

struct PendingVideo {
    double dueAt = 0;
    PublisherServices::RewardedHandler handler;
};

struct State {
    std::filesystem::path dataDir;
    double startDelay = 0;
    double rewardedDelay = 0;
    double startDueAt = 0;
    int hookId = -1;
    Event<bool, bool> initFinished;
    std::vector<PendingVideo> videos;
    std::unique_ptr<JsonLinesFile> file;
};

// Built on first use, so it does not depend on the initialization order of other static objects.
State& S() {
    static State state;
    return state;
}

constexpr const char* kEventsFileName = "analytics.jsonl";

}  // namespace

std::string_view AnalyticsBackendName(AnalyticsBackend backend) {
    switch (backend) {
        case AnalyticsBackend::Publisher:
            return "Publisher";
        case AnalyticsBackend::AnalyticsService:
            return "AnalyticsService";
    }
    return "Unknown";
}

void PublisherServices::Configure(const std::filesystem::path& dataDir, double startDelaySeconds,
                                  double rewardedDelaySeconds) {
    auto& s = S();
    // Closing the old file here lets the next Write open one in the new folder.
    s.file.reset();
    s.dataDir = dataDir;
    // The comparison turns negative delays, and NaN as well, into 0, which means "at once".
    s.startDelay = startDelaySeconds > 0 ? startDelaySeconds : 0;
    s.rewardedDelay = rewardedDelaySeconds > 0 ? rewardedDelaySeconds : 0;
}

// The flag is set before anything else runs, so a handler that calls Start again during an
// immediate start-up returns early.
void PublisherServices::Start() {
    if (started_) return;
    auto& s = S();
    started_ = true;
    // Hook ids are never reused, so dropping one the frame loop already cleared is harmless.
    if (s.hookId >= 0) FrameLoop::RemoveHook(s.hookId);
    s.hookId = FrameLoop::AddHook(FrameStage::Input, [] { Update(); });
    Write({{"event", "sdk_started"}});
    if (s.startDelay <= 0) {
        CompleteStartup();
    } else {
        // With a delay of 2 seconds, a start at 10.0 is due at 12.0, and the first Update at or
        // after that time completes it.
        s.startDueAt = Time::unscaledTime() + s.startDelay;
    }
}

void PublisherServices::Shutdown() {
    auto& s = S();
    if (s.hookId >= 0) FrameLoop::RemoveHook(s.hookId);
    s.hookId = -1;
    s.initFinished.Clear();
    s.videos.clear();
    s.file.reset();
    s.dataDir.clear();
    s.startDelay = s.rewardedDelay = s.startDueAt = 0;
    started_ = initialized_ = false;
    eventsReported_ = 0;
}

void PublisherServices::Update() {
    auto& s = S();
    const double now = Time::unscaledTime();
    if (started_ && !initialized_ && now >= s.startDueAt) CompleteStartup();
    if (s.videos.empty()) return;
    // Handlers may ask for another video; take the due ones out first.
    std::vector<PendingVideo> due;
    // Videos leave the list before a handler runs: a handler that calls ShowRewardedVideo grows
    // s.videos, which would invalidate this loop's iterator. The due ones are answered in the
    // order they were asked for.
    for (auto it = s.videos.begin(); it != s.videos.end();) {
        if (now >= it->dueAt) {
            due.push_back(std::move(*it));
            it = s.videos.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& video : due) {
        if (video.handler) video.handler(true);
    }
}

// initialized_ is set before the handlers run, so one that subscribes again from inside its call
// is answered directly and not added to the list about to be cleared.
void PublisherServices::CompleteStartup() {
    initialized_ = true;
    Write({{"event", "sdk_initialized"}});
    auto& s = S();
    s.initFinished.Invoke(true, false);
    s.initFinished.Clear();  // start-up happens once; late subscribers are called directly
}

// Token 0 means that nothing was stored, either because the handler is empty or because it was
// already called. UnsubscribeInitFinished accepts that token and does nothing.
EventToken PublisherServices::SubscribeInitFinished(InitFinishedHandler handler) {
    if (!handler) return 0;
    if (initialized_) {
        handler(true, false);
        return 0;
    }
    return S().initFinished.Add(std::move(handler));
}

void PublisherServices::UnsubscribeInitFinished(EventToken token) {
    if (token != 0) S().initFinished.Remove(token);
}

// Null data becomes an empty object, so "data" is present in each custom event. The name "tap"
// with type "ui" and one Publisher backend gives
// {"event":"custom","name":"tap","type":"ui","data":{},"backends":["Publisher"]}.
void PublisherServices::TrackCustomEvent(std::string_view name, const Properties& data,
                                         std::string_view eventType,
                                         const std::vector<AnalyticsBackend>& backends) {
    Properties line = {{"event", "custom"}, {"name", name}, {"type", eventType}};
    line["data"] = data.is_null() ? Properties::object() : data;
    auto names = Properties::array();
    for (auto backend : backends) names.push_back(AnalyticsBackendName(backend));
    line["backends"] = std::move(names);
    Write(std::move(line));
}

void PublisherServices::TrackGameStarted(std::string_view levelNumber,
                                         const Properties& properties) {
    Properties line = {{"event", "game_started"}, {"level", levelNumber}};
    // Unlike "data" in a custom event, the key is left out when there are no properties.
    if (!properties.is_null()) line["properties"] = properties;
    Write(std::move(line));
}

void PublisherServices::TrackGameFinished(bool levelComplete, float score,
                                          std::string_view levelNumber,
                                          const Properties& properties) {
    Properties line = {{"event", "game_finished"},
                       {"complete", levelComplete},
                       {"score", score},
                       {"level", levelNumber}};
    if (!properties.is_null()) line["properties"] = properties;
    Write(std::move(line));
}

// The amount is written as passed; the event name tells whether it was given or taken.
void PublisherServices::TrackCurrencyGiven(std::string_view currency, int amount,
                                           std::string_view itemType, std::string_view itemId) {
    Write({{"event", "currency_given"},
           {"currency", currency},
           {"amount", amount},
           {"item_type", itemType},
           {"item_id", itemId}});
}

void PublisherServices::TrackCurrencyTaken(std::string_view currency, int amount,
                                           std::string_view itemType, std::string_view itemId) {
    Write({{"event", "currency_taken"},
           {"currency", currency},
           {"amount", amount},
           {"item_type", itemType},
           {"item_id", itemId}});
}

void PublisherServices::TrackPurchase(std::string_view currency, int price,
                                      std::string_view productId, std::string_view itemName,
                                      std::string_view placement) {
    Write({{"event", "purchase"},
           {"currency", currency},
           {"price", price},
           {"product_id", productId},
           {"item_name", itemName},
           {"placement", placement}});
}

// The request is written before the handler can run, so events reported by the handler follow it
// in the file. A delayed video waits for Update: asked for at 20.0 with a delay of 1.5, it is due
// at 21.5.
void PublisherServices::ShowRewardedVideo(std::string_view placement, RewardedHandler onComplete) {
    auto& s = S();
    Write({{"event", "rewarded_video"}, {"placement", placement}});
    if (s.rewardedDelay <= 0) {
        if (onComplete) onComplete(true);
        return;
    }
    s.videos.push_back({Time::unscaledTime() + s.rewardedDelay, std::move(onComplete)});
}

void PublisherServices::ShowConsentSettings(std::function<void()> onClosed) {
    Write({{"event", "consent_settings"}});
    if (onClosed) onClosed();
}

std::filesystem::path PublisherServices::EventsFile() {
    auto& s = S();
    return s.dataDir.empty() ? std::filesystem::path{} : s.dataDir / kEventsFileName;
}

// Each event is counted, even when there is no folder to write to. The file object is created with
// the first event that has a folder.
void PublisherServices::Write(Properties line) {
    ++eventsReported_;
    auto& s = S();
    if (s.dataDir.empty()) return;
    if (!s.file) s.file = std::make_unique<JsonLinesFile>(EventsFile());
    // The frame number first, as in the log, so a seeded run reports identically.
    Properties record = {{"frame", Time::frameCount()}};
    // ordered_json keeps insertion order, so "frame" stays in front and the event's own keys
    // follow in the order they were added.
    for (auto& [key, value] : line.items()) record[key] = std::move(value);
    // Invalid UTF-8 from a caller must not throw out of an analytics call.
    s.file->Append(record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace eng
