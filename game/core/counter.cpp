/*
 * Reports integer changes to listeners and, in the buffer, turns a burst of changes into one
 * onRest call after timeToRest without a new one.
 */
#include "game/core/counter.h"

#include "engine/core/frame_time.h"

namespace gf {

bool Counter::_HandleValue(int value, bool higher) {
  if (value == lastValue) return false;
  lastValue = value;
  onValueChanged.Invoke(value);
  if (higher)
    onValueUp.Invoke(value);
  else
    onValueDown.Invoke(value);
  return true;
}

void ScoreBuffer::Reset() {
  timer_ = -1;
  lastValue = 0;
}

bool ScoreBuffer::_HandleValue(int value, bool higher) {
  // Each call moves the deadline, even one that leaves the value unchanged.
  timer_ = Time().time + timeToRest;
  return Counter::_HandleValue(value, higher);
}

void ScoreBuffer::Update() {
  if (timer_ > 0 && timer_ < Time().time) {
    onRest.Invoke(lastValue);
    timer_ = -1;
    lastValue = 0;
  }
}

}  // namespace gf
