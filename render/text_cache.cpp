/*
 * Turns single lines of text into SDL textures and hands out the same texture for as long as text
 * and look repeat. FindFonts supplies the two file paths the cache is built with, and Open tries
 * both before the first text is needed. Get looks a line up by a key made of text and style; on a
 * miss Render draws it with a face from FontFor and the result is stored. BeginFrame advances the
 * frame counter that Get stamps on entries, so it has to run once per frame for their age to mean
 * anything.
 */
#include "render/text_cache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace gf {
namespace {

// This starts the cleaning and is no cap: a frame that shows 300 different texts keeps all 300.
constexpr size_t kKeepEntries = 256;
constexpr uint64_t kStaleFrames = 120;

SDL_Color ToSdl(Color colour) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
}

// Opacity is left out: it is applied when the texture is drawn.
uint32_t Packed(Color colour) {
  // With alpha fixed at 1 the low byte is always ff, so opaque and half-faded red both give
  // ff0000ff and share one key.
  colour.a = 1;
  const SDL_Color c = ToSdl(colour);
  return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
}

}  // namespace

std::optional<FontFiles> FindFonts(const std::string& folder, std::string* problem, bool systemFolders) {
  std::vector<std::filesystem::path> folders;
  if (!folder.empty()) folders.emplace_back(folder);
  if (systemFolders)
    for (const char* system : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                               "/usr/local/share/fonts"})
      folders.emplace_back(system);
  for (const auto& candidate : folders) {
    // The error_code overloads report a missing or unreadable folder as false instead of throwing,
    // so the search moves on to the next candidate. Both files must lie in the same folder.
    std::error_code error;
    const auto regular = candidate / "DejaVuSans.ttf";
    const auto bold = candidate / "DejaVuSans-Bold.ttf";
    if (std::filesystem::is_regular_file(regular, error) && std::filesystem::is_regular_file(bold, error))
      return FontFiles{regular.string(), bold.string()};
  }
  if (problem) {
    *problem = "Cannot find the fonts DejaVuSans.ttf and DejaVuSans-Bold.ttf";
    if (!folder.empty()) *problem += fmt::format(" in {}", folder);
    if (!folder.empty() && systemFolders) *problem += " or";
    if (systemFolders) *problem += " in the system font folders (/usr/share/fonts/truetype/dejavu)";
    *problem += "; install the package fonts-dejavu-core";
  }
  return std::nullopt;
}

TextCache::TextCache(SDL_Renderer* renderer, FontFiles files) : renderer_(renderer), files_(std::move(files)) {}

bool TextCache::Open(std::string* problem) {
  // The faces opened here stay in fonts_ and serve later calls. Outlined faces are not tried; they
  // are opened when a style first asks for one.
  for (bool bold : {false, true}) {
    if (FontFor(24, bold, 0)) continue;
    if (problem)
      *problem = fmt::format("Cannot open the font {}: {}", bold ? files_.bold : files_.regular, TTF_GetError());
    return false;
  }
  return true;
}

TTF_Font* TextCache::FontFor(int pixelSize, bool bold, int outline) {
  // One face per weight and outline, resized on demand: opening a face parses the whole font file, resizing
  // does not.
  const auto key = std::make_pair(bold, outline);
  // The returned face is shared: a later call with the same weight and outline may resize it, so
  // use it before asking again.
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    sdl::Font font(TTF_OpenFont((bold ? files_.bold : files_.regular).c_str(), pixelSize));
    if (!font) return nullptr;
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    // The outline belongs to the key, so it is set once here and survives every resize.
    if (outline > 0) TTF_SetFontOutline(font.get(), outline);
    it = fonts_.emplace(key, OpenFont{std::move(font), pixelSize}).first;
  }
  OpenFont& open = it->second;
  // The size is recorded only when the resize succeeds. After a failure the face stays usable at
  // its old size and the caller gets null, not glyphs of the wrong size.
  if (open.size != pixelSize && TTF_SetFontSize(open.font.get(), pixelSize) == 0) open.size = pixelSize;
  return open.size == pixelSize ? open.font.get() : nullptr;
}

