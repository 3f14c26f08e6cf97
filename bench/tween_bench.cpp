// The cost of stepping tweens, against plain loops doing the same arithmetic and the same transform writes.
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "ratio_reporter.h"

namespace {

constexpr int kCount = 10000;

gf::FrameTime Frame() {
  gf::FrameTime time;
  time.deltaTime = static_cast<float>(gf::FrameTime::kTickSeconds);
  time.unscaledDeltaTime = time.deltaTime;
  return time;
}

gf::Vec3 Target(int i) { return {static_cast<float>(i % 97), static_cast<float>(i % 13), 0}; }

// The floor: eased lerps of Vec3s in a flat array, what any animation loop must at least do.
void BM_LerpVec3Baseline(benchmark::State& state) {
  std::vector<gf::Vec3> from(state.range(0));
  std::vector<gf::Vec3> to(state.range(0));
  std::vector<gf::Vec3> out(state.range(0));
  for (int i = 0; i < state.range(0); ++i) to[i] = Target(i);
  float t = 0;
  for (auto _ : state) {
    t = t >= 1 ? 0 : t + 1 / 60.f;
    const float eased = gf::Evaluate(gf::Ease::OutQuad, t);
    for (size_t i = 0; i < out.size(); ++i) out[i] = gf::Lerp(from[i], to[i], eased);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LerpVec3Baseline)->Arg(kCount);

// The same lerps written into scene objects, as the tweens write them.
void BM_TransformWrites(benchmark::State& state) {
  gf::Scene scene;
  std::vector<gf::SceneObject*> objects;
  for (int i = 0; i < state.range(0); ++i) objects.push_back(&scene.CreateObject("o"));
  float t = 0;
  for (auto _ : state) {
    t = t >= 1 ? 0 : t + 1 / 60.f;
    const float eased = gf::Evaluate(gf::Ease::OutQuad, t);
    for (size_t i = 0; i < objects.size(); ++i)
      objects[i]->SetLocalPosition(gf::Lerp(gf::Vec3(), Target(static_cast<int>(i)), eased));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TransformWrites)->Arg(kCount)->Arg(1000);

// One frame of the tween manager with this many endless yoyo moves, each on its own object.
void BM_StepTweens(benchmark::State& state) {
  gf::Scene scene;
  gf::TweenManager tweens;
  for (int i = 0; i < state.range(0); ++i)
    tweens.LocalMove(scene.CreateObject("o"), Target(i), 1).SetLoops(gf::kEndless, gf::LoopType::Yoyo);
  const gf::FrameTime time = Frame();
  for (auto _ : state) tweens.Step(time);
}
BENCHMARK(BM_StepTweens)->Arg(kCount)->Arg(1000)->Arg(100);

// The same number of tweens, four to a looping sequence (move out, shake, move back, scale).
void BM_StepSequences(benchmark::State& state) {
  gf::Scene scene;
  gf::TweenManager tweens;
  for (int i = 0; i < state.range(0) / 4; ++i) {
    gf::SceneObject& object = scene.CreateObject("o");
    tweens.NewSequence()
        .Append(tweens.LocalMove(object, Target(i), 0.25f))
        .Append(tweens.ShakePosition(object, 0.25f, 0.1f, 40))
        .Append(tweens.LocalMove(object, {}, 0.25f))
        .Join(tweens.Scale(object, {1.2f, 1.2f, 1}, 0.25f))
        .SetLoops(gf::kEndless);
  }
  const gf::FrameTime time = Frame();
  for (auto _ : state) tweens.Step(time);
}
BENCHMARK(BM_StepSequences)->Arg(kCount);

const int registered = gf::bench::RatioReporter::Compare("BM_StepTweens/10000", "BM_LerpVec3Baseline/10000") +
                       gf::bench::RatioReporter::Compare("BM_StepTweens/10000", "BM_TransformWrites/10000") +
                       // Small enough to stay in cache: the tween machinery's own cost per write.
                       gf::bench::RatioReporter::Compare("BM_StepTweens/1000", "BM_TransformWrites/1000") +
                       gf::bench::RatioReporter::Compare("BM_StepSequences/10000", "BM_LerpVec3Baseline/10000") +
                       gf::bench::RatioReporter::Compare("BM_TransformWrites/10000", "BM_LerpVec3Baseline/10000");

}  // namespace

GLOOPFALL_BENCH_MAIN();
