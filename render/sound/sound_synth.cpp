/*
 * Generates and combines mono float samples. Tone and Noise fill a new buffer sample by sample,
 * carrying phase, level or filter state forward from one to the next; Bell stacks three Tones.
 * MixInto and MixIntoLoop add without limiting, so sums can pass 1 until Normalize scales them.
 * FadeEdges multiplies what is there, so repeated calls deepen the ramps.
 */
#include "render/sound/sound_synth.h"

#include <algorithm>
#include <cmath>

namespace gf::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

size_t SampleCount(float seconds) {
  return static_cast<size_t>(std::max(0.f, seconds) * static_cast<float>(kSampleRate));
}

// sin(2πx) from a polynomial on a quarter turn: within 1e-4 of the library's sine and many times cheaper,
// which matters for seconds of music synthesised at start-up.
float FastSine(double turns) {
  // Subtracting the floor also folds negative turns: -0.25 becomes 0.75, then 0.25 with the sign
  // flipped, giving -1.
  double x = turns - std::floor(turns);  // [0, 1)
  float sign = 1;
  if (x >= 0.5) {
    x -= 0.5;
    sign = -1;
  }
  if (x > 0.25) x = 0.5 - x;  // [0, 0.25]: a quarter of the wave
  const double t = x * kTwoPi;
  const double t2 = t * t;
  return sign * static_cast<float>(t * (1 - t2 / 6 * (1 - t2 / 20 * (1 - t2 / 42 * (1 - t2 / 72)))));
}

float WaveAt(Wave wave, double phase) {
  if (wave == Wave::Sine) return FastSine(phase);
  const double x = phase - std::floor(phase);
  return static_cast<float>(x < 0.5 ? 4 * x - 1 : 3 - 4 * x);
}

float Coefficient(float hz) {
  // The share of the gap to its input that a one-pole low pass closes per sample, about 0.042 for
  // 300 Hz. The clamp keeps it above 0 and below 1.
  return 1 - std::exp(static_cast<float>(-kTwoPi) * std::clamp(hz, 1.f, kSampleRate * 0.45f) / kSampleRate);
}

}  // namespace

Samples Tone(const ToneSpec& spec) {
  Samples out(SampleCount(spec.seconds));
  if (out.empty()) return out;
  // Glide and decay advance by a constant factor per sample: the same curves as pow and exp, far cheaper.
  const double glide = std::pow(static_cast<double>(spec.endHz) / std::max(1.f, spec.startHz), 1.0 / out.size());
  const double fall = std::exp(-static_cast<double>(spec.decay) / kSampleRate);
  const size_t attackSamples = SampleCount(spec.attack);
  const double vibratoStep = kTwoPi * spec.vibratoHz / kSampleRate;
  double hz = spec.startHz;
  double level = 1;
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double envelope = 1;
    if (i < attackSamples) {
      envelope = static_cast<double>(i) / static_cast<double>(attackSamples);
    } else {
      // level stays at 1 through the attack, so the decay starts from the full volume the ramp has
      // just reached.
      envelope = level;
      level *= fall;
    }
    const double vibrato =
        spec.vibratoDepth > 0 ? 1 + spec.vibratoDepth * FastSine(vibratoStep / kTwoPi * static_cast<double>(i)) : 1;
    // Phase is summed in turns because the frequency changes from sample to sample; hz times
    // elapsed time would give a wrong pitch during a glide.
    phase += hz * vibrato / kSampleRate;
    hz *= glide;
    out[i] = static_cast<float>(spec.gain * envelope) * WaveAt(spec.wave, phase);
  }
  // Decay alone need not reach silence: Cancel's 0.14 s note still has about a quarter of its
  // level at the end.
  FadeEdges(out, 0.002f);
  return out;
}

Samples Noise(const NoiseSpec& spec) {
  Samples out(SampleCount(spec.seconds));
  // A zero state would stay zero through the shifts and xors below and give a constant instead of
  // noise.
  uint32_t state = spec.seed ? spec.seed : 1;
  const float highFrom = Coefficient(spec.highHz), highTo = Coefficient(spec.endHighHz);
  const float lowFrom = Coefficient(spec.lowHz), lowTo = Coefficient(spec.endLowHz);
  const size_t attackSamples = SampleCount(spec.attack);
  const float fall = std::exp(-spec.decay / kSampleRate);
  float level = 1;
  float low = 0, lowOfLow = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const float white = static_cast<float>(state) / 2147483648.f - 1;
    const float along = static_cast<float>(i) / static_cast<float>(out.size());
    // Band pass as the difference of two low passes: the high cut less the low cut.
    low += std::lerp(highFrom, highTo, along) * (white - low);
    lowOfLow += std::lerp(lowFrom, lowTo, along) * (low - lowOfLow);
    float envelope = 1;
    if (i < attackSamples) {
      envelope = static_cast<float>(i) / static_cast<float>(attackSamples);
    } else {
      envelope = level;
      level *= fall;
    }
    out[i] = spec.gain * envelope * (low - lowOfLow) * 2;
  }
  FadeEdges(out);
  return out;
}

Samples Bell(float hz, float seconds, float gain, float decay) {
  Samples out = Tone({hz, hz, seconds, 0.002f, decay, gain});
  // The partials sit just off whole multiples, so they drift against the base tone: at 440 Hz this
  // one is 884.4 Hz, not 880.
  MixInto(out, Tone({hz * 2.01f, hz * 2.01f, seconds, 0.001f, decay * 1.8f, gain * 0.35f}), 0);
  MixInto(out, Tone({hz * 3.02f, hz * 3.02f, seconds, 0.001f, decay * 3.f, gain * 0.12f}), 0);
  FadeEdges(out);
  return out;
}

void MixInto(Samples& target, const Samples& source, float atSeconds, float gain) {
  const size_t offset = SampleCount(atSeconds);
  if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.f);
  for (size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

void MixIntoLoop(Samples& loop, const Samples& source, float atSeconds, float gain) {
  if (loop.empty()) return;
  const size_t offset = SampleCount(atSeconds);
  for (size_t i = 0; i < source.size(); ++i) loop[(offset + i) % loop.size()] += source[i] * gain;
}

void Normalize(Samples& samples, float peak) {
  const float largest = Peak(samples);
  // Silence has no peak to scale from; dividing by it would turn the samples into NaN.
  if (largest <= 0) return;
  const float scale = peak / largest;
  for (float& sample : samples) sample *= scale;
}

void FadeEdges(Samples& samples, float seconds) {
  // Capping at half the length keeps the two ramps from overlapping in a very short sound. A ramp
  // of 4 weighs 0, 0.25, 0.5, 0.75, so both outermost samples become exactly zero.
  const size_t ramp = std::min(SampleCount(seconds), samples.size() / 2);
  for (size_t i = 0; i < ramp; ++i) {
    const float weight = static_cast<float>(i) / static_cast<float>(ramp);
    samples[i] *= weight;
    samples[samples.size() - 1 - i] *= weight;
  }
}

float Peak(const Samples& samples) {
  float largest = 0;
  for (float sample : samples) largest = std::max(largest, std::abs(sample));
  return largest;
}

float Rms(const Samples& samples) {
  if (samples.empty()) return 0;
  // Summed in double, since a float total loses small squares as it grows over many samples.
  double sum = 0;
  for (float sample : samples) sum += static_cast<double>(sample) * sample;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float Seconds(const Samples& samples) { return static_cast<float>(samples.size()) / kSampleRate; }

}  // namespace gf::synth
