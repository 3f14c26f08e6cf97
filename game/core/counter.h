#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace gf {

// An integer that tells displays when it changes, and in which direction.
class Counter : public Component {
 public:
  Event<int> onValueChanged;
  Event<int> onValueUp;
  Event<int> onValueDown;

  bool SetValue(int value) { return _HandleValue(value, lastValue < value); }
  bool HandleValue(int value) { return SetValue(value); }
  void Add(int plus) {
    if (plus != 0) _HandleValue(lastValue + plus, plus > 0);
  }
  void Subtract(int minus) {
    if (minus != 0) _HandleValue(lastValue - minus, minus < 0);
  }
  int LastValue() const { return lastValue; }
  operator int() const { return lastValue; }  // NOLINT(google-explicit-constructor): reads as its value

  // False (and nothing raised) when the value is unchanged; otherwise stores it and raises the change and
  // then the direction.
  virtual bool _HandleValue(int value, bool higher);

 protected:
  int lastValue = 0;
};

// Sums values until they are left alone for timeToRest seconds of game time, then reports the sum once.
class ScoreBuffer : public Counter {
 public:
  float timeToRest = 2.6f;
  Event<int> onRest;

  void Reset();
  bool _HandleValue(int value, bool higher) override;

 protected:
  void Awake() override { Reset(); }
  void Update() override;

 private:
  double timer_ = 1;
};

}  // namespace gf
