// The window's costs, each against a baseline measured in the same run:
// - start-up: from starting a process to its first presented frame, for the renderer's preview (audio opened,
//   sounds synthesising, fonts, sprites, the preview scene) and for the game as gloopfall opens it (its run, save
//   folder and stores, settings, the splash scene, the window), against a process that only opens a bare SDL
//   window and renderer and presents once (goal: at most twice as long, and under 400 ms);
// - frame time with 300 balls in flight in the offscreen window, mean and 99th percentile (goal: p99 under 8 ms),
//   against a frame that only clears and presents: the game as it plays (its tick, with the strikes and their
//   floating earnings texts, and its drawing with the interface), on a full board; the renderer's preview board
//   with as many balls is shown beside it, for the drawing alone;
// - the peak resident memory of the game's run (goal: under 150 MB).
// Each measurement runs in a fresh child process, so one does not warm the caches of the next.

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ratio_reporter.h"

#if GLOOPFALL_HAS_WINDOW
#include <filesystem>
#include <random>

#include "app/game_run.h"
#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/save_store.h"
#include "game/balls/ball.h"
#include "game/balls/earnings_text.h"
#include "game/board/grid_cell.h"
#include "game/board/grid_controller.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "render/frame/window_runner.h"
#include "render/preview/preview_scene.h"
#include "render/sound/mixer_sound_output.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kChildFlag = "--render-bench-child";

void UseOffscreenDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

void Report(int fd, const std::string& text) {
  const std::string line = text + "\n";
  (void)!write(fd, line.data(), line.size());
}

// --- What the child processes do -----------------------------------------------------------------------------

