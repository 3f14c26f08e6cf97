#pragma once

namespace gf {

class Analytics;
class BackKey;
class Clipboard;
class Links;
class Localization;
class PhysicsWorld;
class PointerInput;
class PreferenceStore;
class Random;
class SaveStore;
class Scene;
class SceneManager;
class SoundManager;
class TextInput;
class TrustedClock;
class TweenManager;
class AdNetwork;
struct SceneServices;

// The services that outlive the scenes they serve, borrowed from their owner; any may be null where the owner
// has none (a test without a clock, a benchmark without sound).
struct LastingServices {
  SceneManager* scenes = nullptr;  // the application's scenes and their loading
  SaveStore* saveStore = nullptr;
  PreferenceStore* preferenceStore = nullptr;
  TrustedClock* clock = nullptr;
  Analytics* analytics = nullptr;
  Localization* localization = nullptr;
  Links* links = nullptr;  // opening web addresses: recorded headless, handed to the desktop in a window
  SoundManager* sound = nullptr;
  Clipboard* clipboard = nullptr;  // the cheat tool's copies: recorded headless, the desktop's in a player's window
};

// The platform services the game reaches, handed to the scene by the front end (window or headless runner).
// Borrowed: every service lives as long as the scene's components run. The ones the scene steps (physics, tweens,
// the ad network) go just before the scene is torn down, the rest after it. A service may be null where a front
// end has none; the game tests for presence where it can do without one.
struct GameServices : LastingServices {
  Scene* scene = nullptr;
  AdNetwork* adNetwork = nullptr;
  PhysicsWorld* physics = nullptr;
  TweenManager* tweens = nullptr;
  PointerInput* input = nullptr;
  TextInput* textInput = nullptr;  // typing into the focused text field
  BackKey* backKey = nullptr;
  Random* random = nullptr;
};

// The one place the record is filled, for every owner of a game scene: the scene, the services that step with
// it, its ad network (each front end brings its own, or none) and the lasting services. The random source is
// the shared one. Everything named must outlive the scene's components.
GameServices MakeGameServices(Scene& scene, SceneServices& stepped, AdNetwork* adNetwork,
                              const LastingServices& lasting);

}  // namespace gf
