/*
 * Builds the sound cues and the background music from synthesised tones, noise and bells. Small
 * helpers layer a few specs with MixInto, and CueRecipes ties them to cue names through functions
 * that synthesise only when called. Arpeggio, RisingSweep and Fanfare return unlevelled sound, so
 * callers can mix more in before Finished sets the peak once. SynthesizeMusicLoop instead mixes
 * into a fixed-length buffer that wraps.
 */
#include "render/sound/sound_bank.h"

#include <cmath>

#include "engine/services/sound_manager.h"

namespace gf {
namespace {

using synth::Bell;
using synth::MixInto;
using synth::Noise;
using synth::NoiseSpec;
using synth::Samples;
using synth::Tone;
using synth::ToneSpec;
using synth::Wave;

// Note frequencies by name, equal temperament from A4 = 440 Hz.
constexpr float kC4 = 261.63f, kE4 = 329.63f, kG4 = 392.f, kA4 = 440.f, kB4 = 493.88f;
constexpr float kC5 = 523.25f, kD5 = 587.33f, kE5 = 659.25f, kF5 = 698.46f, kG5 = 783.99f, kA5 = 880.f, kB5 = 987.77f;
constexpr float kC6 = 1046.5f, kE6 = 1318.51f, kG6 = 1567.98f, kB6 = 1975.53f, kE7 = 2637.02f;

// Levels first and fades second: the fade only lowers samples, so it cannot push the result above
// peak.
Samples Finished(Samples samples, float peak) {
  synth::Normalize(samples, peak);
  synth::FadeEdges(samples);
  return samples;
}

// Notes start step seconds apart and overlap when ring is longer than step. The length is the last
// start plus ring: LevelUp's four notes take 3 * 0.07 + 0.26 = 0.47 s, just inside
// kShortCueSeconds.
Samples Arpeggio(std::initializer_list<float> notes, float step, float ring, float gain = 1) {
  Samples out;
  float at = 0;
  for (float hz : notes) {
    MixInto(out, Bell(hz, ring, gain), at);
    at += step;
  }
  return out;
}

// A falling tone under a quieter one an octave higher that dies sooner. pitch scales frequencies
// alone, so takes keep the same length.
Samples Gloop(float pitch) {
  Samples out = Tone({330 * pitch, 150 * pitch, 0.14f, 0.003f, 26});
  MixInto(out, Tone({660 * pitch, 300 * pitch, 0.08f, 0.002f, 45, 0.18f}), 0);
  return Finished(out, 0.5f);
}

// The noise has a fixed seed and ignores pitch, so takes differ only in the tone beneath it.
Samples TurretShot(float pitch) {
  Samples out = Tone({210 * pitch, 95 * pitch, 0.11f, 0.002f, 32});
  MixInto(out, Noise({0.05f, 300, 1600, 200, 900, 0.001f, 70, 0.5f, 7}), 0);
  return Finished(out, 0.4f);
}

// The band's lower edge stays at 0.4 of its upper one while both slide: PopupToggle goes from
// 200-500 Hz to 1040-2600 Hz. The volume swells over the first 40% of the length.
Samples Whoosh(float fromHz, float toHz, float seconds, uint32_t seed) {
  NoiseSpec spec{seconds, fromHz * 0.4f, fromHz, toHz * 0.4f, toHz, seconds * 0.4f, 9, 1, seed};
  return Finished(Noise(spec), 0.35f);
}

Samples Merge() {
  Samples out = Tone({380, 1000, 0.07f, 0.002f, 20});
  MixInto(out, Tone({900, 620, 0.15f, 0.002f, 22, 0.7f}), 0.05f);
  MixInto(out, Bell(kG6, 0.25f, 0.22f, 14), 0.07f);
  return Finished(out, 0.55f);
}

Samples Click() {
  Samples out = Tone({1400, 900, 0.035f, 0.001f, 140});
  MixInto(out, Noise({0.012f, 2000, 8000, 2000, 8000, 0.0005f, 300, 0.4f, 3}), 0);
  return Finished(out, 0.35f);
}

Samples Cancel() {
  Samples out = Tone({kE4, kE4, 0.14f, 0.01f, 10, 1, Wave::Triangle});
  MixInto(out, Tone({kC4, kC4, 0.2f, 0.01f, 10, 1, Wave::Triangle}), 0.13f);
  return Finished(out, 0.4f);
}

Samples RisingSweep(float fromHz, float toHz, float seconds) {
  Samples out = Tone({fromHz, toHz, seconds, 0.03f, 4, 1, Wave::Triangle, 14, 0.025f});
  MixInto(out, Noise({seconds, 500, 2500, 1500, 7000, seconds * 0.6f, 8, 0.25f, 11}), 0);
  return out;
}

// The chord lands one step after the run's last note begins, over its ringing tail. For
// LevelComplete that is 3 * 0.12 = 0.36 s, and with a ring of 0.9 s the cue lasts 1.26 s.
Samples Fanfare(std::initializer_list<float> run, std::initializer_list<float> chord, float step, float chordRing) {
  Samples out = Arpeggio(run, step, 0.35f);
  const float at = step * static_cast<float>(run.size());
  for (float hz : chord) MixInto(out, Bell(hz, chordRing, 0.6f, 3.5f), at);
  return out;
}

}  // namespace

// The list is built on the first call and kept until the program ends, so references to it stay
// valid. Names must be unique, since MixerSoundOutput keys its cues by them.
const std::vector<CueRecipe>& CueRecipes() {
  using Takes = std::vector<Samples>;
  const std::string fx(SoundManager::kSoundFx);
  static const std::vector<CueRecipe> recipes{
      {"GloopImpact", fx,
       [] {
         return Takes{Gloop(0.93f), Gloop(1), Gloop(1.07f), Gloop(1.14f)};
       }},
      {"TurretShot", fx,
       [] {
         return Takes{TurretShot(0.96f), TurretShot(1.04f)};
       }},
      {"TurretFrenzy", fx, [] { return Takes{Finished(RisingSweep(300, 1200, 0.42f), 0.45f)}; }},
      {"ShapeMove", fx,
       [] {
         return Takes{Finished(Tone({260, 200, 0.08f, 0.002f, 45}), 0.3f)};
       }},
      {"Merge", fx, [] { return Takes{Merge()}; }},
      {"Sell", fx,
       [] {
         return Takes{Finished(Arpeggio({kB5, kE6}, 0.08f, 0.32f), 0.5f)};
       }},
      {"Purchase", fx,
       [] {
         return Takes{Finished(Arpeggio({kC5, kE5, kG5}, 0.06f, 0.3f), 0.5f)};
       }},
      {"PopupToggle", fx, [] { return Takes{Whoosh(500, 2600, 0.26f, 5)}; }},
      {"Whoosh", fx, [] { return Takes{Whoosh(2600, 500, 0.3f, 9)}; }},
      {"ButtonClick", fx, [] { return Takes{Click()}; }},
      {"ButtonPress", fx,
       [] {
         return Takes{Finished(Tone({900, 700, 0.05f, 0.002f, 60}), 0.3f)};
       }},
      {"Roulette", fx,
       [] {
         return Takes{Finished(Tone({1800, 1500, 0.04f, 0.001f, 110}), 0.3f)};
       }},
      {"LevelUp", fx,
       [] {
         return Takes{Finished(Arpeggio({kC5, kE5, kG5, kC6}, 0.07f, 0.26f), 0.5f)};
       }},
      {"Coin", fx,
       [] {
         return Takes{Finished(Arpeggio({kB5, kE6}, 0.07f, 0.18f), 0.45f)};
       }},
      {"Earning", fx,
       [] {
         return Takes{Finished(Arpeggio({kE6, kG6, kB6, kE7}, 0.05f, 0.2f, 0.8f), 0.4f)};
       }},
      {"GemHit", fx, [] { return Takes{Finished(Bell(kG6, 0.22f, 1, 16), 0.4f)}; }},
      {"GemPop", fx,
       [] {
         Samples pop = Tone({500, 1200, 0.05f, 0.002f, 30});
         MixInto(pop, Arpeggio({kE6, kB6}, 0.06f, 0.3f, 0.6f), 0.04f);
         return Takes{Finished(pop, 0.5f)};
       }},
      {"Kickstart", fx,
       [] {
         Samples kickstart = RisingSweep(220, 880, 0.36f);
         MixInto(kickstart, Bell(kC6, 0.12f, 0.5f, 12), 0.34f);
         return Takes{Finished(kickstart, 0.45f)};
       }},
      {"Discount", fx,
       [] {
         return Takes{Finished(Arpeggio({kE6, kA5, kE6}, 0.09f, 0.2f), 0.45f)};
       }},
      {"Cancel", fx, [] { return Takes{Cancel()}; }},
      {"CurrencyBoost", fx,
       [] {
         Samples boost = RisingSweep(400, 1600, 0.28f);
         MixInto(boost, Arpeggio({kC6, kE6, kG6}, 0.05f, 0.16f, 0.6f), 0.2f);
         return Takes{Finished(boost, 0.45f)};
       }},
      {"LevelComplete", fx,
       [] {
         return Takes{Finished(Fanfare({kC5, kE5, kG5}, {kG5, kC6, kE6}, 0.12f, 0.9f), 0.55f)};
       }},
      {"ThemeUnlock", kJinglesCategory,
       [] {
         return Takes{Finished(Fanfare({kG4, kC5, kE5, kG5}, {kC5, kE5, kG5, kC6}, 0.11f, 1.1f), 0.55f)};
       }},
  };
  return recipes;
}

synth::Samples SynthesizeMusicLoop() {
  // Four bars at 100 beats a minute over C, A minor, F and G: a soft pad, a plucked eighth-note arpeggio and a bass.
  constexpr float kBeat = 0.6f;
  constexpr float kBar = kBeat * 4;
  // The full length, 16 beats or 9.6 s, is set before mixing because MixIntoLoop never grows its
  // target and wraps at its end.
  Samples loop(static_cast<size_t>(kBar * 4 * synth::kSampleRate), 0.f);
  const float chords[4][3] = {{kC4, kE4, kG4}, {kA4, kC5, kE5}, {kF5 / 2, kA4, kC5}, {kG4, kB4, kD5}};
  const float bass[4] = {kC4 / 2, kA4 / 4, kF5 / 8, kG4 / 4};
  for (int bar = 0; bar < 4; ++bar) {
    const float start = kBar * static_cast<float>(bar);
    for (float hz : chords[bar]) {
      // Each pad outlasts its bar by 0.6 s, so its tail covers the next pad's 0.5 s attack. The
      // last one runs from 7.2 to 10.2 s and wraps onto the first bar.
      Samples pad = Tone({hz, hz, kBar + 0.6f, 0.5f, 0.7f, 0.22f, Wave::Triangle, 4.5f, 0.004f});
      synth::MixIntoLoop(loop, pad, start);
    }
    synth::MixIntoLoop(loop, Tone({bass[bar], bass[bar], kBar, 0.02f, 0.9f, 0.5f}), start);
    for (int step = 0; step < 8; ++step) {
      // The chord's notes cycle and jump an octave from the fifth step. With the doubling below,
      // bar 0 plays C5 E5 G5 C5 E6 G6 C6 E6.
      const float hz = chords[bar][step % 3] * (step >= 4 ? 2.f : 1.f);
      synth::MixIntoLoop(loop, Bell(hz * 2, 0.5f, 0.16f, 7), start + kBeat / 2 * static_cast<float>(step));
    }
  }
  // No FadeEdges here: it would silence both ends and leave a dip at each repeat.
  synth::Normalize(loop, 0.32f);
  return loop;
}

}  // namespace gf
