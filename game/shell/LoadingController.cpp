/*
 * Drives the loading scene. Awake subscribes to the publisher's start signal, and the routine
 * begun in Start polls the resulting flag, moves the progress on and finally loads the menu.
 */
#include "game/shell/LoadingController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/services/publisher/KorvanPackagesPelluxBridge.h"
#include "game/shell/RemoteConfigLoader.h"

namespace game {

namespace {
int NextSubscriptionId() {
    // Bridge subscriptions are identified by number; keep loading screens apart from others.
    static int next = 0x10ad0000;
    // Incremented before use, so the first id is 0x10ad0001. The ids must not be 0, which marks
    // "not subscribed" in Unsubscribe.
    return ++next;
}
}  // namespace

void LoadingController::Awake() {
    // Cleared before subscribing, so a signal arriving during that call is not overwritten.
    orbaltPelluxLoaded = false;
    subscriptionId_ = NextSubscriptionId();
    eng::Ref<LoadingController> self(this);
    KorvanPackagesPelluxBridge::SubscribeOnInitFinishedEvent(subscriptionId_, [self] {
        if (LoadingController* controller = self.Get()) controller->OnOrbaltPelluxInitFinished();
    });
}

void LoadingController::Start() {
    StartRoutine(InitialLoad());
}

void LoadingController::OnDestroy() {
    Unsubscribe();
}

void LoadingController::Unsubscribe() {
    if (subscriptionId_ == 0) return;
    KorvanPackagesPelluxBridge::UnSubscribeOnInitFinishedEvent(subscriptionId_);
    subscriptionId_ = 0;
}

eng::TimedRoutine LoadingController::InitialLoad() {
    eng::Log::Info("LOADING STARTED...");
    startTime = eng::Time::time();
    VSProgress = 0;
    while (!orbaltPelluxLoaded || eng::Time::time() - startTime < MINIMUM_WAIT) {
        co_await eng::WaitForSeconds(kStepSeconds);
        // Each 0.1 second step adds 0.05, so a one-second wait reaches about half before the jump
        // to 1 below.
        if (VSProgress <= 1) VSProgress += PERCENT_PER_STEP;
    }
    VSProgress = 1;
    // Resets the id as well, so the call from OnDestroy does nothing.
    Unsubscribe();
    RemoteConfigLoader::Instance();
    if (ManagerInitializer.build) eng::World::Instantiate(ManagerInitializer);
    eng::Log::Info("LOADING MAIN SCENE...");
    finished_ = true;
    eng::SceneManager::LoadScene(kMenuBuildIndex);
}

}  // namespace game
