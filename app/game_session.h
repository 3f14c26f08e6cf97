#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/analytics_fan_out.h"
#include "app/command_line_options.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/scene_data/component_loaders.h"
#include "engine/services/date_time.h"
#include "game/core/game_services.h"
#include "game/core/scene_services.h"

namespace gf {

class AdNetwork;
class AnalyticsFile;
class AnalyticsRecorder;
class BackKey;
class Camera;
class Clipboard;
class GameController;
class Links;
class Localization;
class PhysicsWorld;
class PhysicsWorldRaycaster;
class PointerInput;
class PreferenceStore;
class SaveStore;
class SaveStoreCommitter;
class ScriptedAdNetwork;
class SoundManager;
class TextInput;
class TickDeviceTime;
class TrustedClock;
class TweenManager;
struct GameSettings;

// What a session is made with besides the command line: chosen once by the run and the same for every session
// of it (a restart builds a fresh session from the same setup, carrying the clock on).
struct SessionSetup {
  // Where the session plays, which decides its clock, ads and sound:
  //  Headless  the device's clocks move with the ticks; no sound is played.
  //  Window    the real device's clocks (with --clock-start they move with the ticks as headless); the window's
  //            sound.
  // Either way the trusted clock reads the device and remembers its last time in the save folder and the store,
  // and the ads are the local network's unless scriptedAds.
  enum class Kind { Headless, Window };

  Kind kind = Kind::Headless;
  std::filesystem::path saveFolder;       // must exist
  uint64_t seed = 0;                      // seeds the tweens' and the local ad network's random sources
  AnalyticsRecorder* recorder = nullptr;  // also receives every event (for the report); may be null
  Links* links = nullptr;                 // opens (or records) the addresses the game asks for; may be null
  Clipboard* clipboard = nullptr;         // takes (or records) what the game copies; may be null
  // The wall clock of a device that moves with the ticks (none: --clock-start or the device time, moved by
  // --clock-offset); a restart passes the time the last session's device had reached.
  std::optional<DateTime> clockStart;
  // The system clock's testing offset (none: --clock-offset); a restart passes the last session's.
  std::optional<double> clockOffsetSeconds;
  // Ads answered by ScriptedAdNetwork (a run whose script says how to answer them); otherwise the local network.
  bool scriptedAds = true;
  // Makes the window's sound manager; empty: one that plays nothing.
  std::function<std::unique_ptr<SoundManager>()> makeSound;
  // The scene the session opens with: the game scene (kGameScene), or the splash (kSplashScene), which loads the
  // game scene itself as an application's first scene does.
  std::string firstScene = "MainGame";
};

// The application's scenes in build order: the splash first, as a phone opens it, then the game.
inline constexpr std::string_view kSplashScene = "Splash";
inline constexpr std::string_view kGameScene = "MainGame";

// One game, from its settings to its scene, and every service the game reaches through GameServices: the save
// and preference stores in the save folder, the trusted clock, the analytics (the JSON-lines file of the save
// folder and the run's recorder), the localisation, the sound manager, the ad network, the physics world, the
// tween manager, the pointer input with its world raycaster, and the back key. The services exist before the
// scene file is built (its components capture them); the ones the scene steps (physics, tweens, ads) are made
// after the scene and destroyed before it, the others outlive it.
class GameSession {
 public:
  GameSession(CommandLineOptions options, SessionSetup setup);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Loads the settings, opens the stores, starts the services and builds the scene, handing the services to its
  // GameController before anything wakes. A message naming what failed when the game cannot start (a bad
  // settings, strings or scene file); nothing should run then.
  std::optional<std::string> Setup();

  const CommandLineOptions& Options() const { return options_; }
  const SessionSetup& GetSetup() const { return setup_; }
  Scene& GetScene() { return scene_; }
  // Valid after a successful Setup.
  const GameSettings* Settings() const { return settings_; }
  const std::string& SettingsSource() const { return settingsSource_; }
  GameServices Services() const { return services_; }
  SaveStore& GetSaveStore() { return *saveStore_; }
  PreferenceStore& GetPreferenceStore() { return *preferenceStore_; }
  TrustedClock& Clock() { return *clock_; }
  Analytics& GetAnalytics() { return analytics_; }
  PointerInput& Input() { return stepped_->input; }
  BackKey& GetBackKey() { return stepped_->backKey; }
  TextInput& GetTextInput() { return stepped_->textInput; }
  // The scripted ad network, when the session has one.
  ScriptedAdNetwork* ScriptedAds() { return scriptedAds_; }
  // The scene's game controller, or null when the scene has none.
  GameController* Controller() const { return controller_.Get(); }
  DateTime ClockStart() const { return clockStart_; }
  // The camera the pointer sees the world through, or null: Setup picks the controller's GameCamera, else the
  // scene's first camera; UseCamera replaces it.
  Camera* GetCamera() const { return camera_.Get(); }
  void UseCamera(Camera* camera);

  // Moves the clock: a device that moves with the ticks lets that much time pass (a negative amount sets its wall
  // clock back, which the trusted clock holds against); the real device's clock gets a testing offset.
  void MoveClock(double seconds);
  // The wall clock of the device the trusted clock reads, as a restart carries it on (none: the real device's).
  std::optional<DateTime> TickDeviceNow() const;

  // The application's scenes; the game's components ask it for loads.
  SceneManager& Scenes() { return scenes_; }
  // Between frames: carries out a load the game asked for, if any. Every root object but the ones marked to
  // survive (the splash, the settings, the clock keeper) is destroyed at once, the named scene is built in
  // their place with the same services, and its load is reported to the scene's listeners. A message when the
  // scene cannot be built; the game cannot go on then.
  std::optional<std::string> LoadRequestedScene();

 private:
  void StartClock();
  void StartAnalytics();
  std::optional<std::string> StartLocalization();
  void StartSceneServices();
  void FindCamera();
  // Builds one of the application's scenes into the scene (the game scene from --scene when given).
  std::optional<std::string> BuildScene(const std::string& name);

  CommandLineOptions options_;
  SessionSetup setup_;
  std::string settingsSource_;
  DateTime clockStart_;
  Random tweenRandom_;

  // Outlive the scene.
  std::unique_ptr<SaveStore> saveStore_;
  std::unique_ptr<SaveStoreCommitter> saveCommitter_;  // commits the frame's writes at its end
  std::unique_ptr<PreferenceStore> preferenceStore_;
  std::unique_ptr<TrustedClock> clock_;  // a tick clock steps as a system of the scene, which never calls it back
  std::shared_ptr<TickDeviceTime> tickDevice_;  // the device the clock reads, when it moves with the ticks
  std::unique_ptr<AnalyticsFile> analyticsFile_;
  AnalyticsFanOut analytics_;
  std::unique_ptr<Localization> localization_;
  std::unique_ptr<SoundManager> sound_;
  // The scene's templates build through the loaders whenever they are instantiated.
  ComponentLoaders loaders_;

  SceneManager scenes_{{std::string(kSplashScene), std::string(kGameScene)}};
  Scene scene_;

  // Made after the scene and destroyed before it, in this order's reverse.
  std::unique_ptr<SceneServices> stepped_;
  std::unique_ptr<AdNetwork> adNetwork_;
  ScriptedAdNetwork* scriptedAds_ = nullptr;  // adNetwork_ when it is scripted

  GameServices services_;
  GameSettings* settings_ = nullptr;  // owned by the scene
  Ref<GameController> controller_;
  Ref<Camera> camera_;
};

}  // namespace gf
