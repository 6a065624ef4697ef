#pragma once
// The listener side of audio: opens the sound device (or not), steps every AudioSource once per
// frame, holds the global volume and pause, and keeps a history of what was started so tests and
// the headless autoplay can see what would have been heard.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Pool.h"

namespace eng {

class AudioSource;

enum class AudioOutput {
    Silent,  // no device: sources keep their state and clocks, nothing is heard
    Device,  // SDL_mixer
};

// Kept in recycled memory: a record is made for every sound started.
struct PlayRecord {
    using Clip = std::basic_string<char, std::char_traits<char>, pool::Allocator<char>>;
    Clip clip;
    float volume = 0;  // effective volume when it started (after mute and the global volume)
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    double time = 0;  // the mixer's clock (seconds it has been stepped)
    const AudioSource* source = nullptr;
};

class AudioMixer {
  public:
    // Opens the device when `wanted` is Device and one is there; returns the output in use. Also
    // steps the sources every frame from the frame loop's input stage, in real time.
    static AudioOutput Initialize(AudioOutput wanted);
    static void Shutdown();
    static AudioOutput output();

    // Advances every source by `seconds` of real time (Initialize does this every frame).
    static void Update(float seconds);
    static double clock() { return clock_; }

    static float volume();  // the listener's volume, [0, 1], default 1
    static void setVolume(float volume);
    // Holds everything (the app went to the background); clocks stop too.
    static void setPaused(bool paused);
    static bool paused();

    using History = std::deque<PlayRecord, pool::Allocator<PlayRecord>>;
    static const History& history();
    static void ClearHistory();
    // How often `clip` was started since the history was cleared.
    static int PlayCount(std::string_view clip);
    static int activeSourceCount();
    static int playingVoiceCount();

    // AudioSource only.
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    static void Record(PlayRecord record);

  private:
    static inline double clock_ = 0;
};

}  // namespace eng
