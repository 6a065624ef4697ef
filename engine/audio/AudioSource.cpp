#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipWorker.h"

namespace eng {

namespace {
// A one-shot whose clip was made later than this after it was asked for is not played at all.
constexpr float kLateOneShot = 0.25f;
}  // namespace

AudioSource::~AudioSource() {
    for (auto& v : voices_) StopVoice(v);
    if (registered_) AudioMixer::Unregister(this);
}

void AudioSource::EnsureRegistered() {
    if (registered_) return;
    AudioMixer::Register(this);
    registered_ = true;
}

AudioSource::Voice* AudioSource::MainVoice() {
    for (auto& v : voices_) {
        if (!v.oneShot) return &v;
    }
    return nullptr;
}

const AudioSource::Voice* AudioSource::MainVoice() const {
    for (const auto& v : voices_) {
        if (!v.oneShot) return &v;
    }
    return nullptr;
}

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    if (Voice* main = MainVoice()) {
        StopVoice(*main);
        std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
    }
    clip_ = std::move(clip);
    pendingTime_ = 0;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}
void AudioSource::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.05f, 4.0f);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (Voice* main = MainVoice()) main->loop = loop;
}

float AudioSource::EffectiveVolume(float volumeScale) const {
    if (mute_) return 0.0f;
    return std::clamp(volume_ * volumeScale, 0.0f, 1.0f) * AudioMixer::volume();
}

void AudioSource::StartVoice(Voice voice) {
    EnsureRegistered();
    if (AudioMixer::output() == AudioOutput::Device) {
        // The frame never waits for a sound to be made where a worker can make it.
        if (!voice.clip->ready() && ClipWorker::Available()) {
            voice.clip->Prepare();
            voice.waiting = true;
        } else {
            voice.channel = AudioDevice::Play(*voice.clip, pitch_, voice.loop,
                                              EffectiveVolume(voice.volumeScale));
            if (paused_) AudioDevice::Pause(voice.channel);
        }
    }
    AudioMixer::Record({PlayRecord::Clip(voice.clip->name().data(), voice.clip->name().size()),
                        EffectiveVolume(voice.volumeScale), pitch_, voice.loop, voice.oneShot, 0,
                        this});
    voices_.push_back(std::move(voice));
}

void AudioSource::StopVoice(Voice& voice) {
    if (voice.channel >= 0) AudioDevice::Stop(voice.channel);
    voice.channel = -1;
}

void AudioSource::Play() {
    if (Voice* main = MainVoice()) {
        StopVoice(*main);
        std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
    }
    if (!clip_) return;
    if (paused_) {  // playing again releases a pause, one-shots included
        paused_ = false;
        for (auto& v : voices_) AudioDevice::Resume(v.channel);
    }
    Voice v;
    v.clip = clip_;
    v.loop = loop_;
    // Only a start past the beginning needs the clip's length (which may synthesise it).
    v.position = pendingTime_ > 0 ? std::min(pendingTime_, clip_->length()) : 0.0f;
    pendingTime_ = 0;
    StartVoice(std::move(v));
}

void AudioSource::Stop() {
    for (auto& v : voices_) StopVoice(v);
    voices_.clear();
    paused_ = false;
    pendingTime_ = 0;
}

void AudioSource::Pause() {
    if (voices_.empty() || paused_) return;
    paused_ = true;
    for (auto& v : voices_) AudioDevice::Pause(v.channel);
}

void AudioSource::Resume() {
    if (!paused_) return;
    paused_ = false;
    for (auto& v : voices_) AudioDevice::Resume(v.channel);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    Voice v;
    v.clip = clip;
    v.oneShot = true;
    v.volumeScale = std::max(0.0f, volumeScale);
    StartVoice(std::move(v));
}

bool AudioSource::isPlaying() const {
    return MainVoice() != nullptr && !paused_;
}

float AudioSource::time() const {
    const Voice* main = MainVoice();
    if (!main) return pendingTime_;
    // A loop whose clip was never needed counts on; its place in the clip is worked out here.
    if (main->loop) {
        const float length = main->clip->length();
        return length > 0 ? std::fmod(main->position, length) : 0.0f;
    }
    return main->position;
}

void AudioSource::setTime(float seconds) {
    if (Voice* main = MainVoice()) {
        main->position = std::clamp(seconds, 0.0f, main->clip->length());
    } else {
        pendingTime_ = std::max(0.0f, seconds);
    }
}

int AudioSource::oneShotCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; }));
}

void AudioSource::Advance(float seconds) {
    if (paused_ || voices_.empty()) return;
    const bool device = AudioMixer::output() == AudioOutput::Device;
    for (auto& v : voices_) {
        v.position += seconds * pitch_;
        if (v.waiting) {
            if (!v.clip->ready()) continue;
            v.waiting = false;
            if (!v.loop && v.position > kLateOneShot) {
                v.clip.reset();  // its moment has passed
                continue;
            }
            v.position = 0;  // what is heard starts now
            v.channel = AudioDevice::Play(*v.clip, pitch_, v.loop, EffectiveVolume(v.volumeScale));
            continue;
        }
        bool deviceDone = device && v.channel >= 0 && !AudioDevice::IsPlaying(v.channel);
        // A silent loop needs no length until its time is asked for, so music that only ever
        // plays silently (headless runs) is never synthesised.
        const bool lengthKnown = !v.loop || v.clip->synthesised();
        const float length = lengthKnown ? v.clip->length() : 0.0f;
        if (v.loop && (!lengthKnown || length > 0)) {
            if (lengthKnown) v.position = std::fmod(v.position, length);
            // The device plays a loop as loaded; a loop switched on mid-play is restarted here.
            if (deviceDone) {
                AudioDevice::Stop(v.channel);
                v.channel =
                    AudioDevice::Play(*v.clip, pitch_, true, EffectiveVolume(v.volumeScale));
            }
        } else if (v.position >= length || deviceDone) {
            StopVoice(v);
            v.clip.reset();  // marks it finished
            continue;
        }
        if (v.channel >= 0) AudioDevice::SetVolume(v.channel, EffectiveVolume(v.volumeScale));
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
}

void AudioSource::OnEnable() {
    EnsureRegistered();
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (registered_) AudioMixer::Unregister(this);
    registered_ = false;
}

void AudioSource::OnDestroy() {
    OnDisable();
}

}  // namespace eng
