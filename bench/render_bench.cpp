// The window's costs, each against a baseline measured in the same run:
// - start-up: from starting a process to its first presented frame, for the renderer's preview (audio opened,
//   sounds synthesising, fonts, sprites, the preview scene) and for the game as gloopfall opens it (its run, save
//   folder and stores, settings, the splash scene, the window), against a process that only opens a bare SDL
//   window and renderer and presents once (goal: at most twice as long, and under 400 ms);
// - frame time with 300 balls in flight in the offscreen window, mean and 99th percentile (goal: p99 under 8 ms),
//   against a frame that only clears and presents;
// - the peak resident memory of that run (goal: under 150 MB).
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

#include "app/game_run.h"
#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "render/mixer_sound_output.h"
#include "render/preview_scene.h"
#include "render/window_runner.h"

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

// The game as gloopfall opens it in a window: the run (save folder, stores, settings, the splash scene), the
// window with its fonts and sprites, and the sound; reports when its first frame is presented.
int GameWindowFirstFrame(int fd) {
  std::string folder = (std::filesystem::temp_directory_path() / "gloopfall-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  int result = 1;
  {
    gf::CommandLineOptions options;
    options.saveDir = folder;
    options.frames = 1;
    gf::GameRun run(options, gf::SessionSetup::Kind::Window);
    run.SetSoundMaker(gf::CreateSoundManager);
    run.SetFirstScene(std::string(gf::kSplashScene));
    if (!run.Prepare()) {
      gf::GameSession& session = run.Session();
      gf::WindowOptions window;
      window.frames = 1;
      window.lockstep = true;
      window.pointerInput = &session.Input();
      window.backKey = &session.GetBackKey();
      window.betweenFrames = [&session] { return !session.LoadRequestedScene(); };
      window.onFrame = [fd](const gf::FrameReport&) { Report(fd, "presented"); };
      result = gf::RunWindow(window, session.GetScene());
    }
  }
  std::filesystem::remove_all(folder);
  return result;
}

// Runs frames with 300 balls and reports the mean and p99 frame times (ms) and the peak resident memory (MB).
int Frames(int fd, bool withScene) {
  std::unique_ptr<gf::SoundManager> sound = gf::CreateSoundManager();
  gf::Scene scene;
  gf::PreviewOptions preview;
  preview.maxBalls = 300;
  preview.prefill = true;
  preview.endlessBalls = true;
  if (withScene) gf::BuildPreviewScene(scene, preview);
  constexpr int kWarmUp = 60;
  constexpr int kMeasured = 900;
  std::vector<double> frames;
  size_t balls = 0;
  gf::WindowOptions options;
  options.frames = kWarmUp + kMeasured;
  options.onFrame = [&](const gf::FrameReport& report) {
    if (report.frame == kWarmUp) {
      scene.ForEachObject([&](gf::SceneObject& object) { balls += object.Name() == "Ball" ? 1 : 0; });
    }
    if (report.frame > kWarmUp) frames.push_back((report.tickSeconds + report.drawSeconds) * 1000);
  };
  const int result = gf::RunWindow(options, scene);
  std::sort(frames.begin(), frames.end());
  double sum = 0;
  for (double frame : frames) sum += frame;
  const double mean = frames.empty() ? 0 : sum / static_cast<double>(frames.size());
  const double p99 = frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  Report(fd, std::to_string(mean) + " " + std::to_string(p99) + " " + std::to_string(usage.ru_maxrss / 1024.0) + " " +
                 std::to_string(balls));
  return result;
}

int RunChild(const std::string& mode, int fd) {
  UseOffscreenDrivers();
  gf::log::SetStderrEnabled(false);
  if (mode == "bare") return BareWindow(fd);
  if (mode == "first-frame") return GameFirstFrame(fd);
  if (mode == "game-first-frame") return GameWindowFirstFrame(fd);
  if (mode == "frames") return Frames(fd, true);
  if (mode == "empty-frames") return Frames(fd, false);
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
    double mean = 0, p99 = 0, rss = 0, balls = 0;
    if (!child.ok || std::sscanf(child.line.c_str(), "%lf %lf %lf %lf", &mean, &p99, &rss, &balls) != 4) {
      state.SkipWithError("the child process failed");
      return;
    }
    state.SetIterationTime(mean / 1000);
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = p99;
    state.counters["peak_rss_MB"] = rss;
    state.counters["balls"] = balls;
  }
}

void BM_FrameEmpty(benchmark::State& state) { FrameTimes(state, "empty-frames"); }
void BM_Frame300Balls(benchmark::State& state) { FrameTimes(state, "frames"); }

}  // namespace

BENCHMARK(BM_StartupBareWindow)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupGameFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameEmpty)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300Balls)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
