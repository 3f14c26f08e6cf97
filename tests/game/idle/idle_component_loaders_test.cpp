/*
 * Loads a scene whose doubler has no controller, no offer button and a negative delay, and checks
 * that loading fails with a message for each of the three, so one mistake does not hide the next.
 */
#include "game/idle/idle_component_loaders.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/scene_data/scene_loader.h"

namespace gf {
namespace {

TEST(IdleLoading, RefusesADoublerWithoutItsControllerOrOfferOrWithANegativeEndDelay) {
  ComponentLoaders loaders;
  RegisterIdleComponentLoaders(loaders, GameServices{});
  DataErrors errors;
  Scene scene;
  SceneLoader loader(loaders);
  auto data = loader.Parse(R"(
[[object]]
name = "CurrencyDoublerUI"
  [[object.component]]
  type = "CurrencyDoublerUI"
  endDelay = -0.5
)",
                           "scene.toml", errors);
  // Either step may refuse; the && keeps Build from dereferencing data that Parse did not return.
  EXPECT_FALSE(data && loader.Build(*data, scene, errors));
  const std::string text = errors.Text();
  EXPECT_NE(text.find("gameController: needs the game controller's object"), std::string::npos) << text;
  EXPECT_NE(text.find("rewardedButton: names the offer's button"), std::string::npos) << text;
  EXPECT_NE(text.find("endDelay: must be 0 or more"), std::string::npos) << text;
}

}  // namespace
}  // namespace gf
