/*
 * Plays clips on SDL_mixer channels, converting each clip to the device's format first and keeping
 * the result in the clip's own deviceCache. Open has to succeed before anything sounds: it gets
 * the function table, opens the device and stores the format it really got in the one DeviceState,
 * which Convert reads. Play marks a channel busy and returns its number, and the caller must pass
 * that to Stop to free it, even when the sound has ended by itself. While the device is closed,
 * the channel calls do nothing and Play returns -1.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/LateLibrary.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// SDL_mixer's functions this file uses. Native builds open the library when a sound device is
// first opened (headless runs and tests never load it nor the codecs it brings); the browser
// build links it.
struct MixerApi {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
};

// Null (with the reason in `why`) when SDL_mixer cannot be had.
const MixerApi* Mixer(std::string& why) {
    // Loading is tried once and its outcome kept, so a failed load is not repeated; the first
    // caller gets the library's own error, later ones the general text.
    static MixerApi api;
    static bool loaded = false, ok = false;
    if (loaded) {
        if (!ok) why = "SDL_mixer is not available";
        return ok ? &api : nullptr;
    }
    loaded = true;
#ifdef __EMSCRIPTEN__
    api = {&::Mix_OpenAudio,   &::Mix_QuerySpec,  &::Mix_AllocateChannels,
           &::Mix_HaltChannel, &::Mix_CloseAudio, &::Mix_PlayChannelTimed,
           &::Mix_Pause,       &::Mix_Resume,     &::Mix_Volume,
           &::Mix_Playing};
    ok = true;
#else
    static LateLibrary library(
        {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"});
    // The chain ends at the first name not found, so ok means the whole table is filled and
    // callers need not test single pointers.
    ok = library.Find("Mix_OpenAudio", api.OpenAudio) &&
         library.Find("Mix_QuerySpec", api.QuerySpec) &&
         library.Find("Mix_AllocateChannels", api.AllocateChannels) &&
         library.Find("Mix_HaltChannel", api.HaltChannel) &&
         library.Find("Mix_CloseAudio", api.CloseAudio) &&
         library.Find("Mix_PlayChannelTimed", api.PlayChannelTimed) &&
         library.Find("Mix_Pause", api.Pause) && library.Find("Mix_Resume", api.Resume) &&
         library.Find("Mix_Volume", api.Volume) && library.Find("Mix_Playing", api.Playing);
    if (!ok) why = library.error();
#endif
    return ok ? &api : nullptr;
}

// The mixer of an open device (Open succeeded, so it is there).
const MixerApi& Mix() {
    std::string unused;
    return *Mixer(unused);
}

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
    // Held by pointer so that a ConvertedClip keeps its address when the vector grows: SDL_mixer
    // goes on reading its chunk while it plays.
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
    // SDL converts in place and may need len_mult times the input's size on the way; len_cvt then
    // gives the final length.
    converted->data.resize(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult));
    if (bytes > 0) std::memcpy(converted->data.data(), clip.samples().data(), bytes);
    cvt.buf = converted->data.data();
    if (cvt.needed && bytes > 0 && SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning(std::string("Audio: cannot convert clip ") + clip.name());
        return nullptr;
    }
    converted->data.resize(cvt.needed ? cvt.len_cvt : bytes);
    converted->chunk.allocated = 0;
    // Taken after the last resize, since a resize may move the buffer.
    converted->chunk.abuf = converted->data.data();
    converted->chunk.alen = static_cast<Uint32>(converted->data.size());
    // Full chunk volume leaves loudness to the channel's volume, so voices sharing this chunk can
    // differ.
    converted->chunk.volume = MIX_MAX_VOLUME;
    cache->versions.push_back(std::move(converted));
    return cache->versions.back().get();
}

// Also keeps out -1, the channel of a voice with no sound on the device, which SDL_mixer would
// take as every channel.
bool ValidChannel(int channel) {
    return channel >= 0 && channel < kChannels;
}

}  // namespace

bool AudioDevice::Open() {
    DeviceState& d = D();
    if (d.open) return true;
    // SDL audio may be running already; startedSubsystem records that it was started here, and
    // only then is it shut down again.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
            Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() +
                         "), playing silently");
            return false;
        }
        d.startedSubsystem = true;
    }
    std::string why;
    const MixerApi* mixer = Mixer(why);
    if (!mixer || mixer->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) < 0) {
        // Mix_GetError is a macro for SDL_GetError, so it needs no place in the table. Without a
        // mixer, why already holds the reason.
        if (mixer) why = Mix_GetError();
        Log::Warning(std::string("Audio: cannot open the sound device (") + why +
                     "), playing silently");
        if (d.startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        d.startedSubsystem = false;
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have settled on other values than those asked for, and Convert must aim at
    // the real ones.
    mixer->QuerySpec(&frequency, &format, &channels);
    d.rate = frequency;
    d.format = format;
    d.channels = channels;
    mixer->AllocateChannels(kChannels);
    std::fill(std::begin(d.busy), std::end(d.busy), false);
    d.open = true;
    return true;
}

void AudioDevice::Close() {
    DeviceState& d = D();
    if (!d.open) return;
    Mix().HaltChannel(-1);
    Mix().CloseAudio();
    if (d.startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d = DeviceState{};
}

bool AudioDevice::IsOpen() {
    return D().open;
}

// The channel reads memory held by the clip's cache, so the clip must stay alive until Stop;
// AudioSource keeps it in its Voice. A failure returns before busy is set, which leaves the
// channel free.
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
    // Set before the start, or the first samples could be heard at the channel's previous volume.
    SetVolume(channel, volume);
    if (Mix().PlayChannelTimed(channel, &converted->chunk, loop ? -1 : 0, -1) < 0) return -1;
    d.busy[channel] = true;
    return channel;
}

void AudioDevice::Stop(int channel) {
    if (!D().open || !ValidChannel(channel)) return;
    Mix().HaltChannel(channel);
    D().busy[channel] = false;
}

void AudioDevice::Pause(int channel) {
    if (D().open && ValidChannel(channel)) Mix().Pause(channel);
}

void AudioDevice::Resume(int channel) {
    if (D().open && ValidChannel(channel)) Mix().Resume(channel);
}

void AudioDevice::SetVolume(int channel, float volume) {
    if (!D().open || !ValidChannel(channel)) return;
    Mix().Volume(channel,
                 static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// Mix_Playing also counts a paused channel, so pausing a voice does not make it look finished.
bool AudioDevice::IsPlaying(int channel) {
    return D().open && ValidChannel(channel) && Mix().Playing(channel) != 0;
}

void AudioDevice::PauseAll(bool paused) {
    if (!D().open) return;
    if (paused) {
        Mix().Pause(-1);
    } else {
        Mix().Resume(-1);
    }
}

}  // namespace eng
