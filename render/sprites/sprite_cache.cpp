#include "render/sprites/sprite_cache.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <thread>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "render/paint/pixel_canvas.h"
#include "render/sprites/face_composite.h"

namespace gf {
namespace {
constexpr size_t kKeepTextures = 400;   // below this many nothing is dropped
constexpr uint64_t kStaleFrames = 180;  // unused this long, a texture may go
// Past this many bytes in textures of their own, those a frame has not used go at once: a bar that eases to a new
// width is a new drawing every few pixels.
constexpr size_t kOwnedBudget = 8 << 20;
constexpr AtlasPageFormat kAtlasFormat{SpriteCache::kAtlasWidth, SpriteCache::kAtlasHeight, SDL_PIXELFORMAT_RGBA32,
                                       SDL_ScaleModeLinear, SpriteCache::kGutter};

uint32_t Packed(Color colour) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return byte(colour.r) << 16 | byte(colour.g) << 8 | byte(colour.b);
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer), atlas_(renderer, kAtlasFormat) {}

int SpriteCache::SizeClass(float pixelHeight) {
  int size = 16;
  while (size < 512 && static_cast<float>(size) < pixelHeight) size *= 2;
  return size;
}

const std::optional<SpriteRecipe>& SpriteCache::RecipeOf(std::string_view name) {
  auto it = recipes_.find(name);
  if (it != recipes_.end()) return it->second;
  std::optional<SpriteRecipe> recipe = FindSpriteRecipe(name);
  if (!recipe) log::Error("Unknown sprite '{}'", name);
  return recipes_.emplace(std::string(name), std::move(recipe)).first->second;
}

const SpriteTexture* SpriteCache::Get(std::string_view name, float pixelHeight, Color colour) {
  const std::optional<SpriteRecipe>& recipe = RecipeOf(name);
  if (!recipe) return nullptr;
  key_.assign(name);
  return Find(*recipe, SizeClass(pixelHeight), recipe->aspect, colour);
}

const SpriteTexture* SpriteCache::GetWithFace(std::string_view body, std::string_view eyes, bool mirrorRightEye,
                                              std::string_view mouth, float pixelHeight, Color colour) {
  composedName_.assign(body);
  composedName_ += '+';
  composedName_ += eyes;
  if (mirrorRightEye) composedName_ += '~';
  composedName_ += '+';
  composedName_ += mouth;
  auto it = recipes_.find(composedName_);
  if (it == recipes_.end()) {
    const std::optional<SpriteRecipe>& bodyRecipe = RecipeOf(body);
    const std::optional<SpriteRecipe>& eyeRecipe = RecipeOf(eyes);
    const std::optional<SpriteRecipe>* mouthRecipe = mouth.empty() ? nullptr : &RecipeOf(mouth);
    std::optional<SpriteRecipe> composed;
    if (bodyRecipe && eyeRecipe && (!mouthRecipe || *mouthRecipe))
      composed = ComposeWithFace(*bodyRecipe, *eyeRecipe, mirrorRightEye, mouthRecipe ? &**mouthRecipe : nullptr);
    it = recipes_.emplace(composedName_, std::move(composed)).first;
  }
  if (!it->second) return nullptr;
  key_.assign(composedName_);
  return Find(*it->second, SizeClass(pixelHeight), it->second->aspect, colour);
}

const SpriteTexture* SpriteCache::GetSized(std::string_view name, float pixelWidth, float pixelHeight, Color colour) {
  const std::optional<SpriteRecipe>& recipe = RecipeOf(name);
  if (!recipe) return nullptr;
  if (!recipe->sizedToFit) return Get(name, pixelHeight, colour);
  auto step = [](float pixels) { return std::clamp(static_cast<int>(std::lround(pixels / 4)) * 4, 8, 2048); };
  const int height = step(pixelHeight);
  const int width = recipe->stretchesAcross ? std::min(step(pixelWidth), 2 * height) : step(pixelWidth);
  key_.assign(name);
  key_ += fmt::format("@{}", width);
  return Find(*recipe, height, static_cast<float>(width) / static_cast<float>(height), colour);
}

const SpriteTexture* SpriteCache::Find(const SpriteRecipe& recipe, int height, float aspect, Color colour) {
  // Built by hand: this runs several times per ball per frame.
  char digits[24];
  key_ += '#';
  key_.append(digits, std::to_chars(digits, digits + sizeof digits, height).ptr);
  if (recipe.paintsColour) {
    key_ += '#';
    key_.append(digits, std::to_chars(digits, digits + sizeof digits, Packed(colour), 16).ptr);
  }
  auto it = entries_.find(key_);
  if (it == entries_.end() && collecting_) {
    if (pendingKeys_.insert(key_).second) pending_.push_back({key_, &recipe, height, aspect, colour});
    standIn_ = {nullptr, {0, 0, 1, 1}, height, height, aspect, recipe.margin, recipe.paintsColour, recipe.face};
    return &standIn_;
  }
  if (it == entries_.end()) {
    std::optional<Entry> painted = Paint(recipe, height, aspect, colour);
    if (!painted) return nullptr;
    if (painted->owner) ownedBytes_ += static_cast<size_t>(painted->sprite.width) * painted->sprite.height * 4;
    it = entries_.emplace(key_, std::move(*painted)).first;
  }
  it->second.lastUsedFrame = frame_;
  return &it->second.sprite;
}

SpriteCache::Pixels SpriteCache::Render(const SpriteRecipe& recipe, int boxHeight, float aspect, Color colour) {
  const float totalHeight = 1 + 2 * recipe.margin;
  const float totalWidth = aspect + 2 * recipe.margin;
  Pixels result;
  result.height = std::max(2, static_cast<int>(std::lround(static_cast<float>(boxHeight) * totalHeight)));
  result.width =
      std::max(2, static_cast<int>(std::lround(static_cast<float>(result.height) * totalWidth / totalHeight)));
  PixelCanvas canvas(result.width, result.height, {-totalWidth / 2, -totalHeight / 2},
                     {totalWidth / 2, totalHeight / 2});
  recipe.paint(canvas, colour);
  result.rgba = canvas.ToRgba8();
  return result;
}

std::optional<SpriteCache::Entry> SpriteCache::Paint(const SpriteRecipe& recipe, int boxHeight, float aspect,
                                                     Color colour) {
  return Upload(recipe, aspect, Render(recipe, boxHeight, aspect, colour));
}

std::optional<SpriteCache::Entry> SpriteCache::Upload(const SpriteRecipe& recipe, float aspect, const Pixels& painted) {
  const int width = painted.width;
  const int height = painted.height;
  const std::vector<uint8_t>& pixels = painted.rgba;
  Entry entry;
  entry.sprite = {nullptr,     {0, 0, 1, 1},          width, height, aspect, recipe.margin, recipe.paintsColour,
                  recipe.face, recipe.stretchesAcross};
  // Drawings sized to their box (the interface's) come in new sizes while the game runs: writing one into a page
  // the driver is still drawing from would wait for it, so they get textures of their own. The interface draws
  // its pieces one by one anyway. Everything else shares pages even when it comes late and has to wait: Mesa's
  // software GL keeps about 110 KB for every texture, however small, and a hundred late eyes and mouths would
  // cost more memory than their waits cost time.
  if (width <= kAtlasLimit && height <= kAtlasLimit && !recipe.sizedToFit) {
    if (std::optional<AtlasRegion> region = atlas_.Add(pixels.data(), width * 4, width, height)) {
      entry.sprite.texture = region->texture;
      entry.sprite.uv = region->uv;
      return entry;
    }
  }
  sdl::Texture texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
  if (!texture) {
    log::Error("Cannot create a sprite texture: {}", SDL_GetError());
    return std::nullopt;
  }
  SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  entry.sprite.texture = texture.get();
  entry.owner = std::move(texture);
  return entry;
}

void SpriteCache::BeginCollecting() {
  collecting_ = true;
  pending_.clear();
  pendingKeys_.clear();
}

size_t SpriteCache::PaintCollected() {
  collecting_ = false;
  std::vector<Pixels> painted(pending_.size());
  // Painting is pure arithmetic on each drawing's own canvas: spread it over a few threads. Textures are made
  // on this thread afterwards, as the renderer requires.
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < pending_.size(); i = next++)
      painted[i] = Render(*pending_[i].recipe, pending_[i].height, pending_[i].aspect, pending_[i].colour);
  };
  std::vector<std::thread> workers;
  for (size_t t = 1; t < std::min(threads, pending_.size()); ++t) workers.emplace_back(work);
  work();
  for (auto& worker : workers) worker.join();
  for (size_t i = 0; i < pending_.size(); ++i) {
    std::optional<Entry> entry = Upload(*pending_[i].recipe, pending_[i].aspect, painted[i]);
    if (!entry) continue;
    if (entry->owner) ownedBytes_ += static_cast<size_t>(entry->sprite.width) * entry->sprite.height * 4;
    entry->lastUsedFrame = frame_;
    entries_.emplace(pending_[i].key, std::move(*entry));
  }
  const size_t count = pending_.size();
  pending_.clear();
  pendingKeys_.clear();
  return count;
}

void SpriteCache::BeginFrame() {
  ++frame_;
  if (atlas_.PageCount() > kMaxPages) {
    // Regions cannot be freed one by one: start the atlas over and repaint what is still used.
    std::erase_if(entries_, [](const auto& entry) { return !entry.second.owner; });
    atlas_.Clear();
  }
  const bool overBudget = ownedBytes_ > kOwnedBudget;
  if (entries_.size() > kKeepTextures || overBudget) DropStale(overBudget ? 1 : kStaleFrames);
}

void SpriteCache::DropStale(uint64_t staleFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner && frame_ - it->second.lastUsedFrame > staleFrames) {
      ownedBytes_ -= static_cast<size_t>(it->second.sprite.width) * it->second.sprite.height * 4;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gf
