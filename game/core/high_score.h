#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "game/core/counter.h"

namespace gf {

class ISaveController;

// A counter that only climbs: it keeps the best value under a preference key and shows itself once there is one.
class HighScore : public Counter {
 public:
  // The preference key of the best value unless the scene names another.
  static constexpr std::string_view SAVEKEY_DEFAULT_HIGHSCORE = "Highscore";

  std::string storedValue{SAVEKEY_DEFAULT_HIGHSCORE};

  // Stores the controller and reloads: the stored best is shown, or the component hides while there is none.
  void SetSaveController(ISaveController& controller);
  ISaveController* SaveController() const { return saveController_; }

  // A lower value raises onValueDown only; a higher one becomes the best and is raised as a change and a rise.
  bool _HandleValue(int value, bool higher) override;
  void SetHighscore(int current);
  int Load();
  void Save(int value);
  void ResetStoredValue();
  void UpdateText() { onValueChanged.Invoke(lastValue); }

 private:
  void Reload();

  ISaveController* saveController_ = nullptr;
  Connection keepsBest_;
};

}  // namespace gf
