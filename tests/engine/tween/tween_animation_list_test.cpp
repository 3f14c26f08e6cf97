/*
 * Checks that a TweenAnimationList answers AnyPlaying correctly while one list is asked
 * repeatedly, as animations are added, destroyed, restarted and finished, and when the question
 * moves to another object.
 */
#include "engine/tween/tween_animation_list.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"

namespace gf {
namespace {

// Scales to double size in half a second; autoPlay decides whether it starts by itself or waits
// for Restart.
TweenAnimationDef Pop(bool autoPlay) {
  TweenAnimationDef def;
  def.id = "Pop";
  def.type = TweenAnimationType::Scale;
  def.to.vector = {2, 2, 1};
  def.duration = 0.5f;
  def.autoPlay = autoPlay;
  return def;
}

// The list is kept between looks: what it says must follow the object's components as they come and go.
TEST(TweenAnimationList, FollowsTheObjectsAnimationsAsTheyAreAddedAndDestroyed) {
  Scene scene;
  TweenManager tweens(scene);
  SceneObject& picture = scene.CreateObject("picture");
  picture.AddComponent<SpriteRenderer>();
  TweenAnimationList list;
  // Looking while there is no animation yet gives the list an empty answer that the next addition
  // must overturn.
  EXPECT_FALSE(list.AnyPlaying(picture));

  TweenAnimation& playing = picture.AddComponent<TweenAnimation>(tweens, Pop(true));
  EXPECT_TRUE(list.AnyPlaying(picture)) << "added after the first look";
  scene.Destroy(playing);
  TweenAnimation& waiting = picture.AddComponent<TweenAnimation>(tweens, Pop(false));
  scene.Tick();
  EXPECT_FALSE(list.AnyPlaying(picture)) << "the playing one is gone, the new one waits to be restarted";
  waiting.Restart();
  EXPECT_TRUE(list.AnyPlaying(picture));
  // Thirty ticks cover the half second; one more puts the check past the end.
  for (int i = 0; i < 31; ++i) scene.Tick();
  EXPECT_FALSE(list.AnyPlaying(picture));

  SceneObject& other = scene.CreateObject("other");
  other.AddComponent<TweenAnimation>(tweens, Pop(true));
  EXPECT_TRUE(list.AnyPlaying(other)) << "asked about another object";
  EXPECT_FALSE(list.AnyPlaying(picture));
}

}  // namespace
}  // namespace gf
