/*
 * Draws the particles of one effect as a single batch of textured quads. Draw picks one sprite for
 * the whole effect, turns the visible particles into vertices and indices in pixel space, and
 * submits them in one call. The two buffers are members that are cleared and refilled on each
 * draw.
 */
#include "render/particle_drawer.h"

#include <algorithm>

#include "engine/core/particle_effect.h"
#include "render/draw_utils.h"

namespace gf {

void ParticleDrawer::Draw(const DrawItem& item, const ScreenMapping& mapping) {
  const ParticleEffect& effect = item.Particles();
  const auto& particles = effect.Particles();
  if (particles.empty()) return;
  const float ppu = mapping.PixelsPerUnit();
  float largest = 0;
  // One sprite serves all the particles, so the size asked for is that of the largest.
  for (const Particle& particle : particles) largest = std::max(largest, effect.SizeOf(particle));
  const SpriteTexture* sprite = cache_.Get(effect.sprite, largest * ppu, effect.startColor);
  if (!sprite) return;
  SDL_SetTextureColorMod(sprite->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(sprite->texture, 255);

  vertices_.clear();
  indices_.clear();
  // The margin lies on both sides of the sprite: a margin of 0.1 makes the quad 1.2 times the
  // particle's size.
  const float spread = 1 + 2 * sprite->margin;
  for (const Particle& particle : particles) {
    const float half = effect.SizeOf(particle) * ppu * spread / 2;
    if (half <= 0.05f) continue;
    const SDL_Color colour = ToSdlColor(effect.ColorOf(particle));
    if (colour.a == 0) continue;
    const Vec2 centre = mapping.ToPixels(effect.WorldPositionOf(particle));
    // Screen y points down: a counter-clockwise world turn is clockwise on screen.
    const Vec2 across = Rotate({half * sprite->aspect, 0}, -particle.rotation);
    const Vec2 up = Rotate({0, -half}, -particle.rotation);
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({{centre.x - across.x + up.x, centre.y - across.y + up.y}, colour, {0, 0}});
    vertices_.push_back({{centre.x + across.x + up.x, centre.y + across.y + up.y}, colour, {1, 0}});
    vertices_.push_back({{centre.x - across.x - up.x, centre.y - across.y - up.y}, colour, {0, 1}});
    vertices_.push_back({{centre.x + across.x - up.x, centre.y + across.y - up.y}, colour, {1, 1}});
    // Two triangles share the edge between the second and third corners; the second quad uses 4,
    // 5, 6 and 6, 5, 7.
    for (int index : {base, base + 1, base + 2, base + 2, base + 1, base + 3}) indices_.push_back(index);
  }
  // Tiny or fully transparent particles are skipped, so there may be nothing to draw.
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, sprite->texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

}  // namespace gf
