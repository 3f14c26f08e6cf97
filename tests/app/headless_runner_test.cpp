/*
 * Runs the headless runner inside the test process and checks its seeding, the services of its
 * session, where it saves and how it loads scene files. A test fills CommandLineOptions and
 * constructs a runner; Prepare() then seeds the random source and makes the session and its scene
 * ready, and Run() plays the frames asked for. The random source is shared by the whole process,
 * so a later Prepare() reseeds it for earlier runners too, and the seeding tests draw from it
 * before another runner is prepared.
 */
#include <gtest/gtest.h>

#include "app/headless_runner.h"
#include "engine/core/random.h"
#include "engine/core/sprite_renderer.h"
#include "engine/services/trusted_clock.h"
#include "engine/store/save_store.h"
#include "game/core/game_settings.h"

#include <filesystem>
#include <fstream>

namespace gf {
namespace {

TEST(HeadlessRunner, SeedsTheSharedRandomSourceSoARunRepeats) {
  CommandLineOptions options;
  options.headless = true;
  options.frames = 3;
  options.seed = 99;
  HeadlessRunner runner(options);
  ASSERT_FALSE(runner.Prepare().has_value());
  // A separate source with the same seed gives the same first number only if Prepare() leaves the
  // shared one with no draws taken since it was seeded.
  Random expected(99);
  EXPECT_EQ(Random::Shared().Range(0, 1'000'000), expected.Range(0, 1'000'000));
  EXPECT_EQ(runner.Report().at("seed"), 99);
}

TEST(HeadlessRunner, AnUnseededRunReportsTheSeedItDrewSoItCanBeRepeated) {
  CommandLineOptions options;
  options.frames = 1;
  HeadlessRunner first(options);
  ASSERT_FALSE(first.Prepare().has_value());
  const uint64_t seed = first.Report().at("seed").get<uint64_t>();
  // Drawn before the second runner is prepared, as that call seeds the shared source again.
  const int drawn = Random::Shared().Range(0, 1'000'000);

  options.seed = seed;
  HeadlessRunner again(options);
  ASSERT_FALSE(again.Prepare().has_value());
  EXPECT_EQ(Random::Shared().Range(0, 1'000'000), drawn);
}

TEST(HeadlessRunner, TheSceneCarriesTheLoadedSettings) {
  CommandLineOptions options;
  options.frames = 2;
  HeadlessRunner runner(options);
  ASSERT_FALSE(runner.Prepare().has_value());
  ASSERT_NE(runner.Session().Settings(), nullptr);
  EXPECT_EQ(runner.Session().Settings()->MaximumRank(), 11);
  SceneObject* holder = runner.Session().GetScene().FindByName("GameSettings");
  ASSERT_NE(holder, nullptr);
  // The pointers are compared, not the contents: the scene and the session have to share one
  // settings object.
  EXPECT_EQ(holder->GetComponent<GameSettings>(), runner.Session().Settings());
  const GameServices services = runner.Session().Services();
  EXPECT_EQ(services.scene, &runner.Session().GetScene());
  EXPECT_EQ(services.saveStore, &runner.Session().GetSaveStore());
  EXPECT_EQ(services.clock, &runner.Session().Clock());
  EXPECT_EQ(services.analytics, &runner.Session().GetAnalytics());
  EXPECT_EQ(services.random, &Random::Shared());
  EXPECT_EQ(services.preferenceStore, &runner.Session().GetPreferenceStore());
  EXPECT_EQ(services.input, &runner.Session().Input());
  EXPECT_EQ(services.backKey, &runner.Session().GetBackKey());
  ASSERT_NE(services.adNetwork, nullptr);
  EXPECT_EQ(runner.Session().ScriptedAds(), nullptr)
      << "a script that says nothing of ads leaves them to the local network, as a player sees them";
  // The cast to const void* lets pointers of unrelated types stand in one list.
  for (const void* service : {static_cast<const void*>(services.localization), static_cast<const void*>(services.sound),
                              static_cast<const void*>(services.physics), static_cast<const void*>(services.tweens)})
    EXPECT_NE(service, nullptr);

  const DateTime start = runner.Session().Clock().Now();
  runner.Run();
  EXPECT_EQ(runner.Session().GetScene().Time().frameCount, 2);
  // Two frames at 60 a second are 0.0333 s. So tight a tolerance suits a clock stepped by the
  // frames; one that followed real time would move by however long the run took.
  EXPECT_NEAR(runner.Session().Clock().Now().SecondsSince(start), 2.0 / 60.0, 1e-6)
      << "the clock steps with the frames";
}

TEST(HeadlessRunner, WithoutASaveFolderItSavesInATemporaryOneRemovedAtTheEnd) {
  // Lives outside the block so that the path can still be checked after the runner is destroyed.
  std::filesystem::path folder;
  {
    CommandLineOptions options;
    options.frames = 1;
    HeadlessRunner runner(options);
    ASSERT_EQ(runner.Prepare(), std::nullopt);
    folder = runner.SaveFolder();
    EXPECT_TRUE(runner.Session().GetSaveStore().SaveInt("wave", 7));
    EXPECT_TRUE(std::filesystem::exists(folder / "save.db"));
    EXPECT_TRUE(runner.Report().at("saveDir").is_null());
  }
  EXPECT_FALSE(std::filesystem::exists(folder)) << "the player's saves are never touched by a headless run";
}

TEST(HeadlessRunner, KeepsItsSavesInTheFolderItIsGiven) {
  const std::filesystem::path folder = testing::TempDir() + "gloopfall_runner_saves/nested";
  // Clears what a broken-off run may have left and takes the parent away too, so both levels have
  // to be created anew.
  std::filesystem::remove_all(folder.parent_path());
  CommandLineOptions options;
  options.frames = 1;
  options.saveDir = folder.string();
  {
    // Destroyed at the end of the block, before the second runner opens the same folder, so the 7
    // read there has to come from the disk.
    HeadlessRunner runner(options);
    ASSERT_EQ(runner.Prepare(), std::nullopt);
    EXPECT_TRUE(runner.Session().GetSaveStore().SaveInt("wave", 7));
    EXPECT_EQ(runner.Report().at("saveDir"), folder.string());
  }
  HeadlessRunner again(options);
  ASSERT_EQ(again.Prepare(), std::nullopt);
  EXPECT_EQ(again.Session().GetSaveStore().LoadInt("wave"), 7) << "the next run finds the saves";
  std::filesystem::remove_all(folder.parent_path());
}

TEST(HeadlessRunner, BuildsTheSceneFileItIsGiven) {
  const std::string path = testing::TempDir() + "gloopfall_runner_scene.toml";
  // The stream is a temporary, closed at the end of this statement, so the text is written out
  // before Prepare() reads the file.
  std::ofstream(path) << R"([[object]]
name = "Board"
  [[object.component]]
  type = "SpriteRenderer"
  sprite = "cell"

[[object]]
name = "Cell"
parent = "Board"
)";
  CommandLineOptions options;
  options.frames = 1;
  options.sceneFile = path;
  HeadlessRunner runner(options);
  ASSERT_EQ(runner.Prepare(), std::nullopt);
  SceneObject* cell = runner.Session().GetScene().FindByName("Cell");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Parent(), runner.Session().GetScene().FindByName("Board"));
  EXPECT_NE(runner.Session().GetScene().FindByName("Board")->GetComponent<SpriteRenderer>(), nullptr);
}

TEST(HeadlessRunner, TheScenesTemplatesStillBuildOnceTheSceneIsLoaded) {
  // Templates build through the component loaders whenever the game instantiates one, long after the load.
  const std::string path = testing::TempDir() + "gloopfall_runner_template_scene.toml";
  std::ofstream(path) << R"([[template]]
name = "Probe"
  [[template.object]]
  name = "Probe"
    [[template.object.component]]
    type = "SpriteRenderer"
    sprite = "ball"
)";
  CommandLineOptions options;
  options.frames = 2;
  options.sceneFile = path;
  HeadlessRunner runner(options);
  ASSERT_EQ(runner.Prepare(), std::nullopt);
  // Playing the frames first puts the Instantiate() call below after the load and the run, which
  // is the case under test.
  ASSERT_EQ(runner.Run(), std::nullopt);
  SceneObject* probe = runner.Session().GetScene().Instantiate("Probe");
  ASSERT_NE(probe, nullptr);
  ASSERT_NE(probe->GetComponent<SpriteRenderer>(), nullptr);
  EXPECT_EQ(probe->GetComponent<SpriteRenderer>()->sprite, "ball");
}

}  // namespace
}  // namespace gf
