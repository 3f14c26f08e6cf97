#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "render/draw/view.h"

namespace gf {

class BackKey;
class PointerInput;
class TextInput;
class Scene;

// What one frame cost, reported once it is drawn. A frame is presented while the next one's ticks run, so its
// present is part of the next frame's cost; the first and the last are presented before they are reported.
struct FrameReport {
  int64_t frame = 0;             // 1 for the first frame
  int ticks = 0;                 // fixed ticks run before drawing it
  double tickSeconds = 0;        // time spent in those ticks (beside the previous frame's present)
  double drawSeconds = 0;        // time spent drawing it once the ticks and that present were done
  double frameSeconds = 0;       // the whole frame: from its ticks starting to its drawing done
  double sinceStartSeconds = 0;  // from entering RunWindow to this report
};

struct WindowOptions {
  std::string title = "Gloopfall";
  int width = 540;  // the window's initial size; the field keeps 9:16 inside it, letterboxed
  int height = 960;
  bool vsync = true;
  // Stop after this many presented frames; 0 runs until the window is closed.
  int64_t frames = 0;
  // When set, the last frame is written to this PNG file before exit.
  std::string screenshotPath;
  // Exactly one tick per frame whatever the clock says, so runs repeat frame for frame. Always on with the
  // offscreen and dummy video drivers, which have no display to keep time with.
  bool lockstep = false;
  int maxTicksPerFrame = 4;
  float aspect = 9.f / 16.f;
  WorldView view;           // the world box the field shows
  std::string fontFolder;   // where DejaVu Sans is, when not in the system's font folders
  bool systemFonts = true;  // also look in the system's font folders

  // Borrowed; when set, the mouse and touches drive the pointer input, and Escape (or a phone's back button)
  // presses the back key.
  PointerInput* pointerInput = nullptr;
  BackKey* backKey = nullptr;
  // Borrowed; when set, the keyboard types into its focused text field, and while one is focused the keys go
  // there only (Escape cancels the edit instead of pressing the back key).
  TextInput* textInput = nullptr;
  // Keys that press a UI element, as a finger tapping it would: the key (SDL's key code of an unmodified
  // character, such as '`') and the element's name. A key whose element is not in the scene does nothing.
  std::vector<std::pair<int, std::string>> keyTaps;
  // Called after every frame is drawn.
  std::function<void(const FrameReport&)> onFrame;
  // Called after every frame is drawn, before the next frame's ticks (a scene load the game asked for is carried
  // out there, so the frame that asked is shown without waiting for the load); false ends the run, as closing the
  // window would.
  std::function<bool()> betweenFrames;
};

// Opens the window and runs the scene until the window closes or the frame count is reached: the scene ticks
// at the fixed 60 Hz from an accumulator of real time, its realtime clock follows the real clock, its screen size
// follows the field's rectangle, and every frame draws the scene as its first active Camera sees it. Minimising pauses
// the scene's clock and reaches it as an application pause; focus changes reach it as application focus; leaving sends
// application quit. Returns 0, or 1 when the window, the renderer or the fonts cannot be had (the reason is logged).
// Main thread only. The scene's ticks run on a worker thread of the window's while this thread presents the
// previous frame; the callbacks, the input and the drawing stay on this thread, with the worker idle.
int RunWindow(const WindowOptions& options, Scene& scene);

}  // namespace gf
