/*
 * Walks the scene tree from its roots and turns what can be seen into a sorted list of draw items.
 * Collector::Visit receives the parent's world transform, derives the object's own through Child,
 * adds items for its components and then descends, so a parent's items precede its children's in
 * sequence. Items point at the scene's components and faces without owning them, so a list is
 * usable only while those exist.
 */
#include "render/draw_list.h"

#include <algorithm>

#include "engine/core/face.h"
#include "engine/core/particle_effect.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_label.h"

namespace gf {
namespace {

// The local offset is stretched by the parent's scale, then turned by its rotation, then added to
// its position. With a parent at (10, 0), scale (2, 2) and no rotation, a child at local (1, 3)
// lands at (12, 6). Depth is summed without scaling.
WorldTransform Child(const WorldTransform& parent, const SceneObject& object) {
  const Vec3 local = object.LocalPosition();
  const Vec3 scale = object.LocalScale();
  WorldTransform world;
  world.position = parent.position + Rotate({local.x * parent.scale.x, local.y * parent.scale.y}, parent.rotation);
  world.rotation = parent.rotation + object.LocalRotation();
  world.scale = {parent.scale.x * scale.x, parent.scale.y * scale.y};
  world.z = parent.z + local.z;
  return world;
}

bool Drawable(const Component& component) { return component.Enabled() && !component.IsDestroyed(); }

class Collector {
 public:
  explicit Collector(std::vector<DrawItem>& items) : items_(items) {}

  void Visit(const SceneObject& object, const WorldTransform& parent) {
    // Returning here leaves out the children as well, not just this object.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (object.GetComponent<Canvas>()) return;  // the UI's, drawn above the world
    const WorldTransform world = Child(parent, object);
    const Face* face = nullptr;
    // The face is looked up before any item is made, so it may come after the sprite among the
    // components. If several are drawable, the last one is used.
    for (const auto& component : object.Components())
      if (auto* found = dynamic_cast<const Face*>(component.get()); found && Drawable(*found)) face = found;
    bool faceTaken = false;
    for (const auto& owned : object.Components()) {
      Component& component = *owned;
      if (!Drawable(component)) continue;
      // The face goes to the object's first drawable sprite only, so it is not drawn again with a
      // second one. An object without such a sprite gets no item for its face.
      if (auto* sprite = dynamic_cast<const SpriteRenderer*>(&component)) {
        Add(DrawItem::Kind::Sprite, component, world, sprite->sortingLayer, sprite->orderInLayer,
            faceTaken ? nullptr : face);
        faceTaken = true;
      } else if (auto* trail = dynamic_cast<const TrailRenderer*>(&component)) {
        Add(DrawItem::Kind::Trail, component, world, trail->sortingLayer, trail->orderInLayer, nullptr);
      } else if (auto* line = dynamic_cast<const LineRenderer*>(&component)) {
        Add(DrawItem::Kind::Line, component, world, line->sortingLayer, line->orderInLayer, nullptr);
      } else if (auto* label = dynamic_cast<const TextLabel*>(&component)) {
        // A label without text or alpha, like an effect without particles, has nothing to show and
        // gets no item.
        if (!label->text.empty() && label->color.a > 0)
          Add(DrawItem::Kind::Text, component, world, label->sortingLayer, label->orderInLayer, nullptr);
      } else if (auto* particles = dynamic_cast<const ParticleEffect*>(&component)) {
        if (!particles->Particles().empty())
          Add(DrawItem::Kind::Particles, component, world, particles->sortingLayer, particles->orderInLayer, nullptr);
      }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), world);
  }

 private:
  void Add(DrawItem::Kind kind, Component& component, const WorldTransform& world, std::string_view layer, int order,
           const Face* face) {
    DrawItem item;
    item.kind = kind;
    item.component = &component;
    item.face = face;
    item.transform = world;
    // The layer's name is turned into a rank once per item, so the sort compares integers.
    item.layer = SortingLayerRank(layer);
    item.order = order;
    // Read before push_back, so the sequence equals the item's index before sorting, starting at
    // 0.
    item.sequence = items_.size();
    items_.push_back(item);
  }

  std::vector<DrawItem>& items_;
};

}  // namespace

// These casts are unchecked, so an accessor may be called only when kind matches it. Visit keeps
// the two in step by choosing the kind from the dynamic_cast that succeeded.
const SpriteRenderer& DrawItem::Sprite() const { return static_cast<const SpriteRenderer&>(*component); }
TrailRenderer& DrawItem::Trail() const { return static_cast<TrailRenderer&>(*component); }
const LineRenderer& DrawItem::Line() const { return static_cast<const LineRenderer&>(*component); }
const ParticleEffect& DrawItem::Particles() const { return static_cast<const ParticleEffect&>(*component); }
const TextLabel& DrawItem::Text() const { return static_cast<const TextLabel&>(*component); }

std::vector<DrawItem> CollectDrawItems(const Scene& scene) {
  std::vector<DrawItem> items;
  Collector collector(items);
  // A root has no parent, so it starts from the default transform: the origin, no rotation and
  // scale 1.
  for (size_t i = 0; i < scene.RootCount(); ++i) collector.Visit(scene.Root(i), WorldTransform{});
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // The comparison is reversed for depth: z = 5 sorts before z = 1, and the nearer item is
    // painted over it.
    if (a.transform.z != b.transform.z) return a.transform.z > b.transform.z;
    return a.sequence < b.sequence;
  });
  return items;
}

}  // namespace gf
