#pragma once
// The loading scene's routine: waits at least MINIMUM_WAIT seconds and until the publisher's
// services have started while the bar creeps, then creates the long-lived managers and loads the
// menu (build index 1).
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/routine/TimedRoutine.h"

namespace game {

class LoadingController : public eng::Component {
  public:
    static constexpr float MINIMUM_WAIT = 1.0f;
    static constexpr float PERCENT_PER_STEP = 0.05f;
    static constexpr float kStepSeconds = 0.1f;
    static constexpr int kMenuBuildIndex = 1;

    eng::ObjectTemplate ManagerInitializer;  // the manager holder's template
    float EditorDebugValue = 0.5f;           // editor only

    float LoadingProgress() const { return VSProgress; }
    bool PublisherReady() const { return orbaltPelluxLoaded; }
    bool Finished() const { return finished_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    eng::TimedRoutine InitialLoad();
    void OnOrbaltPelluxInitFinished() { orbaltPelluxLoaded = true; }
    void Unsubscribe();

    float VSProgress = 0;
    bool orbaltPelluxLoaded = false;
    double startTime = 0;
    int subscriptionId_ = 0;
    bool finished_ = false;
};

}  // namespace game
