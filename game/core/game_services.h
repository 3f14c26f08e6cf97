#pragma once

namespace gf {

class Analytics;
class Localization;
class PhysicsWorld;
class PointerInput;
class Random;
class SaveStore;
class Scene;
class SoundManager;
class TrustedClock;
class TweenManager;
class AdNetwork;

// The platform services the game reaches, handed to the scene by the front end (window or headless runner).
// Borrowed: every service outlives the scene. A service may be null where a front end has none (no sound when
// headless); the game tests for presence where the spec allows absence.
struct GameServices {
  Scene* scene = nullptr;
  SaveStore* saveStore = nullptr;
  TrustedClock* clock = nullptr;
  Analytics* analytics = nullptr;
  Localization* localization = nullptr;
  SoundManager* sound = nullptr;
  AdNetwork* adNetwork = nullptr;
  PhysicsWorld* physics = nullptr;
  TweenManager* tweens = nullptr;
  PointerInput* input = nullptr;
  Random* random = nullptr;
};

}  // namespace gf
