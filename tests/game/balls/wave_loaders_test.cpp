/*
 * Loads small TOML scenes that hold wave components and checks what comes out: sounds played over
 * time, the text of a label, or the errors reported. The fixture registers the component loaders
 * once, and each test then passes its text through parse and build into the same live scene, which
 * already holds a game controller. Sound output is recorded rather than heard, so a test can count
 * plays of a cue between ticks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/particle_effect.h"
#include "engine/core/scene.h"
#include "engine/scene_data/scene_loader.h"
#include "engine/scene_data/ui_component_loaders.h"
#include "engine/services/sound_manager.h"
#include "engine/ui/text_label.h"
#include "game/balls/kickstart_sound.h"
#include "game/balls/total_score_ui.h"
#include "game/balls/wave_component_loaders.h"
#include "game/core/game_controller.h"
#include "game/economy/big_value.h"

namespace gf {
namespace {

// Member order matters: the controller's initialiser uses the scene, so the scene must be declared
// first. Members are destroyed in reverse, so the scene and its components go before the sound
// manager that the controller points to.
struct WaveLoaders : ::testing::Test {
  ComponentLoaders loaders;
  DataErrors errors;
  // Not owned: the sound manager owns the output, so this pointer is good only as long as the
  // manager lives.
  RecordingSoundOutput* sounds = nullptr;
  std::unique_ptr<SoundManager> sound;
  Scene scene;
  GameController& controller = scene.CreateObject("GameController").AddComponent<GameController>();

  WaveLoaders() {
    auto output = std::make_unique<RecordingSoundOutput>();
    // Must be taken before the move below, which leaves output null.
    sounds = output.get();
    sound = std::make_unique<SoundManager>(std::move(output));
    sound->RegisterCue("Kickstart");
    controller.services.sound = sound.get();
    RegisterUiComponentLoaders(loaders);
    RegisterWaveComponentLoaders(loaders);
  }
  bool Load(std::string_view text) {
    SceneLoader loader(loaders);
    auto data = loader.Parse(text, "waves.toml", errors);
    // A failed parse gives no data and skips the build. Both steps write to the same error list,
    // so a test can print or search it whichever one failed.
    return data && loader.Build(*data, scene, errors);
  }
  void TickSeconds(double seconds) {
    // Rounds to the nearest whole tick at 60 per second: 1.01 s gives 60.6 + 0.5, cut to 61 ticks.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) scene.Tick();
  }
};

TEST_F(WaveLoaders, TheKickstartCuePlaysAtOnceThenOncePerParticleCycleWhileShown) {
  ASSERT_TRUE(Load(R"(
[[object]]
name = "Kickstart"
[[object.component]]
type = "ParticleEffect"
duration = 0.5
looping = true
playOnAwake = true
[[object.component]]
type = "KickstartSound"
kickstartParticleL = "Kickstart"
)")) << errors.Text();
  scene.Tick();
  EXPECT_EQ(sounds->CountOf("Kickstart"), 1u) << "at once";
  // Two cycles of 0.5 s are 60 ticks; the 61st leaves a margin, so that rounding in the summed
  // time cannot hide the second repeat.
  TickSeconds(1.01);
  EXPECT_EQ(sounds->CountOf("Kickstart"), 3u) << "then every 0.5 s";
  SceneObject& object = *scene.FindByName("Kickstart");
  object.SetActive(false);
  // Long enough for four cycles, so a cue that kept running while hidden would show in the count.
  TickSeconds(2);
  EXPECT_EQ(sounds->CountOf("Kickstart"), 3u) << "silent while hidden";
  object.SetActive(true);
  scene.Tick();
  EXPECT_EQ(sounds->CountOf("Kickstart"), 4u) << "and at once again when shown";
}

TEST_F(WaveLoaders, TheTotalScoreShowsItsMagnitude) {
  ASSERT_TRUE(Load(R"(
[[object]]
name = "Total"
[[object.component]]
type = "TextLabel"
[[object.component]]
type = "TotalScoreUI"
scoreText = "Total"
)")) << errors.Text();
  scene.FindByName("Total")->GetComponent<TotalScoreUI>()->SetScore(BigValue(1500.0));
  EXPECT_EQ(scene.FindByName("Total")->GetComponent<TextLabel>()->text, "1.50K");
}

TEST_F(WaveLoaders, MissingOrSelfDefeatingWiringIsRefusedByName) {
  // One object carries all the faulty components, so a single load has to report every one of them
  // instead of stopping at the first. Its visualRoot names the object itself, which is the
  // self-defeating case.
  EXPECT_FALSE(Load(R"(
[[object]]
name = "Frenzy"
[[object.component]]
type = "FrenzyButtonUI"
visualRoot = "Frenzy"
[[object.component]]
type = "KickstartSound"
[[object.component]]
type = "ParticleEffect"
duration = 0.0
[[object.component]]
type = "BallWaveSpawner"
root = "Nowhere"
[[object.component]]
type = "AverageScoreCounter"
AverageTimePeriod = 0.0
[[object.component]]
type = "WallController"
WallViewTemplate = "NoSuchTemplate"
HorizontalSockets = ["Frenzy"]
[[object.component]]
type = "WallSocket"
[[object.component]]
type = "BallEmitterAnimator"
rotateEaseType = "Wobbly"
)"));
  const std::string text = errors.Text();
  // Each entry has the form object.component.field: reason. It is searched for as a substring, so
  // the order of the errors and any extra ones do not matter.
  for (const char* expected : {
           "Frenzy.FrenzyButtonUI.visualRoot: must be a child, not the button's own object",
           "Frenzy.FrenzyButtonUI.ballEmitter: is required",
           "Frenzy.KickstartSound.kickstartParticleL: is required",
           "Frenzy.ParticleEffect.duration: must be above 0",
           "Frenzy.BallWaveSpawner.root: no object named 'Nowhere'",
           "Frenzy.BallWaveSpawner.ballEmitter: is required",
           "Frenzy.BallWaveSpawner.defaultBallTemplate: is required",
           "Frenzy.AverageScoreCounter.AverageTimePeriod: must be above 0",
           "Frenzy.WallController.WallViewTemplate: no template named 'NoSuchTemplate'",
           "Frenzy.WallController.VerticalSockets: needs at least one socket pair",
           "Frenzy.WallSocket.opposite: is required",
           "Frenzy.BallEmitterAnimator.rotateEaseType: unknown ease 'Wobbly'",
       })
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace
}  // namespace gf
