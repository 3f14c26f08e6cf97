#pragma once

#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/tween/tween_track.h"

namespace gf {

// A shake or a punch as a path of offsets from the start value, visited in equal steps of time; the last offset
// is always zero, so the value comes back exactly where it started.
using VibrationPath = std::vector<Vec3>;

// A shake in the plane: vibrato × duration offsets (at least 2), each `strength` long (shrinking to nothing
// along the path when fadeOut), each turned from the reverse of the previous one by up to ±randomness degrees
// (0 to 180). The directions come from `random`, so a seeded source gives the same shake every time.
VibrationPath MakeShakePath(Random& random, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut);

// A punch: vibrato × duration offsets (at least 2) swinging along `punch` and back, shrinking to nothing;
// `elasticity` (0 to 1) is how far each swing goes back past the start.
VibrationPath MakePunchPath(Vec3 punch, float duration, int vibrato, float elasticity);

// The offset at progress t in [0, 1] along the path, moving in a straight line between its points.
Vec3 SampleVibration(const VibrationPath& path, float t);

// Moves a Vec3 value (a position or a scale) along a vibration path around its start value.
template <typename Access>
class VibrationTrack final : public TweenTrack {
 public:
  VibrationTrack(Access access, VibrationPath path) : access_(std::move(access)), path_(std::move(path)) {}

  bool TargetAlive() const override { return access_.Alive(); }
  SceneObject* TargetObject() const override { return access_.Object(); }
  void Capture() override { start_ = access_.Get(); }
  void Apply(float eased) override { access_.Set(start_ + SampleVibration(path_, eased)); }

 private:
  Access access_;
  VibrationPath path_;
  Vec3 start_;
};

}  // namespace gf
