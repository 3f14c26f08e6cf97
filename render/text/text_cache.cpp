/*
 * Turns lines of text into textures and keeps them under a key made of the text and its style. A
 * lookup that misses renders the glyphs, lays them over an outline if one is wanted, finds the
 * inked part, and then either copies that part to a shared page or uploads the whole line as its
 * own texture. The two kinds are dropped differently: own textures one by one by age, shared lines
 * all together when the pages start over. Both happen only in BeginFrame, so pointers handed out
 * during a frame hold until it is next called.
 */
#include "render/text/text_cache.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace gf {
namespace {

// Up to this many entries, shared ones included, nothing is dropped for age unless the byte budget
// is exceeded.
constexpr size_t kKeepEntries = 256;
constexpr uint64_t kStaleFrames = 120;
// Lines in textures of their own past this many bytes go as soon as a frame has not used them: a balance that
// counts up on every strike is a new texture every frame, and a few hundred large ones are tens of megabytes.
constexpr size_t kOwnedBudget = 2 << 20;
// Shared lines are sampled texel for pixel (see TextStyle::shared).
constexpr AtlasPageFormat kPageFormat{TextCache::kPageWidth, TextCache::kPageHeight, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_ScaleModeNearest, TextCache::kGutter};

SDL_Color ToSdl(Color colour) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
}

// Opacity is left out: it is applied when the texture is drawn.
uint32_t Packed(Color colour) {
  // Forcing the opacity makes the low byte 255 for every colour, so a red at half opacity and a
  // solid red both pack to ff0000ff and find the same texture.
  colour.a = 1;
  const SDL_Color c = ToSdl(colour);
  return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
}

