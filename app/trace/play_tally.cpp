/*
 * Counts shots, purchases, merges and watched ads by comparing what is on the board now with what
 * the previous call saw. Addresses serve as identities and are only compared, so it does not
 * matter that the objects behind old ones may be gone. Ads are the exception: they arrive through
 * a subscription made when a new controller is first seen.
 */
#include "app/trace/play_tally.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "game/ads/ad_controller.h"
#include "game/balls/ball.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/draggable_shape.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"

namespace gf {

namespace {

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::vector<std::pair<const void*, int>> BoardShapes(const GameController& controller) {
  std::vector<std::pair<const void*, int>> shapes;
  if (!controller.ShapeController) return shapes;
  for (const Ref<Shape>& reference : controller.ShapeController->SpawnedShapes())
    if (const auto* shape = dynamic_cast<const DraggableShape*>(reference.Get()))
      shapes.emplace_back(static_cast<const void*>(shape), shape->Rank());
  return shapes;
}

}  // namespace

void PlayTally::Watch(GameController& controller) {
  if (&controller != controller_) {
    controller_ = &controller;
    balls_.clear();
    shapes_ = BoardShapes(controller);
    // The handler captures this, so the tally must stay at the same address while the subscription
    // lives.
    adWatched_ = controller.adController ? controller.adController->onRewardedViewed.Subscribe([this] { ++adsWatched; })
                                         : Connection();
  }
  WatchBalls(controller);
  WatchShapes(controller);
}

void PlayTally::WatchBalls(const GameController& controller) {
  const BallWaveSpawner* spawner = controller.BallWaveSpawner;
  const SceneObject* root = spawner ? spawner->root.Get() : nullptr;
  if (!root) return;
  std::vector<const void*> now;
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    const SceneObject& child = root->Child(i);
    // A ball on its way out is dropped from the list at once, even while it is still a child of
    // the root.
    if (child.IsBeingDestroyed() || !child.GetComponent<Ball>()) continue;
    now.push_back(&child);
    if (!Contains(balls_, now.back())) ++ballsFired;
  }
  balls_ = std::move(now);
}

void PlayTally::WatchShapes(const GameController& controller) {
  std::vector<std::pair<const void*, int>> now = BoardShapes(controller);
  std::vector<int> goneRanks;
  // Address and rank are compared together, so a shape whose rank changed in place counts as one
  // gone and one new.
  for (const auto& shape : shapes_)
    if (!Contains(now, shape)) goneRanks.push_back(shape.second);
  for (const auto& shape : now) {
    if (Contains(shapes_, shape)) continue;
    // Two of the rank below gone in the same tick: they became this one.
    const int below = shape.second - 1;
    if (std::count(goneRanks.begin(), goneRanks.end(), below) >= 2) {
      // The pair is used up so that it explains one merge only. With two of rank 3 gone and two of
      // rank 4 new, the first is a merge and the second a purchase.
      for (int taken = 0; taken < 2; ++taken) goneRanks.erase(std::find(goneRanks.begin(), goneRanks.end(), below));
      ++merges;
    } else {
      ++purchases;
    }
  }
  shapes_ = std::move(now);
}

}  // namespace gf
