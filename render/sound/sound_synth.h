#pragma once

#include <cstdint>
#include <vector>

namespace gf::synth {

// Building blocks for the synthesised sound cues: mono float samples in [-1, 1] at one sample rate.
inline constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;

enum class Wave { Sine, Triangle };

// A tone gliding exponentially from startHz to endHz, shaped by a linear attack and an exponential decay.
struct ToneSpec {
  float startHz = 440;
  float endHz = 440;
  float seconds = 0.2f;
  float attack = 0.004f;  // seconds
  float decay = 12;       // per second: the level falls to 1/e after 1/decay seconds
  float gain = 1;
  Wave wave = Wave::Sine;
  float vibratoHz = 0;
  float vibratoDepth = 0;  // fraction of the frequency
};
Samples Tone(const ToneSpec& spec);

// Filtered noise whose pass band slides from (lowHz, highHz) to (endLowHz, endHighHz) over its length.
struct NoiseSpec {
  float seconds = 0.2f;
  float lowHz = 300;
  float highHz = 3000;
  float endLowHz = 300;
  float endHighHz = 3000;
  float attack = 0.01f;
  float decay = 10;
  float gain = 1;
  uint32_t seed = 1;
};
Samples Noise(const NoiseSpec& spec);

// A soft bell: a sine with a few quieter, quicker-fading partials.
Samples Bell(float hz, float seconds, float gain = 1, float decay = 9);

// Adds source into target starting at atSeconds, growing target as needed.
void MixInto(Samples& target, const Samples& source, float atSeconds, float gain = 1);
// Adds source into a loop of fixed length: what runs past the end comes back in at the start.
void MixIntoLoop(Samples& loop, const Samples& source, float atSeconds, float gain = 1);
// Scales so that the largest magnitude is peak (silence stays silent).
void Normalize(Samples& samples, float peak);
// Ramps the first and last seconds to zero so nothing clicks.
void FadeEdges(Samples& samples, float seconds = 0.004f);

float Peak(const Samples& samples);
float Rms(const Samples& samples);
float Seconds(const Samples& samples);

}  // namespace gf::synth
