#pragma once
// One background thread that synthesises sounds before they are needed, so the frame never waits
// for them. Native builds only: the browser build has no threads and makes its sounds on first use,
// on the frame's thread, as before.
#include <functional>

namespace eng {

class ClipWorker {
  public:
    // Whether work can run in the background in this build.
    static bool Available();
    // Runs `task` on the worker thread, after the tasks queued before it. False (and nothing
    // runs) where there is no worker.
    static bool Queue(std::function<void()> task);
};

}  // namespace eng
