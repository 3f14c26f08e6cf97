/*
 * Places a particle effect's live particles on screen as rotated, tinted quads in window pixels,
 * all cut from a single sprite texture.
 */
#include "render/world/particle_drawer.h"

#include <algorithm>

#include "engine/core/particle_effect.h"

namespace gf {

void ParticleDrawer::Draw(const DrawItem& item, const ScreenMapping& mapping) {
  const ParticleEffect& effect = item.Particles();
  const auto& particles = effect.Particles();
  if (particles.empty()) return;
  const float ppu = mapping.PixelsPerUnit();
  float largest = 0;
  for (const Particle& particle : particles) largest = std::max(largest, effect.SizeOf(particle));
  // Fetched at the size of the largest particle, so one texture serves them all and the smaller
  // ones scale it down.
  const SpriteTexture* sprite = cache_.Get(effect.sprite, largest * ppu, effect.startColor);
  if (!sprite) return;
  // The picture has a margin on both sides: with a margin of 0.1 the quad is 1.2 times the
  // particle's size.
  const float spread = 1 + 2 * sprite->margin;
  for (const Particle& particle : particles) {
    const float half = effect.SizeOf(particle) * ppu * spread / 2;
    // Skips quads no more than a tenth of a pixel tall.
    if (half <= 0.05f) continue;
    const Color colour = effect.ColorOf(particle);
    if (colour.a <= 0) continue;
    const Vec2 centre = mapping.ToPixels(effect.WorldPositionOf(particle));
    // Screen y points down: a counter-clockwise world turn is clockwise on screen.
    const Vec2 across = Rotate({half * sprite->aspect, 0}, -particle.rotation);
    const Vec2 up = Rotate({0, -half}, -particle.rotation);
    batch_.Quad(sprite->texture,
                {centre - across + up, centre + across + up, centre + across - up, centre - across - up}, sprite->uv,
                colour);
  }
}

}  // namespace gf
