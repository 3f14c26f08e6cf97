/*
 * Assembles a playable game from the bottom up and later swaps its scenes. Setup goes from
 * settings and stores through clock, analytics, strings and sound to the services bundle, the
 * component loaders and the first scene, each step leaning on objects made before it. BuildScene
 * serves both that first scene and the loads the game asks for later, which reuse the same
 * services and loaders. A failure returns a message and stops Setup where it stands, leaving the
 * members of later steps unset.
 */
#include "app/game_session.h"

#include <utility>

#include <fmt/format.h>

#include "app/last_time_keeper.h"
#include "app/run_setup.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/services/ad_network.h"
#include "engine/services/analytics_file.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/local_ad_network.h"
#include "engine/services/localization.h"
#include "engine/services/scripted_ad_network.h"
#include "engine/services/sound_manager.h"
#include "engine/services/system_trusted_clock.h"
#include "engine/services/tick_device_time.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "engine/store/save_store_committer.h"
#include "engine/tween/tween_manager.h"
#include "game/core/embedded_files.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/sound_cues.h"

namespace gf {

namespace {

constexpr const char* kStringsFile = "strings/en.toml";

// The separator goes in once there is text before it, so {"a", "b"} gives "a", a line break and
// "b", with none at the end.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += (all.empty() ? "" : "\n") + line;
  return all;
}

// Reads the command line's clockStart, not the setup's, which a restart may fill in; so all
// sessions of a run choose the same kind of clock.
bool UsesTickClock(const SessionSetup& setup, const CommandLineOptions& options) {
  return setup.kind == SessionSetup::Kind::Headless || options.clockStart.has_value();
}

}  // namespace

// The seed is read from setup_ because the parameter has been moved from. This relies on setup_
// being declared before tweenRandom_.
GameSession::GameSession(CommandLineOptions options, SessionSetup setup)
    : options_(std::move(options)), setup_(std::move(setup)), tweenRandom_(setup_.seed) {}

// Defined here, where the types the header only declares are complete. Members go in reverse order
// of declaration: the ad network and stepped services, then the scene, then the stores.
GameSession::~GameSession() = default;

std::optional<std::string> GameSession::Setup() {
  // Loaded before anything is opened, so a bad settings file fails without touching the save
  // folder from here.
  SettingsLoadResult loaded = LoadSettingsForRun(options_);
  if (!loaded) return Joined(loaded.errors);
  settingsSource_ = options_.settingsFile.value_or("settings.toml (built in)");

  saveStore_ = std::make_unique<SaveStore>(setup_.saveFolder);
  saveCommitter_ = std::make_unique<SaveStoreCommitter>(*saveStore_);
  // Running at the end of the frame lets one commit take in what the frame's earlier phases wrote.
  scene_.AddSystem(*saveCommitter_, FramePhase::EndOfFrame);
  preferenceStore_ = std::make_unique<PreferenceStore>(setup_.saveFolder);
  StartClock();
  StartAnalytics();
  if (auto failure = StartLocalization()) return failure;
  sound_ = setup_.makeSound ? setup_.makeSound() : std::make_unique<SoundManager>(std::make_unique<QuietSoundOutput>());
  RegisterGameSoundCues(*sound_);
  // The scene owns the settings from here on. settings_ stays valid through scene loads because
  // the object is among those marked to survive below.
  settings_ = &scene_.CreateObject("GameSettings").AddComponent<GameSettings>(std::move(*loaded.settings));
  StartSceneServices();
  // The session's own objects stay through every change of scene: the scene files name them.
  for (size_t i = 0; i < scene_.RootCount(); ++i) scenes_.DontDestroyOnLoad(scene_.Root(i));

  loaders_ = SceneComponentLoaders(services_);
  // No controller exists yet; the callback is for when a scene built through loaders_ brings one,
  // which may be long after Setup if the splash comes first. It captures this, so the session must
  // not move.
  HandServicesToController(loaders_, services_,
                           [this](GameController& controller) { controller_ = controller.RefAs<GameController>(); });
  if (auto failure = BuildScene(setup_.firstScene)) return failure;
  log::Info("Game session: settings {}, saves in {}, clock {}", settingsSource_, setup_.saveFolder.string(),
            clockStart_.ToIso8601Utc());
  return std::nullopt;
}

// --scene replaces the game scene alone; the splash always comes from the embedded file, and
// another name is a failure.
std::optional<std::string> GameSession::BuildScene(const std::string& name) {
  std::optional<std::string> failure;
  if (name == kGameScene)
    failure = BuildSceneForRun(options_, scene_, loaders_);
  else if (name == kSplashScene)
    failure = BuildEmbeddedScene("splash.toml", scene_, loaders_);
  else
    failure = "no scene named '" + name + "' is built into the game";
  if (failure) return failure;
  // The camera is in place before the listeners hear of the load.
  FindCamera();
  log::Info("Scene {} loaded", name);
  scenes_.NotifyLoaded(name);
  return std::nullopt;
}

std::optional<std::string> GameSession::LoadRequestedScene() {
  const std::optional<std::string> name = scenes_.TakeRequest();
  if (!name) return std::nullopt;
  // The roots are gathered first and destroyed afterwards, so the list does not change while it is
  // being indexed.
  std::vector<SceneObject*> leaving;
  for (size_t i = 0; i < scene_.RootCount(); ++i)
    if (!scenes_.SurvivesLoad(scene_.Root(i))) leaving.push_back(&scene_.Root(i));
  for (SceneObject* object : leaving) scene_.Destroy(*object);
  // Completes the destruction now, so the new scene is not built among the old one's objects.
  scene_.FlushDestroys();
  return BuildScene(*name);
}

