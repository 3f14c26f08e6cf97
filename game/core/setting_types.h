#pragma once

namespace gf {

// A range from which every read as a number draws afresh: an integer from min (included) up to max (excluded).
// Picks come from Random::Shared().
struct MinMaxInt {
  int min = 0;
  int max = 0;

  MinMaxInt() = default;
  MinMaxInt(int aMin, int aMax) : min(aMin), max(aMax) {}

  // A fresh uniform pick in [min, max); min when the bounds are equal (or max is below min).
  operator int() const { return GetRandom(); }  // NOLINT(google-explicit-constructor): read as a number
  int GetRandom() const;
  // v limited to [min, max], both included.
  int Clamp(int v) const;
  // The point t of the way from min to max (t not limited), in single precision, rounded to the nearest
  // integer with halves to even, then clamped. A NaN t gives min.
  int Lerp(float t) const;

  bool operator==(const MinMaxInt&) const = default;
};

// A range from which every read as a number draws afresh: a float in [min, max], both ends possible.
struct MinMaxFloat {
  float min = 0;
  float max = 0;

  MinMaxFloat() = default;
  MinMaxFloat(float aMin, float aMax) : min(aMin), max(aMax) {}

  // A fresh uniform pick in [min, max].
  operator float() const { return GetRandom(); }  // NOLINT(google-explicit-constructor): read as a number
  float GetRandom() const;
  // v limited to [min, max].
  float Clamp(float v) const;
  // min + (max - min) * t, with t first limited to [0, 1].
  float Lerp(float t) const;

  bool operator==(const MinMaxFloat&) const = default;
};

// A configured integer with the range a designer should keep it in. Read as a number it is always start, as
// configured: the range limits nothing in the running game.
struct IntSetting : MinMaxInt {
  int start = 0;

  IntSetting() = default;
  IntSetting(int aStart, int aMin, int aMax) : MinMaxInt(aMin, aMax), start(aStart) {}

  // start, not clamped (replaces the random pick of the range).
  operator int() const { return start; }  // NOLINT(google-explicit-constructor): read as a number
  int Min() const { return min; }
  int Max() const { return max; }

  bool operator==(const IntSetting&) const = default;
};

// A configured float with the range a designer should keep it in. Read as a number it is start, not clamped.
struct FloatSetting : MinMaxFloat {
  float start = 1;

  // start = 1, min = max = 0.
  FloatSetting() = default;
  FloatSetting(float aStart, float aMin, float aMax) : MinMaxFloat(aMin, aMax), start(aStart) {}

  // start, not clamped (replaces the random pick of the range).
  operator float() const { return start; }  // NOLINT(google-explicit-constructor): read as a number
  // start clamped to [min, max].
  float Start() const { return Clamp(start); }
  float Min() const { return min; }
  float Max() const { return max; }
  // Where size lies between min and max as a fraction: (size - min) / (max - min) limited to [0, 1]; 0 when
  // min equals max.
  float GetLerp(float size) const;

  bool operator==(const FloatSetting&) const = default;
};

}  // namespace gf
