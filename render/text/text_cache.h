#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "render/draw/atlas_pages.h"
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

// One rendered line of text: a whole texture, or a region of a shared page.
struct TextTexture {
  SDL_Texture* texture = nullptr;  // owned by the cache; valid until the next BeginFrame at least
  int width = 0;  // pixels of the line's box, which lays lines out: the font's full height, ascent to descent
  int height = 0;
  // The part of the box that glyphs (and their outline) cover, in pixels from its top-left, and where it lies
  // in the texture (normalised). Only this part is drawn: the box of a floating number is mostly empty space
  // above and below the digits, and a software renderer pays for every pixel of a quad, empty or not. Empty
  // (zero width) for a line of spaces.
  SDL_Rect ink{0, 0, 0, 0};
  SDL_FRect uv{0, 0, 1, 1};
};

// What a piece of text looks like; part of the cache key.
struct TextStyle {
  int pixelSize = 24;
  bool bold = false;
  Color colour;
  int outlinePixels = 0;  // a dark edge around the glyphs, 0 for none
  Color outlineColour{0.1f, 0.07f, 0.2f, 1};
  // Kept on a page shared with other such lines, so hundreds of labels draw in one batch: for short lines that
  // come back again and again (floating numbers). Lines that change every frame (a counting balance) are better
  // in textures of their own: writing into a page the driver is still drawing from waits for it.
  // A shared line must be drawn upright at its own size, on whole pixels: pages are sampled texel for pixel,
  // without filtering, which on a software renderer costs about a third less per pixel than filtering, and
  // floating numbers are most of the pixels a busy frame draws.
  bool shared = false;
};

// Renders text with SDL_ttf into textures kept by (text, size, weight, colour, outline, sharing); entries unused
// for a while are dropped once there are many, since numbers keep changing. Shared lines are packed on a few
// pages, which start over when they are full.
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
  size_t SharedPages() const { return pages_.PageCount(); }

  static constexpr int kPageWidth = 1024;  // the driver keeps every texel of a page in memory
  static constexpr int kPageHeight = 512;
  static constexpr int kSharedLimit = 256;  // wider or taller lines get a texture of their own
  static constexpr size_t kMaxPages = 2;
  static constexpr int kGutter = 1;  // texels of repeated edge around each line, so filtering stays inside it

 private:
  struct Entry {
    sdl::Texture owner;  // empty for a region of a shared page
    TextTexture text;
    uint64_t lastUsedFrame = 0;
  };
  TTF_Font* FontFor(int pixelSize, bool bold, int outline);
  std::optional<Entry> Render(std::string_view text, const TextStyle& style);
  // Copies the inked part of the rendered line onto a shared page; false when it does not fit or no page can
  // be made.
  bool PlaceOnPage(SDL_Surface& line, const SDL_Rect& ink, Entry& entry);
  void BuildKey(std::string_view text, const TextStyle& style);

  SDL_Renderer* renderer_;
  FontFiles files_;
  struct OpenFont {
    sdl::Font font;
    int size = 0;
  };
  std::map<std::pair<bool, int>, OpenFont> fonts_;
  std::unordered_map<std::string, Entry> entries_;
  AtlasPages pages_;
  std::string key_;        // reused between lookups: hundreds of labels ask every frame
  size_t ownedBytes_ = 0;  // of the lines in textures of their own
  uint64_t frame_ = 0;
};

}  // namespace gf
