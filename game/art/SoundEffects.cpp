// One-shot sound effects: blips for the interface, wood and iron for the battle, fanfares for
// results. Short envelopes and filtered noise keep them soft on a phone speaker.
#include <algorithm>
#include <cmath>

#include "game/art/SoundDesign.h"

namespace game::art::sound {

using namespace eng::synth;

namespace {

// Only the edges are ramped, so the noise stays level in between and callers shape it with a decay
// or an envelope of their own.
Buffer Noise(float seconds, uint32_t seed, float volume = 0.8f, Wave wave = Wave::Noise) {
    ToneSpec s;
    s.wave = wave;
    s.duration = seconds;
    s.volume = volume;
    s.seed = seed;
    s.envelope = {0.002f, 0, 1, 0.01f};
    return Tone(s);
}

Buffer Blip(float from, float to, float seconds, float volume, Wave wave = Wave::Sine) {
    ToneSpec s;
    s.wave = wave;
    s.frequency = from;
    s.frequencyEnd = to;
    s.duration = seconds;
    s.volume = volume;
    s.envelope = {0.003f, seconds * 0.3f, 0.5f, seconds * 0.5f};
    return Tone(s);
}

// A bright, short bell for rewards and sparkles.
Buffer Bell(float midi, float seconds, float volume) {
    return Fm(NoteFrequency(midi), 3.5f, 2.2f, seconds, volume, seconds * 0.35f);
}

// A mellow struck tone (marimba-like) for jingles.
Buffer Mallet(float midi, float seconds, float volume) {
    return Fm(NoteFrequency(midi), 1.0f, 1.6f, seconds, volume, seconds * 0.3f);
}

// Brass-ish note: a filtered saw with a soft attack.
Buffer Horn(float midi, float seconds, float volume) {
    ToneSpec s;
    s.wave = Wave::Saw;
    s.frequency = NoteFrequency(midi);
    s.duration = seconds;
    s.volume = volume;
    s.vibratoHz = 5.5f;
    s.vibratoDepth = 0.004f;
    s.envelope = {0.04f, 0.1f, 0.75f, 0.12f};
    Buffer b = Tone(s);
    // Copies the whole spec so both voices share envelope and vibrato. At 440 Hz the second sits
    // 0.88 Hz higher, which makes the pair beat slowly.
    ToneSpec fifth = s;
    fifth.frequency *= 1.002f;  // a second, slightly detuned voice for body
    fifth.volume *= 0.6f;
    Mix(b, Tone(fifth), 0);
    LowPass(b, 1800, 0.8f);
    return b;
}

// A woody knock: a pitched thump and a short band of noise.
Buffer Knock(float pitch, float seconds, uint32_t seed, float volume) {
    // At pitch 320 and 0.2 s the body falls to 192 Hz with a 0.05 s decay, while the click is
    // centred on 1280 Hz and decays in 0.016 s. The result is not normalised, so callers set the
    // level.
    Buffer body = Blip(pitch, pitch * 0.6f, seconds, volume * 0.8f);
    ApplyDecay(body, seconds * 0.25f);
    Buffer click = Noise(seconds * 0.5f, seed, volume * 0.6f);
    BandPass(click, pitch * 4, 1.5f);
    ApplyDecay(click, seconds * 0.08f);
    Mix(body, click, 0);
    return body;
}

// Layers a darkening rumble, a falling sine punch of at most half a second and a 60 ms crack.
// Clipping depends on level, so it comes before Normalize, which then makes volume the final peak.
Buffer Boom(float seconds, float pitch, uint32_t seed, float volume) {
    Buffer rumble = Noise(seconds, seed, 1.0f, Wave::BrownNoise);
    LowPassSweep(rumble, 2400, 120, 0.7f);
    ApplyDecay(rumble, seconds * 0.3f);
    Buffer punch = Blip(pitch, pitch * 0.4f, std::min(0.5f, seconds), 1.0f);
    ApplyDecay(punch, 0.12f);
    Mix(rumble, punch, 0, 0.9f);
    Buffer crack = Noise(0.06f, seed + 1, 0.8f);
    HighPass(crack, 1500);
    ApplyDecay(crack, 0.02f);
    Mix(rumble, crack, 0, 0.7f);
    SoftClip(rumble, 1.6f);
    Normalize(rumble, volume);
    FadeOut(rumble, 0.05f);
    return rumble;
}

// The rise takes 40% of the length and the fall 55%, so 0.7 s gives 0.28 s up and 0.385 s down.
// Normalize follows the filter because the sweep changes the level. A from above to sweeps
// downwards.
Buffer Whoosh(float seconds, float from, float to, uint32_t seed, float volume) {
    Buffer b = Noise(seconds, seed, 1.0f);
    BandPassSweep(b, from, to, 1.2f);
    ApplyEnvelope(b, {seconds * 0.4f, 0, 1, seconds * 0.55f});
    Normalize(b, volume);
    return b;
}

Buffer Splash(float seconds, uint32_t seed, float volume) {
    Buffer b = Noise(seconds, seed, 1.0f);
    BandPassSweep(b, 3500, 700, 0.8f);
    ApplyEnvelope(b, {0.01f, 0.05f, 0.6f, seconds * 0.7f});
    // Bubbles: quick rising blips scattered over the tail.
    NoiseSource r(seed + 7);
    for (int i = 0; i < 6; ++i) {
        // Scales a draw from -1..1 to 0..1, so a 1.1 s splash starts its bubbles between 0.05 and
        // 0.71 s. Time is drawn before pitch; swapping the draws changes the sound.
        float at = 0.05f + (r.Next() * 0.5f + 0.5f) * seconds * 0.6f;
        float f = 500 + (r.Next() * 0.5f + 0.5f) * 700;
        Buffer bubble = Blip(f, f * 1.8f, 0.05f, 0.25f);
        Mix(b, bubble, at);
    }
    Normalize(b, volume);
    return b;
}

// Note i starts at i * step, and a rest keeps its slot. Notes overlap when noteSeconds exceeds
// step, and a step of 0 stacks them into a chord. An empty list gives an empty buffer.
Buffer Sequence(const std::vector<float>& midi, float step, float noteSeconds, float volume,
                Buffer (*voice)(float, float, float)) {
    Buffer out;
    for (size_t i = 0; i < midi.size(); ++i) {
        if (midi[i] <= 0) continue;  // a rest
        Mix(out, voice(midi[i], noteSeconds, volume), i * step);
    }
    return out;
}

// Sets the final peak, then fades the last 10 ms so the clip does not end on a click. Volumes
// inside a recipe therefore mainly set the balance between its layers.
Buffer Finish(Buffer b, float peak) {
    Normalize(b, peak);
    FadeOut(b, 0.01f);
    return b;
}

}  // namespace

Buffer ButtonClick() {
    Buffer b = Blip(1400, 900, 0.05f, 0.7f);
    Buffer tick = Noise(0.01f, 3, 0.4f);
    HighPass(tick, 3000);
    Mix(b, tick, 0);
    return Finish(b, 0.6f);
}

Buffer GetReward() {
    Buffer b = Sequence({84, 88, 91, 96}, 0.07f, 0.5f, 0.5f, Bell);
    // The echo goes in before Finish() so that its repeats count towards the peak.
    Echo(b, 0.11f, 0.3f, 0.25f);
    return Finish(b, 0.7f);
}

Buffer Upgrade() {
    ToneSpec s;
    s.wave = Wave::Square;
    s.frequency = 300;
    s.frequencyEnd = 1200;
    s.duration = 0.45f;
    s.volume = 0.35f;
    s.dutyCycle = 0.3f;
    s.envelope = {0.01f, 0.1f, 0.7f, 0.15f};
    Buffer b = Tone(s);
    // Filtered before the bells are mixed in, so only the square sweep is dulled.
    LowPass(b, 3000);
    Mix(b, Sequence({79, 84, 88, 91}, 0.09f, 0.45f, 0.45f, Bell), 0.15f);
    return Finish(b, 0.7f);
}

Buffer FillUpStep(int step) {
    // Up a major pentatonic scale, one step per call.
    static const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
    // Step 0 gives note 76, step 3 gives 83 and step 7 gives 92. Negative steps stay at 76 and
    // steps above 10 stay at 100.
    int note = 76 + scale[std::clamp(step, 0, 10)];
    Buffer b = Bell(static_cast<float>(note), 0.3f, 0.55f);
    // Doubles the start of the bell one octave higher.
    Mix(b, Blip(NoteFrequency(note + 12.0f), NoteFrequency(note + 12.0f), 0.08f, 0.15f), 0);
    return Finish(b, 0.6f);
}

Buffer BattleButton() {
    // A step of 0 sounds all three horns at once.
    Buffer b = Sequence({60, 67, 72}, 0.0f, 0.6f, 0.35f, Horn);
    Mix(b, Boom(0.5f, 90, 11, 0.6f), 0, 0.6f);
    return Finish(b, 0.8f);
}

Buffer InitFalling() {
    return Finish(Whoosh(0.7f, 5000, 500, 21, 0.6f), 0.6f);
}

Buffer GroundHit() {
    Buffer b = Boom(0.6f, 70, 31, 0.8f);
    Mix(b, Splash(0.6f, 32, 0.5f), 0.02f);
    return Finish(b, 0.8f);
}

Buffer GenericHit() {
    return Finish(Knock(320, 0.2f, 41, 0.8f), 0.65f);
}

Buffer Hit() {
    Buffer b = Knock(180, 0.3f, 51, 0.9f);
    Buffer crunch = Noise(0.18f, 52, 0.7f);
    BandPass(crunch, 1200, 0.9f);
    ApplyDecay(crunch, 0.05f);
    Mix(b, crunch, 0.005f);
    // Clipped after mixing, so knock and crunch are squashed together.
    SoftClip(b, 1.4f);
    return Finish(b, 0.8f);
}

Buffer Die() {
    // Creaking timber, then the ship going under with bubbles.
    ToneSpec creak;
    creak.wave = Wave::Saw;
    creak.frequency = 140;
    creak.frequencyEnd = 90;
    creak.duration = 0.5f;
    creak.volume = 0.35f;
    creak.vibratoHz = 18;
    creak.vibratoDepth = 0.05f;
    creak.envelope = {0.05f, 0.1f, 0.6f, 0.2f};
    Buffer b = Tone(creak);
    // Must precede the mixes below, or the splash would be narrowed too. The splash enters at 0.3
    // s and the gurgle at 0.4 s, both ending at 1.4 s.
    BandPass(b, 600, 1.5f);
    Mix(b, Splash(1.1f, 61, 0.7f), 0.3f);
    Buffer gurgle = Noise(1.0f, 62, 0.6f, Wave::BrownNoise);
    LowPass(gurgle, 400);
    ApplyEnvelope(gurgle, {0.2f, 0, 1, 0.5f});
    Mix(b, gurgle, 0.4f);
    return Finish(b, 0.75f);
}

Buffer StartDrag() {
    // A rope tightening: a soft rising tone with a little grit.
    ToneSpec s;
    s.wave = Wave::Triangle;
    s.frequency = 220;
    s.frequencyEnd = 440;
    s.duration = 0.25f;
    s.volume = 0.4f;
    s.envelope = {0.02f, 0.05f, 0.7f, 0.1f};
    Buffer b = Tone(s);
    Buffer grit = Noise(0.25f, 71, 0.15f);
    BandPass(grit, 2000, 2);
    Mix(b, grit, 0);
    return Finish(b, 0.5f);
}

Buffer ReleaseDrag() {
    Buffer b = Pluck(NoteFrequency(50), 0.4f, 0.6f, 0.7f, 81);
    Mix(b, Whoosh(0.35f, 800, 3500, 82, 0.5f), 0);
    return Finish(b, 0.7f);
}

Buffer ShipCruising() {
    Buffer b = Noise(1.3f, 91, 1.0f);
    LowPassSweep(b, 700, 1600, 0.7f);
    ApplyEnvelope(b, {0.3f, 0.2f, 0.7f, 0.7f});
    return Finish(b, 0.45f);
}

Buffer ShootArrow() {
    Buffer twang = Pluck(NoteFrequency(64), 0.25f, 0.5f, 0.9f, 101);
    Mix(twang, Whoosh(0.22f, 2500, 6000, 102, 0.45f), 0.01f);
    return Finish(twang, 0.6f);
}

Buffer ShootCannon() {
    // Needs no Finish(), since Boom() already normalises and fades.
    return Boom(0.9f, 110, 111, 0.85f);
}

Buffer ShootPulse() {
    // The wave is left at ToneSpec's default.
    ToneSpec s;
    s.frequency = 500;
    s.frequencyEnd = 50;
    s.duration = 0.7f;
    s.volume = 0.8f;
    s.vibratoHz = 30;
    s.vibratoDepth = 0.08f;
    s.envelope = {0.005f, 0.2f, 0.5f, 0.4f};
    Buffer b = Tone(s);
    Mix(b, Whoosh(0.6f, 4000, 300, 121, 0.4f), 0);
    SoftClip(b, 1.3f);
    return Finish(b, 0.8f);
}

Buffer ExplodeBomb() {
    Buffer b = Boom(1.3f, 70, 131, 0.95f);
    // Debris crackle after the blast.
    NoiseSource r(132);
    for (int i = 0; i < 10; ++i) {
        // Knocks start between 0.1 and 0.8 s, at pitches from 400 to 1000 and each with its own
        // seed.
        float at = 0.1f + (r.Next() * 0.5f + 0.5f) * 0.7f;
        Mix(b, Knock(400 + (r.Next() * 0.5f + 0.5f) * 600, 0.06f, 133 + i, 0.2f), at);
    }
    return Finish(b, 0.9f);
}

Buffer DropBomb() {
    ToneSpec s;
    s.frequency = 1600;
    s.frequencyEnd = 500;
    s.duration = 0.6f;
    s.volume = 0.35f;
    s.envelope = {0.05f, 0, 1, 0.1f};
    return Finish(Tone(s), 0.45f);
}

Buffer InitRound() {
    Buffer b = Sequence({67, 72, 76, 79}, 0.12f, 0.3f, 0.35f, Horn);
    // 0.48 s is the fifth slot of the 0.12 s steps, so the long note follows on the beat.
    Mix(b, Horn(84, 0.6f, 0.4f), 0.48f);
    return Finish(b, 0.75f);
}

Buffer CardShowUp() {
    Buffer b = Whoosh(0.3f, 600, 4000, 151, 0.5f);
    Mix(b, Bell(91, 0.3f, 0.3f), 0.18f);
    return Finish(b, 0.6f);
}

Buffer ChooseCard() {
    Buffer b = Blip(660, 660, 0.08f, 0.5f, Wave::Triangle);
    // Starts just before the first blip ends, at 1.5 times its pitch.
    Mix(b, Blip(990, 990, 0.14f, 0.5f, Wave::Triangle), 0.07f);
    return Finish(b, 0.6f);
}

Buffer UnitSpawn() {
    Buffer b = Splash(0.4f, 171, 0.6f);
    Mix(b, Blip(200, 700, 0.18f, 0.5f), 0);
    return Finish(b, 0.7f);
}

Buffer UnitUpgrade() {
    Buffer b = Sequence({72, 76, 79, 84, 88}, 0.06f, 0.35f, 0.4f, Bell);
    Mix(b, Whoosh(0.4f, 800, 5000, 181, 0.3f), 0);
    return Finish(b, 0.7f);
}

Buffer DropDebris() {
    Buffer b;
    NoiseSource r(191);
    for (int i = 0; i < 4; ++i) {
        // The jitter of up to 0.03 s is smaller than the 0.05 s spacing, so the knocks stay in
        // order. The last starts at 0.15 to 0.18 s, with pitch 800 and volume 0.26.
        float at = i * 0.05f + (r.Next() * 0.5f + 0.5f) * 0.03f;
        Mix(b, Knock(350 + 150 * i, 0.09f, 192 + i, 0.5f - 0.08f * i), at);
    }
    return Finish(b, 0.55f);
}

Buffer RoundVictory() {
    Buffer b = Sequence({72, 76, 79, 84}, 0.12f, 0.45f, 0.45f, Mallet);
    // The chord enters at 0.5 s, after the last mallet note has started at 0.36 s.
    for (float n : {72.0f, 76.0f, 79.0f}) Mix(b, Horn(n, 0.7f, 0.2f), 0.5f);
    Echo(b, 0.15f, 0.25f, 0.2f);
    return Finish(b, 0.8f);
}

Buffer RoundLose() {
    Buffer b = Sequence({67, 66, 65, 64}, 0.22f, 0.5f, 0.4f, Mallet);
    // 0.66 s is 3 * 0.22, so the horn lands with the fourth note.
    Mix(b, Horn(52, 0.8f, 0.25f), 0.66f);
    return Finish(b, 0.7f);
}

Buffer PopScore() {
    Buffer b = Blip(400, 1200, 0.07f, 0.7f);
    return Finish(b, 0.6f);
}

Buffer GameVictory() {
    Buffer b = Sequence({67, 72, 76, 79, 0, 76, 79, 84}, 0.14f, 0.4f, 0.4f, Horn);
    // The eight slots of 0.14 s, rest included, end at 1.12 s, where chord and bells enter
    // together. Changing the melody's length or step means moving both.
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) Mix(b, Horn(n, 1.2f, 0.2f), 1.12f);
    Mix(b, Sequence({96, 91, 96, 100}, 0.08f, 0.6f, 0.25f, Bell), 1.12f);
    Echo(b, 0.18f, 0.3f, 0.2f);
    return Finish(b, 0.85f);
}

Buffer GameLose() {
    Buffer b = Sequence({69, 67, 65, 64, 0, 62, 0, 57}, 0.25f, 0.6f, 0.35f, Horn);
    // 1.75 s is slot 7 of the 0.25 s steps, so this lands with the last horn note, an octave below
    // it.
    Mix(b, Mallet(45, 1.4f, 0.4f), 1.75f);
    Echo(b, 0.2f, 0.25f, 0.2f);
    return Finish(b, 0.75f);
}

}  // namespace game::art::sound
