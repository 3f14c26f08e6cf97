#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gf {

class GameController;
struct GameSettings;

// Base of every game component: the link to the controller that initialised it, and whether it has been.
// A component becomes initialised only through Initialize, called by the controller's restart sequence or by the
// spawner that created it; it may be initialised again on every restart.
class GameBehaviour : public Component {
 public:
  // Links the controller, runs OnInitialize, then marks the component initialised.
  void Initialize(GameController& controller);
  // The same, with the parent's controller (a parent not yet linked leaves this one unlinked).
  void Initialize(GameBehaviour& parent);

  bool IsInitialized() const { return initialized_; }
  // True when no controller is linked, else the controller's IsNotRunning.
  bool IsNotRunning() const;
  bool IsRunning() const { return !IsNotRunning(); }
  // The routine query stays reachable next to the game-state one above.
  using Component::IsRunning;

  Vec3 position() const;
  void set_position(Vec3 value);

  // The controller's settings; only valid once linked.
  const GameSettings& gameSettings() const;
  GameController* gameController() const { return controller_; }

 protected:
  virtual void OnInitialize() = 0;

 private:
  GameController* controller_ = nullptr;
  bool initialized_ = false;
};

}  // namespace gf
