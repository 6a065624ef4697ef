#include "engine/audio/ClipWorker.h"

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

bool ClipWorker::Available() {
    return false;
}
bool ClipWorker::Queue(std::function<void()>) {
    return false;
}

#else

namespace {

// Made once and never freed: the thread runs until the process ends (it only waits when idle),
// so nothing it uses may be destroyed at exit.
struct TaskQueue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()> > tasks;
};

TaskQueue& StartedQueue() {
    static TaskQueue* queue = [] {
        auto* q = new TaskQueue;
        std::thread([q] {
            for (;;) {
                std::function<void()> task;
                {
                    std::unique_lock lock(q->mutex);
                    q->wake.wait(lock, [q] { return !q->tasks.empty(); });
                    task = std::move(q->tasks.front());
                    q->tasks.pop_front();
                }
                task();
            }
        }).detach();
        return q;
    }();
    return *queue;
}

}  // namespace

bool ClipWorker::Available() {
    return true;
}

bool ClipWorker::Queue(std::function<void()> task) {
    auto& q = StartedQueue();
    {
        std::lock_guard lock(q.mutex);
        q.tasks.push_back(std::move(task));
    }
    q.wake.notify_one();
    return true;
}

#endif

}  // namespace eng
