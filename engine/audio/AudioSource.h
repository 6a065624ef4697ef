#pragma once
// A component that plays clips: one main clip (Play/Stop/Pause, optionally looping) and any number
// of overlapping one-shots. Volume, pitch and mute apply to all of them and can change while they
// play. Without a sound device everything behaves the same, only silently: isPlaying, time and
// the end of clips follow the clock, so tests can check what would be heard. On a device, a clip
// not made yet is made in the background (native builds): its voice is silent until then, music
// starts from its beginning once made, and a one-shot made too late to fit its moment is dropped.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClipPtr& clip() const { return clip_; }
    // Changing the clip stops the main clip (as swapping a record would).
    void setClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // clamped to [0.05, 4]
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    // Starts the clip when the component is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the main clip from the beginning (restarts it when already playing).
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Holds the main clip and the one-shots where they are; Resume/UnPause continues them.
    void Pause();
    void Resume();
    void UnPause() { Resume(); }
    // Plays `clip` over whatever else plays, at volume × volumeScale. A missing clip is ignored.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    bool isPlaying() const;  // the main clip is playing and not paused
    bool isPaused() const { return paused_; }
    // Position of the main clip in seconds; setting it moves the position (silent mode follows
    // exactly; on a device the sound itself restarts only on the next Play).
    float time() const;
    void setTime(float seconds);
    int oneShotCount() const;
    // What a listener hears from this source now: volume × mute × the mixer's volume.
    float EffectiveVolume(float volumeScale = 1.0f) const;

    // The mixer's per-frame step: advances positions, ends finished clips, refreshes volumes.
    void Advance(float seconds);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Voice {
        AudioClipPtr clip;
        float position = 0;
        float volumeScale = 1;
        bool loop = false;
        bool oneShot = false;
        int channel = -1;
        // On a device, while the clip is still being made in the background: silent, counting
        // its time, and started once the clip is there.
        bool waiting = false;
    };
    Voice* MainVoice();
    const Voice* MainVoice() const;
    void StartVoice(Voice voice);
    void StopVoice(Voice& voice);
    void EnsureRegistered();

    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool paused_ = false;
    bool registered_ = false;
    float pendingTime_ = 0;  // position set while the main clip is not playing
    std::vector<Voice> voices_;
};

}  // namespace eng
