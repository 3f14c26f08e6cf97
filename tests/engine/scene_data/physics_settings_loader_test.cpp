/*
 * Builds a scene from text holding one PhysicsSettings component and checks its effect on a
 * physics world that already exists. The fixture registers the loaders with that world's address,
 * so a load writes into it and the tests read the outcome back from the same world.
 */
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/scene_data/engine_component_loaders.h"
#include "engine/scene_data/scene_build_context.h"
#include "engine/scene_data/scene_loader.h"

namespace gf {
namespace {

struct PhysicsSettingsLoader : ::testing::Test {
  Scene scene;
  PhysicsWorld world{scene};
  ComponentLoaders loaders;
  DataErrors errors;

  PhysicsSettingsLoader() { RegisterEngineComponentLoaders(loaders, &world); }

  bool Load(std::string_view settings) {
    const std::string text =
        "[[object]]\nname = \"Physics\"\n[[object.component]]\ntype = \"PhysicsSettings\"\n" + std::string(settings);
    SceneLoader loader(loaders);
    auto data = loader.Parse(text, "scene.toml", errors);
    return data && loader.Build(*data, scene, errors);
  }
};

TEST_F(PhysicsSettingsLoader, TunesTheWorldAndLeavesUnnamedFieldsAsTheyWere) {
  ASSERT_TRUE(Load("gravity = [0, -5]\nvelocityIterations = 4\ncontinuousCollision = false\n")) << errors.Text();
  EXPECT_EQ(world.Gravity(), (Vec2{0, -5}));
  EXPECT_EQ(world.Settings().velocityIterations, 4);
  EXPECT_EQ(world.Settings().positionIterations, PhysicsSettings{}.positionIterations);
  EXPECT_FALSE(world.Box2DWorld().GetContinuousPhysics());
}

TEST_F(PhysicsSettingsLoader, RefusesValuesThatCannotStepAWorld) {
  // Two bad values in one load: both messages are expected, so reading must go on after the first
  // error.
  EXPECT_FALSE(Load("velocityIterations = 0\nfixedTimeStep = 0.0\n"));
  EXPECT_NE(errors.Text().find("scene.toml:5: Physics.PhysicsSettings.velocityIterations: must be 1 or more"),
            std::string::npos)
      << errors.Text();
  EXPECT_NE(errors.Text().find("Physics.PhysicsSettings.fixedTimeStep: must be more than 0"), std::string::npos)
      << errors.Text();
  EXPECT_TRUE(world.Box2DWorld().GetContinuousPhysics()) << "a refused scene leaves the world as it was";
}

}  // namespace
}  // namespace gf
