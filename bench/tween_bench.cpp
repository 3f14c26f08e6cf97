// The cost of stepping tweens, against plain loops doing the same arithmetic and the same transform writes.
#include <chrono>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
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

// Floating texts as the game shows them: each rises by 0.9 over a second (OutQuad) and fades out over its last
// 0.55 s (InQuad, after a 0.45 s delay), and is shown again once it has played, a second's worth of texts
// restarting a few at a time each frame. Between two frames a game frame's worth of other work evicts the cache
// (the physics step and the rest touch far more memory than the texts), so each step reads its tweens and their
// targets from memory, as in the game. Only the tween step is timed.
constexpr int kTexts = 450;
constexpr size_t kEvictionBytes = 8 << 20;

struct FloatingText {
  gf::SceneObject* object;
  gf::SpriteRenderer* label;
  gf::Tween rise;
  gf::Tween fade;
};

void Evict(std::vector<char>& other) {
  for (size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<char>(other[i] + 1);
  benchmark::ClobberMemory();
}

template <typename Prepare, typename StepFrame>
void TimeFramesAfterEviction(benchmark::State& state, Prepare prepare, StepFrame step) {
  std::vector<char> other(kEvictionBytes);
  for (auto _ : state) {
    prepare();
    Evict(other);
    const auto start = std::chrono::steady_clock::now();
    step();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void BM_StepFloatingTexts(benchmark::State& state) {
  gf::Scene scene;
  gf::TweenManager tweens;
  std::vector<FloatingText> texts;
  for (int i = 0; i < kTexts; ++i) {
    gf::SceneObject& object = scene.CreateObject("text");
    gf::SpriteRenderer& label = object.AddComponent<gf::SpriteRenderer>();
    gf::Tween rise = tweens.LocalMove(object, {0, 0.9f}, 1).SetRelative().SetAutoKill(false).SetLink(object);
    gf::Tween fade =
        tweens.Fade(label, 0, 0.55f).SetDelay(0.45f).SetEase(gf::Ease::InQuad).SetAutoKill(false).SetLink(object);
    texts.push_back({&object, &label, rise, fade});
  }
  const gf::FrameTime time = Frame();
  // Shown at staggered moments, as strikes come.
  for (int frame = 0; frame < 60; ++frame) {
    for (int i = frame; i < kTexts; i += 60) texts[static_cast<size_t>(i)].rise.Restart();
    tweens.Step(time);
  }
  TimeFramesAfterEviction(
      state,
      [&] {
        for (FloatingText& text : texts) {
          if (text.rise.IsPlaying()) continue;
          text.object->SetLocalPosition({});
          text.rise.Restart();
          text.fade.Restart();
        }
      },
      [&] { tweens.Step(time); });
}
BENCHMARK(BM_StepFloatingTexts)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor for the same frame: the texts' positions and alphas written from a flat array of eased values, after
// the same eviction.
void BM_FloatingTextWrites(benchmark::State& state) {
  gf::Scene scene;
  std::vector<gf::SceneObject*> objects;
  std::vector<gf::SpriteRenderer*> labels;
  std::vector<float> ages;
  for (int i = 0; i < kTexts; ++i) {
    gf::SceneObject& object = scene.CreateObject("text");
    objects.push_back(&object);
    labels.push_back(&object.AddComponent<gf::SpriteRenderer>());
    ages.push_back(static_cast<float>(i % 60) / 60);
  }
  TimeFramesAfterEviction(
      state, [] {},
      [&] {
        for (size_t i = 0; i < objects.size(); ++i) {
          float& age = ages[i];
          age = age >= 1 ? 0 : age + 1 / 60.f;
          objects[i]->SetLocalPosition({0, 0.9f * gf::Evaluate(gf::Ease::OutQuad, age), 0});
          if (age > 0.45f) labels[i]->color.a = 1 - gf::Evaluate(gf::Ease::InQuad, (age - 0.45f) / 0.55f);
        }
      });
}
BENCHMARK(BM_FloatingTextWrites)->UseManualTime()->Unit(benchmark::kMicrosecond);

const int registered =
    gf::bench::RatioReporter::Compare("BM_StepTweens/10000", "BM_LerpVec3Baseline/10000") +
    gf::bench::RatioReporter::Compare("BM_StepTweens/10000", "BM_TransformWrites/10000") +
    // Small enough to stay in cache: the tween machinery's own cost per write.
    gf::bench::RatioReporter::Compare("BM_StepTweens/1000", "BM_TransformWrites/1000") +
    gf::bench::RatioReporter::Compare("BM_StepSequences/10000", "BM_LerpVec3Baseline/10000") +
    gf::bench::RatioReporter::Compare("BM_TransformWrites/10000", "BM_LerpVec3Baseline/10000") +
    gf::bench::RatioReporter::Compare("BM_StepFloatingTexts/manual_time", "BM_FloatingTextWrites/manual_time");

}  // namespace

GLOOPFALL_BENCH_MAIN();