void GameSession::StartClock() {
  // --clock-start and --clock-offset set the device's time, never the trusted clock's: its rules hold for them as
  // for a player who sets the device's clock.
  std::shared_ptr<DeviceTimeSource> device;
  if (UsesTickClock(setup_, options_)) {
    // A time carried over by a restart wins over the command line, whose start and offset would
    // otherwise be applied a second time.
    tickDevice_ = std::make_shared<TickDeviceTime>(setup_.clockStart.value_or(TrustedClockStartForRun(options_)));
    scene_.AddSystem(*tickDevice_, FramePhase::Physics);
    device = tickDevice_;
  } else if (options_.clockOffsetSeconds != 0) {
    // Applied afresh in each session on the real device. The testing offset set below is separate,
    // and a restart carries it in setup_.
    device = std::make_shared<OffsetDeviceTime>(std::make_shared<SystemDeviceTime>(), options_.clockOffsetSeconds);
  } else {
    device = std::make_shared<SystemDeviceTime>();
  }
  auto clock = std::make_unique<SystemTrustedClock>(setup_.saveFolder, std::move(device), saveStore_.get());
  // The application's pause and quit write the clock's time at once; periodic saves only cover a crash.
  scene_.CreateObject("LastTimeKeeper").AddComponent<LastTimeKeeper>().clock = clock.get();
  // Moving the unique_ptr leaves the clock where it is, so the pointer given to the keeper above
  // stays good.
  clock_ = std::move(clock);
  // Set before the start time is read, so clockStart_ includes it.
  clock_->SetTestingOffsetSeconds(setup_.clockOffsetSeconds.value_or(0));
  clockStart_ = clock_->Now();
}

std::optional<DateTime> GameSession::TickDeviceNow() const {
  if (!tickDevice_) return std::nullopt;
  return tickDevice_->WallClockUtc();
}

void GameSession::StartAnalytics() {
  // The file takes the clock, so StartClock must have run.
  analyticsFile_ = std::make_unique<AnalyticsFile>(setup_.saveFolder, *clock_);
  analytics_.Add(*analyticsFile_);
  if (setup_.recorder) analytics_.Add(*setup_.recorder);
}

std::optional<std::string> GameSession::StartLocalization() {
  const auto text = EmbeddedFile(kStringsFile);
  if (!text) return fmt::format("{}: the strings are not built into this binary", kStringsFile);
  auto strings = Localization::FromToml("en", *text, kStringsFile);
  if (!strings) return fmt::format("{}: the strings cannot be read (see the log)", kStringsFile);
  localization_ = std::make_unique<Localization>(std::move(*strings));
  return std::nullopt;
}

void GameSession::StartSceneServices() {
  stepped_ = std::make_unique<SceneServices>(scene_);
  // Each session begins again from the run's seed, so after a restart the tweens' random sequence
  // starts over.
  stepped_->tweens.UseRandom(tweenRandom_);
  if (setup_.scriptedAds) {
    auto ads = std::make_unique<ScriptedAdNetwork>(scene_);
    // The typed pointer is kept before ownership passes to adNetwork_, which knows only the base
    // class.
    scriptedAds_ = ads.get();
    adNetwork_ = std::move(ads);
  } else {
    LocalAdNetworkDef def = settings_->Ads.LocalNetwork();
    // The run's seed replaces whatever the settings gave, so it governs the local ads as well.
    def.seed = setup_.seed;
    adNetwork_ = std::make_unique<LocalAdNetwork>(scene_, def);
  }

  // Bare pointers are copied here, so what they point to must exist already; a service made later
  // would stay null in the bundle.
  services_ = MakeGameServices(scene_, *stepped_, adNetwork_.get(),
                               {.scenes = &scenes_,
                                .saveStore = saveStore_.get(),
                                .preferenceStore = preferenceStore_.get(),
                                .clock = clock_.get(),
                                .analytics = &analytics_,
                                .localization = localization_.get(),
                                .links = setup_.links,
                                .sound = sound_.get(),
                                .clipboard = setup_.clipboard});
}

// The controller's GameCamera wins. Without a controller, or if its camera is null, the first
// Camera met in the scene is taken, and a scene with none ends with null.
void GameSession::FindCamera() {
  Camera* camera = Controller() ? Controller()->GameCamera : nullptr;
  scene_.ForEachObject([&camera](SceneObject& object) {
    if (!camera) camera = object.GetComponent<Camera>();
  });
  UseCamera(camera);
}

// Null is accepted and clears both places, so the pointer input and camera_ always change
// together.
void GameSession::UseCamera(Camera* camera) {
  stepped_->input.SetCamera(camera);
  camera_ = camera ? camera->RefAs<Camera>() : Ref<Camera>();
}

// Offsets on the real device add up: moving by 60 and then by -10 leaves 50 more than before.
void GameSession::MoveClock(double seconds) {
  if (tickDevice_) {
    tickDevice_->AdvanceSeconds(seconds);
  } else {
    clock_->SetTestingOffsetSeconds(clock_->TestingOffsetSeconds() + seconds);
  }
}

}  // namespace gf
