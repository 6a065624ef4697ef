#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int kChannels = 48;

struct DeviceState {
    bool open = false;
    bool startedSubsystem = false;
    int rate = 44100;
    Uint16 format = AUDIO_S16SYS;
    int channels = 2;
    bool busy[kChannels] = {};
};

DeviceState& D() {
    static DeviceState state;
    return state;
}

// A clip converted to the device's format at one pitch. The chunk points into `data`, which we
// own, so SDL_mixer never frees it.
struct ConvertedClip {
    int pitchKey = 100;
    std::vector<Uint8> data;
    Mix_Chunk chunk{};
};

struct ClipCache {
    std::vector<std::unique_ptr<ConvertedClip>> versions;
};

ConvertedClip* Convert(const AudioClip& clip, float pitch) {
    // Pitches are rounded to hundredths so a wobbling pitch does not fill the cache.
    const int key = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 5, 400);
    auto& slot = clip.deviceCache();
    if (!slot) slot = std::make_shared<ClipCache>();
    auto* cache = static_cast<ClipCache*>(slot.get());
    ConvertedClip* nearest = nullptr;
    for (auto& v : cache->versions) {
        if (v->pitchKey == key) return v.get();
        if (!nearest || std::abs(v->pitchKey - key) < std::abs(nearest->pitchKey - key))
            nearest = v.get();
    }
    // A version may be playing, so none is ever dropped; past the cap the closest pitch serves.
    if (cache->versions.size() >= 16) return nearest;

    const DeviceState& d = D();
    // Playing samples recorded at rate × pitch at the device rate shifts the pitch.
    const int sourceRate = std::max(1, clip.frequency() * key / 100);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, sourceRate, d.format,
                          static_cast<Uint8>(d.channels), d.rate) < 0) {
        Log::Warning(std::string("Audio: cannot convert clip ") + clip.name() + ": " +
                     SDL_GetError());
        return nullptr;
    }
    auto converted = std::make_unique<ConvertedClip>();
    converted->pitchKey = key;
    const int bytes = clip.sampleCount() * static_cast<int>(sizeof(float));
    cvt.len = bytes;
    converted->data.resize(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult));
    if (bytes > 0) std::memcpy(converted->data.data(), clip.samples().data(), bytes);
    cvt.buf = converted->data.data();
    if (cvt.needed && bytes > 0 && SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning(std::string("Audio: cannot convert clip ") + clip.name());
        return nullptr;
    }
    converted->data.resize(cvt.needed ? cvt.len_cvt : bytes);
    converted->chunk.allocated = 0;
    converted->chunk.abuf = converted->data.data();
    converted->chunk.alen = static_cast<Uint32>(converted->data.size());
    converted->chunk.volume = MIX_MAX_VOLUME;
    cache->versions.push_back(std::move(converted));
    return cache->versions.back().get();
}

bool ValidChannel(int channel) {
    return channel >= 0 && channel < kChannels;
}

}  // namespace

bool AudioDevice::Open() {
    DeviceState& d = D();
    if (d.open) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
            Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() +
                         "), playing silently");
            return false;
        }
        d.startedSubsystem = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) < 0) {
        Log::Warning(std::string("Audio: cannot open the sound device (") + Mix_GetError() +
                     "), playing silently");
        if (d.startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        d.startedSubsystem = false;
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    d.rate = frequency;
    d.format = format;
    d.channels = channels;
    Mix_AllocateChannels(kChannels);
    std::fill(std::begin(d.busy), std::end(d.busy), false);
    d.open = true;
    return true;
}

void AudioDevice::Close() {
    DeviceState& d = D();
    if (!d.open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    if (d.startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d = DeviceState{};
}

bool AudioDevice::IsOpen() {
    return D().open;
}

int AudioDevice::Play(const AudioClip& clip, float pitch, bool loop, float volume) {
    DeviceState& d = D();
    if (!d.open || clip.sampleCount() == 0) return -1;
    int channel = -1;
    for (int i = 0; i < kChannels; ++i) {
        if (!d.busy[i]) {
            channel = i;
            break;
        }
    }
    if (channel < 0) return -1;
    ConvertedClip* converted = Convert(clip, pitch);
    if (!converted) return -1;
    SetVolume(channel, volume);
    if (Mix_PlayChannel(channel, &converted->chunk, loop ? -1 : 0) < 0) return -1;
    d.busy[channel] = true;
    return channel;
}

void AudioDevice::Stop(int channel) {
    if (!D().open || !ValidChannel(channel)) return;
    Mix_HaltChannel(channel);
    D().busy[channel] = false;
}

void AudioDevice::Pause(int channel) {
    if (D().open && ValidChannel(channel)) Mix_Pause(channel);
}

void AudioDevice::Resume(int channel) {
    if (D().open && ValidChannel(channel)) Mix_Resume(channel);
}

void AudioDevice::SetVolume(int channel, float volume) {
    if (!D().open || !ValidChannel(channel)) return;
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool AudioDevice::IsPlaying(int channel) {
    return D().open && ValidChannel(channel) && Mix_Playing(channel) != 0;
}

void AudioDevice::PauseAll(bool paused) {
    if (!D().open) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace eng
