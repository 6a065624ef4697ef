/*
 * Keeps the list of registered AudioSources and steps them from a frame-loop hook that Initialize
 * installs and Shutdown removes. Sources add and remove themselves through Register and
 * Unregister, and report each sound they start through Record, which stamps it with the clock that
 * Update advances. It all rests on one MixerState and goes on without a device, with the output
 * set to Silent.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

namespace eng {

namespace {

// Record drops the oldest entries beyond this, so PlayCount can see no more than the last 1024
// starts.
constexpr size_t kHistoryLimit = 1024;

struct MixerState {
    std::vector<AudioSource*> sources;
    std::vector<AudioSource*> stepping;  // Update's copy, kept for its capacity
    uint64_t removals = 0;               // sources unregistered so far
    AudioMixer::History history;
    float volume = 1;
    bool paused = false;
    AudioOutput output = AudioOutput::Silent;
    int hook = -1;
};

MixerState& M() {
    static MixerState state;
    return state;
}

}  // namespace

AudioOutput AudioMixer::Initialize(AudioOutput wanted) {
    MixerState& m = M();
    // A second Initialize first takes the old hook away, or sources would be stepped twice a
    // frame.
    if (m.hook >= 0) FrameLoop::RemoveHook(m.hook);
    m.output = wanted == AudioOutput::Device && AudioDevice::Open() ? AudioOutput::Device
                                                                    : AudioOutput::Silent;
    m.hook = FrameLoop::AddHook(FrameStage::Input, [] { Update(Time::unscaledDeltaTime()); });
    return m.output;
}

void AudioMixer::Shutdown() {
    MixerState& m = M();
    if (m.hook >= 0) FrameLoop::RemoveHook(m.hook);
    m.hook = -1;
    auto sources = m.sources;
    // Done before Close, while the channels can still be halted. The sources stay registered; they
    // leave the list themselves when disabled or destroyed.
    for (AudioSource* s : sources) s->Stop();
    AudioDevice::Close();
    m.output = AudioOutput::Silent;
    m.paused = false;
    m.volume = 1;
    m.history.clear();
    clock_ = 0;
}

AudioOutput AudioMixer::output() {
    return M().output;
}

void AudioMixer::Update(float seconds) {
    MixerState& m = M();
    if (m.paused || seconds <= 0) return;
    clock_ += seconds;
    // A copy: a source may go away while another is stepped.
    m.stepping.assign(m.sources.begin(), m.sources.end());
    // If stepping the first of three sources destroys the second, removals no longer matches: the
    // second is not found and is skipped without its pointer being followed, and the third is
    // found and stepped.
    const uint64_t removals = m.removals;
    for (AudioSource* s : m.stepping) {
        // Only once one has gone does each need looking up.
        if (m.removals == removals ||
            std::find(m.sources.begin(), m.sources.end(), s) != m.sources.end()) {
            s->Advance(seconds);
        }
    }
}

float AudioMixer::volume() {
    return M().volume;
}
void AudioMixer::setVolume(float volume) {
    M().volume = std::clamp(volume, 0.0f, 1.0f);
}

// Separate from a source's own pause: its isPlaying and isPaused do not change.
void AudioMixer::setPaused(bool paused) {
    MixerState& m = M();
    if (m.paused == paused) return;
    m.paused = paused;
    AudioDevice::PauseAll(paused);
}

bool AudioMixer::paused() {
    return M().paused;
}

const AudioMixer::History& AudioMixer::history() {
    return M().history;
}
void AudioMixer::ClearHistory() {
    M().history.clear();
}

int AudioMixer::PlayCount(std::string_view clip) {
    const auto& h = M().history;
    return static_cast<int>(
        std::count_if(h.begin(), h.end(), [clip](const PlayRecord& r) { return r.clip == clip; }));
}

int AudioMixer::activeSourceCount() {
    return static_cast<int>(M().sources.size());
}

int AudioMixer::playingVoiceCount() {
    int count = 0;
    for (AudioSource* s : M().sources) count += s->oneShotCount() + (s->isPlaying() ? 1 : 0);
    return count;
}

void AudioMixer::Register(AudioSource* source) {
    auto& sources = M().sources;
    if (std::find(sources.begin(), sources.end(), source) == sources.end())
        sources.push_back(source);
}

void AudioMixer::Unregister(AudioSource* source) {
    // Only a real removal counts, so a repeated call does not send Update to its slower lookups.
    if (std::erase(M().sources, source) > 0) ++M().removals;
}

void AudioMixer::Record(PlayRecord record) {
    auto& h = M().history;
    record.time = clock_;
    h.push_back(std::move(record));
    while (h.size() > kHistoryLimit) h.pop_front();
}

}  // namespace eng