// The smallest rectangle holding every texel with any opacity; empty for a fully transparent line. The fonts
// render 32-bit surfaces with alpha; another format is taken as inked all over.
SDL_Rect InkBounds(SDL_Surface& line) {
  const SDL_Rect whole{0, 0, line.w, line.h};
  if (line.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(&line) != 0) return whole;
  // The bounds start inside out, so the first inked texel sets all four; right still at -1
  // afterwards means there was none.
  int left = line.w, right = -1, top = line.h, bottom = -1;
  for (int y = 0; y < line.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(line.pixels) + y * line.pitch);
    for (int x = 0; x < line.w; ++x) {
      // In ARGB8888 the alpha is the top byte of the 32-bit value.
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  SDL_UnlockSurface(&line);
  if (right < 0) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// Folders are tried in order, the caller's first, and one counts only if it holds both files, so
// the two weights always come from the same place. The error code overload makes an unreadable
// folder a miss instead of an exception.
std::optional<FontFiles> FindFonts(const std::string& folder, std::string* problem, bool systemFolders) {
  std::vector<std::filesystem::path> folders;
  if (!folder.empty()) folders.emplace_back(folder);
  if (systemFolders)
    for (const char* system : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                               "/usr/local/share/fonts"})
      folders.emplace_back(system);
  for (const auto& candidate : folders) {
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

TextCache::TextCache(SDL_Renderer* renderer, FontFiles files)
    : renderer_(renderer), files_(std::move(files)), pages_(renderer, kPageFormat) {}

// The size is only a probe: the faces opened here stay in fonts_ and are resized by later calls.
// Outlined faces are opened when first needed.
bool TextCache::Open(std::string* problem) {
  for (bool bold : {false, true}) {
    if (FontFor(24, bold, 0)) continue;
    if (problem)
      *problem = fmt::format("Cannot open the font {}: {}", bold ? files_.bold : files_.regular, TTF_GetError());
    return false;
  }
  return true;
}

// Returns the face set to pixelSize, or null if it cannot be opened or resized. The face is
// shared, so a later call with the same weight and outline but another size changes it under an
// earlier pointer: use the result before asking again.
TTF_Font* TextCache::FontFor(int pixelSize, bool bold, int outline) {
  // One face per weight and outline, resized on demand: opening a face parses the whole font file, resizing
  // does not.
  const auto key = std::make_pair(bold, outline);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    sdl::Font font(TTF_OpenFont((bold ? files_.bold : files_.regular).c_str(), pixelSize));
    if (!font) return nullptr;
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    // The outline is a setting of the face itself, which is why it is part of the key.
    if (outline > 0) TTF_SetFontOutline(font.get(), outline);
    it = fonts_.emplace(key, OpenFont{std::move(font), pixelSize}).first;
  }
  OpenFont& open = it->second;
  // The recorded size changes only when the resize succeeds, so after a failure the next call
  // tries again.
  if (open.size != pixelSize && TTF_SetFontSize(open.font.get(), pixelSize) == 0) open.size = pixelSize;
  return open.size == pixelSize ? open.font.get() : nullptr;
}

// Uses the face without an outline, so an outlined line renders larger than this. Both sizes are 0
// if the font cannot be had.
std::pair<int, int> TextCache::Measure(std::string_view text, int pixelSize, bool bold) {
  TTF_Font* font = FontFor(std::max(1, pixelSize), bold, 0);
  int width = 0, height = 0;
  if (font) TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height);
  return {width, height};
}

// Bold "12" at size 24 in white, without outline and not shared, becomes 12|24|1|ffffffff|0|0|0.
// Six numeric fields always follow the text, so a text that itself contains the separator cannot
// be mistaken for another key. A new style field that changes the pixels must be added here, or
// lines would get each other's textures.
void TextCache::BuildKey(std::string_view text, const TextStyle& style) {
  char digits[16];
  auto number = [&](uint32_t value, int base) {
    key_ += '|';
    key_.append(digits, std::to_chars(digits, digits + sizeof digits, value, base).ptr);
  };
  key_.assign(text);
  number(static_cast<uint32_t>(style.pixelSize), 10);
  number(style.bold, 10);
  number(Packed(style.colour), 16);
  number(static_cast<uint32_t>(style.outlinePixels), 10);
  // Without an outline its colour has no effect, so it is left out and such lines share one entry.
  number(style.outlinePixels > 0 ? Packed(style.outlineColour) : 0u, 16);
  number(style.shared, 10);
}

const TextTexture* TextCache::Get(std::string_view text, const TextStyle& style) {
  if (text.empty()) return nullptr;
  BuildKey(text, style);
  auto it = entries_.find(key_);
  if (it == entries_.end()) {
    std::optional<Entry> rendered = Render(text, style);
    // A failure is not remembered: the next request renders, and logs, again.
    if (!rendered) return nullptr;
    it = entries_.emplace(key_, std::move(*rendered)).first;
  }
  it->second.lastUsedFrame = frame_;
  // Elements of an unordered_map stay where they are when others are added, so this pointer
  // survives further lookups in the frame.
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
    // This is a different face from the one above, since the outline is in its key, so fetching it
    // leaves the first untouched. If it cannot be had, the line is shown without its outline.
    TTF_Font* outlined = FontFor(size, style.bold, style.outlinePixels);
    SDL_Color edge = ToSdl(style.outlineColour);
    sdl::Surface outline(outlined ? TTF_RenderUTF8_Blended(outlined, line.c_str(), edge) : nullptr);
    if (outline) {
      SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
      // The outlined rendering reaches outlinePixels further on every side, so the plain glyphs
      // are moved in by that much to sit in its middle.
      SDL_Rect place{style.outlinePixels, style.outlinePixels, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs.get(), nullptr, outline.get(), &place);
      result = std::move(outline);
    }
  }
  if (!result) result = std::move(glyphs);

  const SDL_Rect ink = InkBounds(*result);
  Entry entry;
  // A line that cannot go on a page falls through to a texture of its own.
  if (style.shared && PlaceOnPage(*result, ink, entry)) return entry;
  sdl::Texture texture(SDL_CreateTextureFromSurface(renderer_, result.get()));
  if (!texture) {
    log::Error("Cannot create a text texture: {}", SDL_GetError());
    return std::nullopt;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  const float width = static_cast<float>(result->w), height = static_cast<float>(result->h);
  entry.text = {texture.get(),
                result->w,
                result->h,
                ink,
                {static_cast<float>(ink.x) / width, static_cast<float>(ink.y) / height,
                 static_cast<float>(ink.w) / width, static_cast<float>(ink.h) / height}};
  entry.owner = std::move(texture);
  // Counted at 4 bytes per texel; BeginFrame subtracts the same product from the stored width and
  // height, so the two must stay in step.
  ownedBytes_ += static_cast<size_t>(result->w) * static_cast<size_t>(result->h) * 4;
  return entry;
}

bool TextCache::PlaceOnPage(SDL_Surface& line, const SDL_Rect& ink, Entry& entry) {
  // The gutter counts on both sides, so the largest ink accepted is 254 texels each way. A line of
  // spaces has no ink and is refused too.
  if (ink.w <= 0 || ink.h <= 0 || ink.w + 2 * kGutter > kSharedLimit || ink.h + 2 * kGutter > kSharedLimit)
    return false;
  sdl::Surface converted(SDL_ConvertSurfaceFormat(&line, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!converted || SDL_LockSurface(converted.get()) != 0) return false;
  // Points at the first inked texel: with ink at (3, 5) and a pitch of 240 that is byte 5 * 240 +
  // 3 * 4 = 1212. The full pitch is passed on, so each step down still skips a whole row of the
  // line.
  const auto* inked = static_cast<const uint8_t*>(converted->pixels) + ink.y * converted->pitch + ink.x * 4;
  std::optional<AtlasRegion> region = pages_.Add(inked, converted->pitch, ink.w, ink.h);
  SDL_UnlockSurface(converted.get());
  if (!region) {
    log::Error("Cannot create a text page: {}", SDL_GetError());
    return false;
  }
  // The box keeps the full line's size for layout while uv covers the ink alone. The owner stays
  // empty, which is how BeginFrame recognises a shared line.
  entry.text = {region->texture, line.w, line.h, ink, region->uv};
  return true;
}

void TextCache::BeginFrame() {
  ++frame_;
  // Tested only between frames, so a frame may run past the limit without losing lines it has
  // already fetched.
  if (pages_.PageCount() > kMaxPages) {
    // Regions cannot be freed one by one: start the pages over; the lines still shown are rendered again.
    std::erase_if(entries_, [](const auto& entry) { return !entry.second.owner; });
    // The entries on the pages are removed first, so none is left pointing into a page that has
    // been given up.
    pages_.Clear();
  }
  const bool overBudget = ownedBytes_ > kOwnedBudget;
  if (entries_.size() <= kKeepEntries && !overBudget) return;
  // frame_ has already advanced, so a line used in the frame just finished has age 1 and stays
  // even over budget, while age 2 goes. Otherwise a line last used in frame 500 can go from frame
  // 621 on.
  const uint64_t stale = overBudget ? 1 : kStaleFrames;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const Entry& entry = it->second;
    // Dropping a shared line alone would free no room on its page, so those are passed over.
    if (!entry.owner || frame_ - entry.lastUsedFrame <= stale) {
      ++it;
      continue;
    }
    // Must come before the erase, which destroys what entry refers to.
    ownedBytes_ -= static_cast<size_t>(entry.text.width) * static_cast<size_t>(entry.text.height) * 4;
    it = entries_.erase(it);
  }
}

}  // namespace gf
