#include "render/frame/window_runner.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/back_key.h"
#include "engine/input/pointer_input.h"
#include "render/frame/application_events.h"
#include "render/frame/frame_fences.h"
#include "render/frame/frame_worker.h"
#include "render/frame/pointer_feed.h"
#include "render/frame/scene_renderer.h"
#include "render/frame/screenshot.h"
#include "render/frame/text_feed.h"
#include "render/frame/thread_priority.h"
#include "render/frame/tick_accumulator.h"
#include "render/sdl_handles.h"
#include "render/text/text_cache.h"

namespace gf {
namespace {

class Stopwatch {
 public:
  Stopwatch() : start_(SDL_GetPerformanceCounter()) {}
  double Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }

 private:
  Uint64 start_;
};

bool HeadlessDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  return name == "offscreen" || name == "dummy";
}

// Mesa's software GL (llvmpipe, what a machine without a GPU draws with) rasterises on a worker per core. The
// workers sleep between frames, so the scheduler lets them pre-empt the main thread, which builds and submits the
// next frame and is what every frame waits for; a little below it they still fill every idle core. Measured with
// 300 balls on a busy 15-core machine: p99 frame 10.3-10.5 ms at the same priority, 8.3-8.5 ms five steps below.
constexpr int kSoftwareRasterNice = 5;

// Mesa's software GL starts a rasteriser per core. While it draws one frame, the main thread presents the next
// and the frame worker ticks the scene, so with every core taken the two that every frame waits for share
// cores with rasterisers. Leaving them two cores costs the rasteriser little: a frame's pixels are a small part
// of its time. A count the user set is kept.
void LeaveCoresForTheFrameLoop() {
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores < 4) return;
  setenv("LP_NUM_THREADS", std::to_string(cores - 2).c_str(), /*overwrite=*/0);
}

sdl::Renderer CreateRenderer(SDL_Window* window, bool vsync) {
  const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  sdl::Renderer renderer(SDL_CreateRenderer(window, -1, flags));
  if (!renderer) {
    log::Info("No accelerated renderer ({}); drawing in software", SDL_GetError());
    renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  }
  return renderer;
}

// Everything a running window holds, built in order and released in reverse.
class WindowSession {
 public:
  WindowSession(const WindowOptions& options, Scene& scene) : options_(options), scene_(scene), lifecycle_(scene) {
    if (options_.pointerInput) pointers_.emplace(*options_.pointerInput);
  }

  bool Open(std::string* problem);
  void Run();

 private:
  void HandleEvents(bool& running);
  // Tells the scene and the pointer input where the field is now (the window may have been resized).
  void FollowScreen();
  // The scene's first active camera, remembered while it lives; null when there is none.
  Camera* FindCamera();
  ScreenMapping CurrentMapping();
  // Runs this frame's ticks on the worker, and lists what they leave to draw, while this thread presents the frame
  // built last.
  double TickBesidePresent(int ticks);
  // Draws the scene into the renderer's queue (and the screenshot, on the last frame).
  void BuildFrame(bool last);
  // Presents the frame built last, if it is not yet.
  void PresentBuilt();

  const WindowOptions& options_;
  Scene& scene_;
  Stopwatch sinceStart_;
  sdl::Subsystem video_{SDL_INIT_VIDEO};
  sdl::TtfLibrary ttf_;
  sdl::Window window_;
  sdl::Renderer renderer_;
  std::optional<TextCache> text_;
  std::optional<SceneRenderer> sceneRenderer_;
  std::optional<FrameFences> fences_;
  ApplicationEvents lifecycle_;
  std::optional<PointerFeed> pointers_;
  std::optional<TextFeed> keyboard_;
  Ref<Camera> camera_;
  bool lockstep_ = false;
  bool pacedByDisplay_ = false;
  bool frameQueued_ = false;  // a presented frame the driver may not have finished
  bool built_ = false;        // a frame drawn into the renderer's queue and not yet presented
  FrameWorker worker_;
};

