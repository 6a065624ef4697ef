#pragma once
// A sound in memory: mono samples in [-1, 1] at a sample rate. Clips are built in code (see Synth)
// and shared by every source that plays them. A clip can also be made from a recipe that runs the
// first time its samples are needed, so sounds nobody hears are never synthesised. Its length alone
// is found by running the recipe under synth::LengthsOnly (silent buffers of the right sizes), so a
// silent output that only counts time never synthesises.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
  public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100);
    AudioClip(std::string name, std::function<std::vector<float>()> synthesise,
              int sampleRate = 44100);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    int sampleCount() const;
    float length() const;  // seconds
    const std::vector<float>& samples() const {
        if (synthesise_) Synthesise();
        return samples_;
    }
    // False until a recipe clip's samples were first needed.
    bool synthesised() const { return !synthesise_; }
    // Starts making a recipe clip's samples on the background worker (native builds), so that
    // playing it later finds them made; samples() waits for that work only if it is asked for
    // them before the worker is done. Nothing happens without a worker (the browser) or when
    // the samples are made or on their way.
    void Prepare() const;
    // The samples can be had at once: no synthesis and no wait.
    bool ready() const;
    float Peak() const;  // largest absolute sample
    float Rms() const;

    // Device-side copy made on first play by the audio output (converted, maybe re-pitched).
    // Opaque here so the clip knows nothing of the output.
    std::shared_ptr<void>& deviceCache() const { return deviceCache_; }

  private:
    struct Made;  // what the worker hands back
    void Synthesise() const;
    std::string name_;
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> synthesise_;
    mutable int measuredCount_ = -1;      // a recipe clip's sample count before it is synthesised
    mutable std::shared_ptr<Made> made_;  // set while the worker makes the samples
    int sampleRate_;
    mutable std::shared_ptr<void> deviceCache_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
