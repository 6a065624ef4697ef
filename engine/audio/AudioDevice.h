#pragma once
// The sound card, through SDL_mixer: one mixer channel per playing voice. Only AudioMixer uses
// this; when the device cannot be opened everything else keeps working without sound.
#include "engine/audio/AudioClip.h"

namespace eng {

class AudioDevice {
  public:
    static bool Open();
    static void Close();
    static bool IsOpen();

    // Starts `clip` re-pitched by `pitch`; returns the channel, or -1 when none is free.
    static int Play(const AudioClip& clip, float pitch, bool loop, float volume);
    static void Stop(int channel);
    static void Pause(int channel);
    static void Resume(int channel);
    static void SetVolume(int channel, float volume);
    static bool IsPlaying(int channel);
    static void PauseAll(bool paused);
};

}  // namespace eng