bool WindowSession::Open(std::string* problem) {
  if (!video_.Ok()) {
    *problem = std::string("Cannot start the video system: ") + SDL_GetError();
    return false;
  }
  if (!ttf_.Ok()) {
    *problem = std::string("Cannot start the font renderer: ") + TTF_GetError();
    return false;
  }
  std::optional<FontFiles> fonts = FindFonts(options_.fontFolder, problem, options_.systemFonts);
  if (!fonts) return false;
  // Touches arrive as finger events; the mouse copies SDL would also make of them are filtered out.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(1, options_.width), std::max(1, options_.height),
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    *problem = std::string("Cannot open the window: ") + SDL_GetError();
    return false;
  }
  LeaveCoresForTheFrameLoop();
  renderer_ = CreateRenderer(window_.get(), options_.vsync);
  if (!renderer_) {
    *problem = std::string("Cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  fences_.emplace(renderer_.get());
  LowerPriorityOfThreads("llvmpipe-", kSoftwareRasterNice);
  text_.emplace(renderer_.get(), *fonts);
  if (!text_->Open(problem)) return false;
  sceneRenderer_.emplace(renderer_.get(), *text_);
  if (options_.textInput) keyboard_.emplace(*options_.textInput);

  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_.get(), &info);
  lockstep_ = options_.lockstep || HeadlessDriver();
  pacedByDisplay_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !HeadlessDriver();
  log::Info("Window {}x{} on {} ({}{})", options_.width, options_.height, SDL_GetCurrentVideoDriver(), info.name,
            lockstep_ ? ", one tick per frame" : "");
  if (!lockstep_) {
    const double base = scene_.Time().realtimeSinceStartup;
    const Stopwatch clock;
    scene_.SetRealtimeSource([base, clock] { return base + clock.Seconds(); });
  }
  return true;
}

Camera* WindowSession::FindCamera() {
  Camera* camera = camera_.Get();
  if (camera && camera->IsActiveAndEnabled()) return camera;
  camera = nullptr;
  scene_.ForEachObject([&](SceneObject& object) {
    if (camera || !object.ActiveInHierarchy()) return;
    if (Camera* found = object.GetComponent<Camera>(); found && found->Enabled()) camera = found;
  });
  camera_ = camera ? camera->RefAs<Camera>() : Ref<Camera>();
  return camera;
}

ScreenMapping WindowSession::CurrentMapping() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  WorldView view = options_.view;
  if (const Camera* camera = FindCamera()) view = {camera->Object().Position().XY(), camera->orthographicSize};
  return ScreenMapping(FitAspect(width, height, options_.aspect), view);
}

void WindowSession::HandleEvents(bool& running) {
  if (pointers_) pointers_->FollowCursorRequest();
  if (keyboard_) keyboard_->FollowFocus();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) running = false;
    if (keyboard_) keyboard_->FollowFocus();
    if (keyboard_ && keyboard_->Handle(event)) continue;
    const bool back = event.type == SDL_KEYDOWN && !event.key.repeat &&
                      (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK);
    if (back && options_.backKey) options_.backKey->Press();
    if (event.type == SDL_KEYDOWN && !event.key.repeat && options_.pointerInput)
      for (const auto& [key, element] : options_.keyTaps)
        if (event.key.keysym.sym == key && scene_.FindByName(element)) options_.pointerInput->Tap(element);
    lifecycle_.Handle(event);
    if (pointers_) {
      int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
      SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
      SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight);
      pointers_->Handle(event, CurrentMapping().GetViewport(),
                        {static_cast<float>(windowWidth), static_cast<float>(windowHeight)},
                        {static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
    }
  }
}

void WindowSession::FollowScreen() {
  const ScreenMapping mapping = CurrentMapping();
  const Viewport& viewport = mapping.GetViewport();
  scene_.SetScreenSize({static_cast<float>(viewport.width), static_cast<float>(viewport.height)});
  if (Camera* camera = FindCamera()) camera->MatchScreen(scene_.ScreenSize());
}

