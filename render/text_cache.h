#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/core/math.h"
#include "render/sdl_handles.h"

namespace gf {

// The two typefaces: DejaVu Sans for body text, DejaVu Sans Bold for numbers and titles.
struct FontFiles {
  std::string regular;
  std::string bold;
};

// Finds DejaVuSans.ttf and DejaVuSans-Bold.ttf in folder (when not empty), else in the system's font folders
// (unless systemFolders is false). On failure returns nothing and explains what is missing in *problem.
std::optional<FontFiles> FindFonts(const std::string& folder, std::string* problem, bool systemFolders = true);

// One rendered line of text.
struct TextTexture {
  SDL_Texture* texture = nullptr;  // owned by the cache
  int width = 0;
  int height = 0;
};

// What a piece of text looks like; part of the cache key.
struct TextStyle {
  int pixelSize = 24;
  bool bold = false;
  Color colour;
  int outlinePixels = 0;  // a dark edge around the glyphs, 0 for none
  Color outlineColour{0.1f, 0.07f, 0.2f, 1};
};

// Renders text with SDL_ttf into textures kept by (text, size, weight, colour, outline); entries unused for a
// while are dropped once there are many, since floating numbers keep changing.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontFiles files);

  // Opens the fonts once to prove the files load; false (with *problem) when they do not.
  bool Open(std::string* problem);
  // The texture of one line of UTF-8 text; null for empty text or when rendering fails (logged).
  const TextTexture* Get(std::string_view text, const TextStyle& style);
  // Size in pixels of a line without rendering it.
  std::pair<int, int> Measure(std::string_view text, int pixelSize, bool bold);
  void BeginFrame();
  size_t EntryCount() const { return entries_.size(); }

 private:
  struct Entry {
    sdl::Texture owner;
    TextTexture text;
    uint64_t lastUsedFrame = 0;
  };
  TTF_Font* FontFor(int pixelSize, bool bold, int outline);
  std::optional<Entry> Render(std::string_view text, const TextStyle& style);

  SDL_Renderer* renderer_;
  FontFiles files_;
  struct OpenFont {
    sdl::Font font;
    int size = 0;
  };
  std::map<std::pair<bool, int>, OpenFont> fonts_;
  std::unordered_map<std::string, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace gf
