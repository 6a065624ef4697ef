#pragma once
// A local stand-in for a publisher's services SDK: start-up completion, analytics, rewarded videos
// and the consent screen, so a build without the publisher's platform behaves like one with it.
//
// - Start-up completes `startDelaySeconds` of real time after Start() (at once for 0). A handler
//   subscribed after completion is called right away, so nobody waits for an event that is over.
// - Analytics events are appended as JSON lines to "analytics.jsonl" in the data folder given to
//   Configure(), one whole object a line with the frame number (see JsonLinesFile), so a developer
//   can read what was reported. Without a data folder events are counted and dropped.
// - Rewarded videos are always available. There are no adverts in a local build: a "video"
//   succeeds `rewardedDelaySeconds` of real time after it was asked for, at once (before the call
//   returns) for 0. Every request is written to the analytics file.
// - The consent screen opens nothing yet; its closed-callback runs at once.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace eng {

// Where an analytics event is delivered; the values are the SDK's own numbers.
enum class AnalyticsBackend { Publisher = 0, AnalyticsService = 1 };
std::string_view AnalyticsBackendName(AnalyticsBackend backend);

class PublisherServices {
  public:
    using Properties = nlohmann::ordered_json;
    // Called when start-up is over, with the consent state (always given and not required here).
    using InitFinishedHandler = std::function<void(bool consentGiven, bool consentRequired)>;
    using RewardedHandler = std::function<void(bool success)>;

    static void Configure(const std::filesystem::path& dataDir, double startDelaySeconds,
                          double rewardedDelaySeconds = 0);
    // Begins start-up (once; later calls do nothing until Shutdown).
    static void Start();
    static bool HasStarted() { return started_; }
    static bool IsInitialized() { return initialized_; }
    // Closes the analytics file and forgets every subscription, pending video and setting.
    static void Shutdown();
    // Frame loop hook (installed by Start): completes start-up and videos whose time has come.
    static void Update();

    static EventToken SubscribeInitFinished(InitFinishedHandler handler);
    static void UnsubscribeInitFinished(EventToken token);

    static void TrackCustomEvent(std::string_view name, const Properties& data,
                                 std::string_view eventType,
                                 const std::vector<AnalyticsBackend>& backends);
    // `properties` may be null (no properties).
    static void TrackGameStarted(std::string_view levelNumber, const Properties& properties);
    static void TrackGameFinished(bool levelComplete, float score, std::string_view levelNumber,
                                  const Properties& properties);
    static void TrackCurrencyGiven(std::string_view currency, int amount, std::string_view itemType,
                                   std::string_view itemId);
    static void TrackCurrencyTaken(std::string_view currency, int amount, std::string_view itemType,
                                   std::string_view itemId);
    static void TrackPurchase(std::string_view currency, int price, std::string_view productId,
                              std::string_view itemName, std::string_view placement);

    static bool IsRewardedVideoAvailable() { return true; }
    static void ShowRewardedVideo(std::string_view placement, RewardedHandler onComplete);
    static void ShowConsentSettings(std::function<void()> onClosed);

    // Empty when no data folder was configured.
    static std::filesystem::path EventsFile();
    static int64_t EventsReported() { return eventsReported_; }

  private:
    static void Write(Properties line);
    static void CompleteStartup();

    static inline bool started_ = false;
    static inline bool initialized_ = false;
    static inline int64_t eventsReported_ = 0;
};

}  // namespace eng