void WindowSession::BuildFrame(bool last) {
  sceneRenderer_->Draw(scene_, CurrentMapping());
  built_ = true;
  if (last && !options_.screenshotPath.empty()) {
    std::string problem;
    if (SaveScreenshot(renderer_.get(), options_.screenshotPath, &problem))
      log::Info("Screenshot written to {}", options_.screenshotPath);
    else
      log::Error("Cannot write the screenshot {}: {}", options_.screenshotPath, problem);
  }
}

void WindowSession::PresentBuilt() {
  if (!built_) return;
  built_ = false;
  if (frameQueued_ && fences_->Available()) {
    // Without a display nothing makes the GL driver finish a frame before the next is queued, and queued frames
    // pile up in memory. Waiting for the frame before the last one keeps memory flat and frame times true while
    // the driver draws the last frame as this one is presented (a GPU with a display works the same way).
    fences_->WaitUntilAtMost(1);
  } else if (frameQueued_) {
    // Without fences, reading back one pixel waits for the last frame.
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_.get(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    frameQueued_ = false;
  }
  SDL_RenderPresent(renderer_.get());
  frameQueued_ = !pacedByDisplay_ && HeadlessDriver();
  if (frameQueued_) fences_->MarkPresented();
}

double WindowSession::TickBesidePresent(int ticks) {
  double tickSeconds = 0;
  // The present hands the driver the draws queued while building; Mesa's software GL then spends as long on this
  // thread as the ticks take, and neither touches what the other does. The scene is left to the worker until
  // Wait returns. No rendering or window call is made there; the game's sounds reach SDL_mixer, which takes its
  // own lock.
  worker_.Start([this, ticks, &tickSeconds] {
    const Stopwatch clock;
    for (int i = 0; i < ticks; ++i) scene_.Tick(FrameTime::kTickSeconds);
    tickSeconds = clock.Seconds();
    sceneRenderer_->Collect(scene_);
  });
  PresentBuilt();
  worker_.Wait();
  return tickSeconds;
}

void WindowSession::Run() {
  TickAccumulator accumulator(FrameTime::kTickSeconds, options_.maxTicksPerFrame);
  Stopwatch frameClock;
  double lastFrameStart = 0;
  int64_t frame = 0;
  bool running = true;
  while (running) {
    const bool wasPaused = lifecycle_.Paused();
    FollowScreen();
    HandleEvents(running);
    if (lifecycle_.Paused() && running) {
      PresentBuilt();
      SDL_WaitEventTimeout(nullptr, 100);  // nothing to show while minimised; wake for the next event
      continue;
    }
    const double frameStart = frameClock.Seconds();
    if (wasPaused) accumulator.Reset();
    const int ticks =
        lockstep_ ? 1 : accumulator.Advance(frame == 0 ? FrameTime::kTickSeconds : frameStart - lastFrameStart);
    lastFrameStart = frameStart;
    const double tickSeconds = TickBesidePresent(ticks);
    const double ticked = frameClock.Seconds();

    ++frame;
    const bool last = !running || (options_.frames > 0 && frame >= options_.frames);
    BuildFrame(last);
    // The first frame goes out at once (it is what start-up waits for), and so does the last.
    if (frame == 1 || last) PresentBuilt();
    const double drawn = frameClock.Seconds();
    if (options_.onFrame)
      options_.onFrame({frame, ticks, tickSeconds, drawn - ticked, drawn - frameStart, sinceStart_.Seconds()});
    if (last) break;
    if (options_.betweenFrames && !options_.betweenFrames()) break;
    if (!lockstep_ && !pacedByDisplay_) {
      // Without vsync, sleep out the rest of the tick instead of spinning.
      const double spare = FrameTime::kTickSeconds - (frameClock.Seconds() - frameStart);
      if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000));
    }
  }
  PresentBuilt();
  scene_.SendApplicationQuit();
}

}  // namespace

int RunWindow(const WindowOptions& options, Scene& scene) {
  WindowSession session(options, scene);
  std::string problem;
  if (!session.Open(&problem)) {
    log::Error("{}", problem);
    return 1;
  }
  session.Run();
  return 0;
}

}  // namespace gf
