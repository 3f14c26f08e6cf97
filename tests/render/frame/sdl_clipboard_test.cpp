/*
 * Sets text through SdlClipboard and reads it back through SDL itself.
 */
#include "render/frame/sdl_clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/offscreen_drivers.h"
#include "render/sdl_handles.h"

namespace gf {
namespace {

TEST(SdlClipboard, TheCopiedTextIsWhatTheDesktopClipboardHolds) {
  // Must come before the video subsystem starts, because SDL picks its driver then.
  testing::UseOffscreenDrivers();
  sdl::Subsystem video{SDL_INIT_VIDEO};
  ASSERT_TRUE(video.Ok()) << SDL_GetError();
  SdlClipboard clipboard;
  const std::string text = std::string("Git:main[") + std::string(40, 'f') + "]";
  ASSERT_TRUE(clipboard.SetText(text));
  // SDL hands over an allocated copy, which the caller must release with SDL_free.
  const std::unique_ptr<char, decltype(&SDL_free)> held(SDL_GetClipboardText(), SDL_free);
  EXPECT_EQ(std::string(held.get()), text);
}

}  // namespace
}  // namespace gf