std::pair<int, int> TextCache::Measure(std::string_view text, int pixelSize, bool bold) {
  TTF_Font* font = FontFor(std::max(1, pixelSize), bold, 0);
  int width = 0, height = 0;
  // A string_view need not end in a zero, which SDL_ttf requires, hence the copy. Without a font
  // the result is 0 by 0, and an outline is not counted.
  if (font) TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height);
  return {width, height};
}

const TextTexture* TextCache::Get(std::string_view text, const TextStyle& style) {
  if (text.empty()) return nullptr;
  std::string key = fmt::format("{}|{}|{}|{:08x}|{}|{:08x}", text, style.pixelSize, style.bold, Packed(style.colour),
                                style.outlinePixels, style.outlinePixels > 0 ? Packed(style.outlineColour) : 0u);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    std::optional<Entry> rendered = Render(text, style);
    if (!rendered) return nullptr;
    it = entries_.emplace(std::move(key), std::move(*rendered)).first;
  }
  // Hits and new entries are both stamped. The pointer returned stays valid while other lines are
  // added, because unordered_map does not move its elements, but only until BeginFrame drops the
  // entry.
  it->second.lastUsedFrame = frame_;
  return &it->second.text;
}

std::optional<TextCache::Entry> TextCache::Render(std::string_view text, const TextStyle& style) {
  const int size = std::clamp(style.pixelSize, 4, 400);
  TTF_Font* font = FontFor(size, style.bold, 0);
  if (!font) {
    log::Error("Cannot open a font for text: {}", TTF_GetError());
    return std::nullopt;
  }
  const std::string line(text);
  SDL_Color colour = ToSdl(style.colour);
  colour.a = 255;  // opacity is applied when drawing, so fades reuse the texture
  sdl::Surface glyphs(TTF_RenderUTF8_Blended(font, line.c_str(), colour));
  if (!glyphs) {
    log::Error("Cannot render text '{}': {}", line, TTF_GetError());
    return std::nullopt;
  }
  sdl::Surface result;
  if (style.outlinePixels > 0) {
    // If the outlined face or its rendering fails, the plain glyphs are used, so the text still
    // appears without its edge.
    TTF_Font* outlined = FontFor(size, style.bold, style.outlinePixels);
    SDL_Color edge = ToSdl(style.outlineColour);
    sdl::Surface outline(outlined ? TTF_RenderUTF8_Blended(outlined, line.c_str(), edge) : nullptr);
    if (outline) {
      SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
      // The outlined picture is larger by the outline on each side, so with 3 pixels the plain
      // glyphs go at (3, 3) to sit centred on it.
      SDL_Rect place{style.outlinePixels, style.outlinePixels, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs.get(), nullptr, outline.get(), &place);
      result = std::move(outline);
    }
  }
  if (!result) result = std::move(glyphs);

  sdl::Texture texture(SDL_CreateTextureFromSurface(renderer_, result.get()));
  if (!texture) {
    log::Error("Cannot create a text texture: {}", SDL_GetError());
    return std::nullopt;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  Entry entry;
  // The raw pointer is taken before the move below empties texture.
  entry.text = {texture.get(), result->w, result->h};
  entry.owner = std::move(texture);
  return entry;
}

void TextCache::BeginFrame() {
  ++frame_;
  if (entries_.size() <= kKeepEntries) return;
  // An entry last used in frame 10 goes in frame 131 at the earliest, when its age of 121 exceeds
  // the limit.
  for (auto it = entries_.begin(); it != entries_.end();)
    it = frame_ - it->second.lastUsedFrame > kStaleFrames ? entries_.erase(it) : std::next(it);
}

}  // namespace gf
