/*
 * Keeps the best integer seen: setting the save controller loads the stored record, and higher
 * values replace it and are saved at once.
 */
#include "game/core/high_score.h"

#include "engine/core/scene_object.h"
#include "game/persistence/save_controller.h"

namespace gf {

void HighScore::SetSaveController(ISaveController& controller) {
  saveController_ = &controller;
  Reload();
}

void HighScore::Reload() {
  lastValue = Load();
  // A loaded 0 counts as no record, so the object is switched off and no change is raised.
  if (lastValue != 0)
    onValueChanged.Invoke(lastValue);
  else
    Object().SetActive(false);
  // One listener however often the controller is set again.
  if (!keepsBest_.Connected()) keepsBest_ = onValueChanged.Subscribe([this](int value) { SetHighscore(value); });
}

bool HighScore::_HandleValue(int value, bool higher) {
  // An equal value lands here too: 50 against a record of 50 raises onValueDown.
  if (!higher) {
    onValueDown.Invoke(value);
    return false;
  }
  SetHighscore(value);
  onValueChanged.Invoke(value);
  onValueUp.Invoke(value);
  return true;
}

void HighScore::SetHighscore(int current) {
  // Also stops the keepsBest_ listener from saving a value _HandleValue has just stored.
  if (current <= lastValue) return;
  lastValue = current;
  Save(current);
}

int HighScore::Load() { return saveController_ ? saveController_->GetInt(storedValue, 0) : 0; }

void HighScore::Save(int value) {
  if (saveController_) saveController_->SetInt(storedValue, value);
}

void HighScore::ResetStoredValue() {
  Save(0);
  lastValue = 0;
}

}  // namespace gf