int BareWindow(int fd) {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  Report(fd, "presented");
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

int GameFirstFrame(int fd) {
  std::unique_ptr<gf::SoundManager> sound = gf::CreateSoundManager();
  gf::Scene scene;
  gf::BuildPreviewScene(scene);
  gf::WindowOptions options;
  options.frames = 1;
  options.onFrame = [fd](const gf::FrameReport&) { Report(fd, "presented"); };
  return gf::RunWindow(options, scene);
}

// A fresh save folder for one child's game, removed when the child is done with it.
struct BenchSaveFolder {
  std::string path = (std::filesystem::temp_directory_path() / "gloopfall-bench-XXXXXX").string();
  bool made = mkdtemp(path.data()) != nullptr;
  ~BenchSaveFolder() {
    if (made) std::filesystem::remove_all(path);
  }
};

// The window as gloopfall runs it over a session: in lockstep, fed its pointer and back key, loading the scenes
// the session asks for between frames.
gf::WindowOptions SessionWindow(gf::GameSession& session, int frames) {
  gf::WindowOptions window;
  window.frames = frames;
  window.lockstep = true;
  window.pointerInput = &session.Input();
  window.backKey = &session.GetBackKey();
  window.betweenFrames = [&session] { return !session.LoadRequestedScene(); };
  return window;
}

// The game as gloopfall opens it in a window: the run (save folder, stores, settings, the splash scene), the
// window with its fonts and sprites, and the sound; reports when its first frame is presented.
int GameWindowFirstFrame(int fd) {
  BenchSaveFolder folder;
  if (!folder.made) return 1;
  gf::CommandLineOptions options;
  options.saveDir = folder.path;
  options.frames = 1;
  gf::GameRun run(options, gf::SessionSetup::Kind::Window);
  run.SetSoundMaker(gf::CreateSoundManager);
  run.SetFirstScene(std::string(gf::kSplashScene));
  if (run.Prepare()) return 1;
  gf::GameSession& session = run.Session();
  gf::WindowOptions window = SessionWindow(session, 1);
  window.onFrame = [fd](const gf::FrameReport&) { Report(fd, "presented"); };
  return gf::RunWindow(window, session.GetScene());
}

constexpr int kWarmUpFrames = 120;  // the balls start high: strikes and the pool of texts grow for a while
constexpr int kMeasuredFrames = 900;
constexpr int kBalls = 300;

// What a run of frames measured, sent to the parent as one line.
struct FrameFigures {
  std::vector<double> frames;  // tick + draw of each measured frame, ms
  double tickSum = 0;
  size_t balls = 0;
  size_t texts = 0;  // floating texts showing at the end

  void Add(const gf::FrameReport& report) {
    frames.push_back(report.frameSeconds * 1000);
    tickSum += report.tickSeconds * 1000;
  }
  // Mean and p99 frame (ms), peak resident memory (MB), balls, texts, mean tick (ms).
  std::string Line() {
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (double frame : frames) sum += frame;
    const double count = static_cast<double>(std::max<size_t>(1, frames.size()));
    const double p99 = frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::to_string(sum / count) + " " + std::to_string(p99) + " " + std::to_string(usage.ru_maxrss / 1024.0) +
           " " + std::to_string(balls) + " " + std::to_string(texts) + " " + std::to_string(tickSum / count);
  }
};

size_t CountBalls(gf::Scene& scene) {
  size_t balls = 0;
  scene.ForEachObject([&](gf::SceneObject& object) { balls += object.Name() == "Ball" ? 1 : 0; });
  return balls;
}

// The renderer's preview board with 300 balls (or, withScene false, an empty scene: a frame that only clears
// and presents).
int PreviewFrames(int fd, bool withScene) {
  std::unique_ptr<gf::SoundManager> sound = gf::CreateSoundManager();
  gf::Scene scene;
  gf::PreviewOptions preview;
  preview.maxBalls = kBalls;
  preview.prefill = true;
  preview.endlessBalls = true;
  if (withScene) gf::BuildPreviewScene(scene, preview);
  FrameFigures figures;
  gf::WindowOptions options;
  options.frames = kWarmUpFrames + kMeasuredFrames;
  options.onFrame = [&](const gf::FrameReport& report) {
    if (report.frame == kWarmUpFrames) figures.balls = CountBalls(scene);
    if (report.frame > kWarmUpFrames) figures.Add(report);
  };
  const int result = gf::RunWindow(options, scene);
  Report(fd, figures.Line());
  return result;
}

// The game as the window plays it: the run and session gloopfall makes (the game scene its splash loads, with
// its interface, sound and services), for a returning player (no tutorial), every cell open and holding a
// shape of a random rank, and 300 balls in flight that barely break (huge health) and are put back at the top
// when they fall out, so every frame carries the game's strikes, shakes and floating earnings texts.
class FullBoard {
 public:
  explicit FullBoard(gf::GameSession& session) : session_(session) {}

  // After the first tick, once the controller has started.
  void Fill() {
    gf::GameController* controller = session_.Controller();
    if (!controller) return;
    controller->GridController->ProcessCells(100);
    std::mt19937 random(99);
    for (const gf::Ref<gf::GridCell>& cell : controller->GridController->GridCells())
      if (cell && cell->IsEmpty()) controller->ShapeController->SpawnShape(static_cast<int>(random() % 12), *cell);
    std::uniform_real_distribution<float> x(-4.0f, 4.0f), y(2.5f, 7.5f), speed(-2.5f, 2.5f);
    for (int i = 0; i < kBalls; ++i) {
      launches_.push_back({{x(random), y(random)}, {speed(random), speed(random)}});
      gf::SceneObject* made = session_.GetScene().Instantiate("Ball");
      made->SetPosition({launches_.back().position});
      gf::Ball& ball = *made->GetComponent<gf::Ball>();
      ball.Initialize(*controller);
      ball.SetOptions(kBallHealth, 1, 1);
      made->GetComponent<gf::RigidBody>()->SetVelocity(launches_.back().velocity);
      balls_.push_back(ball.RefAs<gf::Ball>());
    }
  }

  void PutFallenBack() {
    for (size_t i = 0; i < balls_.size(); ++i) {
      gf::Ball* ball = balls_[i].Get();
      if (!ball || ball->position().y >= kRespawnBelow) continue;
      ball->set_position({launches_[i].position});
      ball->Object().GetComponent<gf::RigidBody>()->SetVelocity(launches_[i].velocity);
    }
  }

  size_t TextsShowing() {
    std::vector<gf::EarningsText*> texts;
    gf::Scene& scene = session_.GetScene();
    for (size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i).GetComponentsInChildren(texts);
    size_t showing = 0;
    for (gf::EarningsText* text : texts) showing += text->Showing();
    return showing;
  }

 private:
  static constexpr float kRespawnBelow = -8.3f;  // under the bottom edge, above the kill trigger
  static constexpr int kBallHealth = 1'000'000;
  struct Launch {
    gf::Vec2 position;
    gf::Vec2 velocity;
  };
  gf::GameSession& session_;
  std::vector<gf::Ref<gf::Ball>> balls_;
  std::vector<Launch> launches_;
};

int GameFrames(int fd) {
  BenchSaveFolder folder;
  if (!folder.made) return 1;
  gf::CommandLineOptions options;
  options.saveDir = folder.path;
  options.frames = kWarmUpFrames + kMeasuredFrames;
  gf::GameRun run(options, gf::SessionSetup::Kind::Window);
  run.SetSoundMaker(gf::CreateSoundManager);
  run.SetFirstScene(std::string(gf::kGameScene));
  if (run.Prepare()) return 1;
  gf::GameSession& session = run.Session();
  session.GetSaveStore().SaveBool(gf::GameController::SAVEKEY_TUTORIAL, true);
  FullBoard board(session);
  FrameFigures figures;
  gf::WindowOptions window = SessionWindow(session, *options.frames);
  window.betweenFrames = [&session, &board] {
    board.PutFallenBack();
    return !session.LoadRequestedScene();
  };
  window.onFrame = [&](const gf::FrameReport& report) {
    if (report.frame == 1) board.Fill();
    if (report.frame == kWarmUpFrames) figures.balls = CountBalls(session.GetScene());
    if (report.frame > kWarmUpFrames) figures.Add(report);
    if (report.frame == kWarmUpFrames + kMeasuredFrames) figures.texts = board.TextsShowing();
  };
  const int result = gf::RunWindow(window, session.GetScene());
  Report(fd, figures.Line());
  return result;
}

int RunChild(const std::string& mode, int fd) {
  UseOffscreenDrivers();
  gf::log::SetStderrEnabled(false);
  if (mode == "bare") return BareWindow(fd);
  if (mode == "first-frame") return GameFirstFrame(fd);
  if (mode == "game-first-frame") return GameWindowFirstFrame(fd);
  if (mode == "game-frames") return GameFrames(fd);
  if (mode == "preview-frames") return PreviewFrames(fd, true);
  if (mode == "empty-frames") return PreviewFrames(fd, false);
  return 2;
}

// --- The parent: starts a child and times it --------------------------------------------------------------------

struct ChildResult {
  double secondsToFirstLine = 0;
  std::string line;
  bool ok = false;
};

ChildResult Spawn(const std::string& mode) {
  int pipeFds[2];
  ChildResult result;
  if (pipe(pipeFds) != 0) return result;
  const std::string fd = std::to_string(pipeFds[1]);
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (length <= 0) return result;
  self.resize(static_cast<size_t>(length));
  std::vector<char*> argv{self.data(), const_cast<char*>(kChildFlag), const_cast<char*>(mode.c_str()),
                          const_cast<char*>(fd.c_str()), nullptr};
  UseOffscreenDrivers();
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return result;
  close(pipeFds[1]);
  char c = 0;
  while (read(pipeFds[0], &c, 1) == 1) {
    if (c == '\n') {
      result.secondsToFirstLine = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
    result.line += c;
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.ok = !result.line.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

void Startup(benchmark::State& state, const char* mode) {
  for (auto _ : state) {
    const ChildResult child = Spawn(mode);
    if (!child.ok) {
      state.SkipWithError("the child process failed");
      return;
    }
    state.SetIterationTime(child.secondsToFirstLine);
  }
}

void BM_StartupBareWindow(benchmark::State& state) { Startup(state, "bare"); }
void BM_StartupFirstFrame(benchmark::State& state) { Startup(state, "first-frame"); }
void BM_StartupGameFirstFrame(benchmark::State& state) { Startup(state, "game-first-frame"); }

void FrameTimes(benchmark::State& state, const char* mode) {
  for (auto _ : state) {
    const ChildResult child = Spawn(mode);
    double mean = 0, p99 = 0, rss = 0, balls = 0, texts = 0, tick = 0;
    if (!child.ok ||
        std::sscanf(child.line.c_str(), "%lf %lf %lf %lf %lf %lf", &mean, &p99, &rss, &balls, &texts, &tick) != 6) {
      state.SkipWithError("the child process failed");
      return;
    }
    state.SetIterationTime(mean / 1000);
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = p99;
    state.counters["peak_rss_MB"] = rss;
    state.counters["balls"] = balls;
    state.counters["texts"] = texts;
    state.counters["tick_ms"] = tick;
  }
}

void BM_FrameEmpty(benchmark::State& state) { FrameTimes(state, "empty-frames"); }
void BM_Frame300Balls(benchmark::State& state) { FrameTimes(state, "game-frames"); }
void BM_Frame300BallsPreview(benchmark::State& state) { FrameTimes(state, "preview-frames"); }

}  // namespace

BENCHMARK(BM_StartupBareWindow)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupGameFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameEmpty)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300Balls)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300BallsPreview)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

static const int kStartupRatio = gf::bench::RatioReporter::Compare(
    "BM_StartupFirstFrame/iterations:5/manual_time", "BM_StartupBareWindow/iterations:5/manual_time", 2.0);
static const int kGameStartupRatio = gf::bench::RatioReporter::Compare(
    "BM_StartupGameFirstFrame/iterations:5/manual_time", "BM_StartupBareWindow/iterations:5/manual_time", 2.0);
static const int kFrameRatio = gf::bench::RatioReporter::Compare("BM_Frame300Balls/iterations:1/manual_time",
                                                                 "BM_FrameEmpty/iterations:1/manual_time");

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild(argv[2], std::atoi(argv[3]));
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ::gf::bench::RatioReporter reporter;
  ::benchmark::RunSpecifiedBenchmarks(&reporter);
  ::benchmark::Shutdown();
  std::printf("Goals: first frame under 400 ms; p99 frame under 8 ms with 300 balls; peak memory under 150 MB.\n");
  return 0;
}

#else
int main() {
  std::printf("render_bench needs the window front end (GLOOPFALL_WINDOW=ON)\n");
  return 0;
}
#endif
