// The frame loop's own cost: ticking components and resuming routines, against plain loops.
#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "ratio_reporter.h"

namespace {

// Its Update does nothing, so a scene holding one adds almost no component work of its own to a
// tick.
class Empty : public gf::Component {
 protected:
  void Update() override {}
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() {}
};
// Two kinds, so the compiler cannot turn the baseline's calls into direct ones.
struct PlainDerived final : PlainBase {
  // ClobberMemory is a compiler barrier: without it the empty body could be optimised away and the
  // baseline would time nothing.
  void Update() override { benchmark::ClobberMemory(); }
};
struct PlainOther final : PlainBase {
  void Update() override { benchmark::ClobberMemory(); }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < state.range(0); ++i) {
    // With Arg(10000) this makes one PlainOther and 9,999 PlainDerived.
    if (i == 0)
      objects.push_back(std::make_unique<PlainOther>());
    else
      objects.push_back(std::make_unique<PlainDerived>());
  }
  for (auto _ : state)
    for (auto& object : objects) object->Update();
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000);

class EmptyClobber : public gf::Component {
 protected:
  void Update() override { benchmark::ClobberMemory(); }
};

void BM_SceneFrame(benchmark::State& state) {
  gf::Scene scene;
  for (int i = 0; i < state.range(0); ++i) scene.CreateObject("o").AddComponent<EmptyClobber>();
  // Ticks once outside the timed loop, so work done only on the first tick is not measured.
  scene.Tick();
  for (auto _ : state) scene.Tick();
}
BENCHMARK(BM_SceneFrame)->Arg(10000);

// Never finishes, so the number of waiting routines stays at range(0) through all iterations.
gf::Routine WaitForever() {
  while (true) co_await gf::NextFrame();
}

void BM_ResumeRoutines(benchmark::State& state) {
  gf::Scene scene;
  auto& owner = scene.CreateObject("owner").AddComponent<Empty>();
  // One owner holds all the routines, so a tick's cost is mostly resuming them rather than
  // updating components.
  for (int i = 0; i < state.range(0); ++i) owner.StartRoutine(WaitForever());
  for (auto _ : state) scene.Tick();  // each tick resumes every routine once
}
BENCHMARK(BM_ResumeRoutines)->Arg(10000);

void BM_SceneFrameNoRoutines(benchmark::State& state) {
  gf::Scene scene;
  scene.CreateObject("owner").AddComponent<Empty>();
  for (auto _ : state) scene.Tick();
}
BENCHMARK(BM_SceneFrameNoRoutines);

// The names must match the registered ones, function name plus "/" and Arg, so a changed Arg must
// change here too. The sum only serves to run both calls during static initialisation.
const int registered = gf::bench::RatioReporter::Compare("BM_SceneFrame/10000", "BM_PlainVirtualLoop/10000", 2.0) +
                       gf::bench::RatioReporter::Compare("BM_ResumeRoutines/10000", "BM_PlainVirtualLoop/10000");

}  // namespace

namespace {
// Puts all components on one object where BM_SceneFrame makes one object each, so the gap between
// them shows the per-object cost.
void BM_SceneFrameOneObject(benchmark::State& state) {
  gf::Scene scene;
  auto& o = scene.CreateObject("o");
  for (int i = 0; i < state.range(0); ++i) o.AddComponent<EmptyClobber>();
  scene.Tick();
  for (auto _ : state) scene.Tick();
}
BENCHMARK(BM_SceneFrameOneObject)->Arg(10000);
}  // namespace
GLOOPFALL_BENCH_MAIN();
