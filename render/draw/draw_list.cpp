#include "render/draw/draw_list.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/face.h"
#include "engine/core/particle_effect.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_label.h"

namespace gf {
namespace {

WorldTransform Child(const WorldTransform& parent, const SceneObject& object) {
  const Vec3 local = object.LocalPosition();
  const Vec3 scale = object.LocalScale();
  WorldTransform world;
  const Vec2 scaled{local.x * parent.scale.x, local.y * parent.scale.y};
  // Most parents stand upright: no sine and cosine for them.
  world.position = parent.position + (parent.rotation == 0 ? scaled : Rotate(scaled, parent.rotation));
  world.rotation = parent.rotation + object.LocalRotation();
  world.scale = {parent.scale.x * scale.x, parent.scale.y * scale.y};
  world.z = parent.z + local.z;
  return world;
}

// Asks the memory for an object that is about to be visited: its state and transform, and its component list.
void PrefetchObject(const SceneObject& object) {
  object.PrefetchTransform();
  object.PrefetchComponents();
}

// Then, once its list has arrived, for the components themselves, which visiting asks for their type and state.
void PrefetchComponents(const SceneObject& object) {
  for (const auto& component : object.Components()) __builtin_prefetch(component.get());
}

bool Drawable(const Component& component) { return component.Enabled() && !component.IsDestroyed(); }

// What a component is to the drawing, which its dynamic type decides once and for all.
enum class Role { None, Canvas, Face, Sprite, Trail, Line, Text, Particles };

Role RoleOfType(const Component& component) {
  if (dynamic_cast<const Canvas*>(&component)) return Role::Canvas;
  if (dynamic_cast<const Face*>(&component)) return Role::Face;
  if (dynamic_cast<const SpriteRenderer*>(&component)) return Role::Sprite;
  if (dynamic_cast<const TrailRenderer*>(&component)) return Role::Trail;
  if (dynamic_cast<const LineRenderer*>(&component)) return Role::Line;
  if (dynamic_cast<const TextLabel*>(&component)) return Role::Text;
  if (dynamic_cast<const ParticleEffect*>(&component)) return Role::Particles;
  return Role::None;
}

// The role of each dynamic type met so far. A thousand objects with half a dozen components each would
// otherwise cost tens of thousands of dynamic casts a frame (a few milliseconds, most of them failing). Kept by
// the address of the type's description, which is cheap to hash (a type_index hashes its name); a type that
// has two descriptions (one per shared library) merely gets two entries.
Role RoleOf(const Component& component) {
  thread_local std::unordered_map<const std::type_info*, Role> roles;
  const std::type_info* type = &typeid(component);
  auto it = roles.find(type);
  if (it == roles.end()) it = roles.emplace(type, RoleOfType(component)).first;
  return it->second;
}

class Collector {
 public:
  Collector(std::vector<DrawItem>& items, std::vector<SceneObject*>* canvases) : items_(items), canvases_(canvases) {}

  void Visit(SceneObject& object, const WorldTransform& parent) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    roles_.clear();
    const Face* face = nullptr;
    for (const auto& component : object.Components()) {
      const Role role = RoleOf(*component);
      // A canvas's object and everything under it are the UI's, drawn above the world.
      if (role == Role::Canvas && !component->IsDestroyed()) {
        if (canvases_) canvases_->push_back(&object);
        return;
      }
      if (role == Role::Face && Drawable(*component)) face = static_cast<const Face*>(component.get());
      roles_.push_back(role);
    }
    const WorldTransform world = Child(parent, object);
    bool faceTaken = false;
    for (size_t i = 0; i < roles_.size(); ++i) {
      Component& component = *object.Components()[i];
      if (roles_[i] == Role::None || roles_[i] == Role::Face || !Drawable(component)) continue;
      switch (roles_[i]) {
        case Role::Sprite: {
          const auto& sprite = static_cast<const SpriteRenderer&>(component);
          Add(DrawItem::Kind::Sprite, component, world, sprite.sortingLayer, sprite.orderInLayer,
              faceTaken ? nullptr : face);
          faceTaken = true;
          break;
        }
        case Role::Trail: {
          const auto& trail = static_cast<const TrailRenderer&>(component);
          Add(DrawItem::Kind::Trail, component, world, trail.sortingLayer, trail.orderInLayer, nullptr);
          break;
        }
        case Role::Line: {
          const auto& line = static_cast<const LineRenderer&>(component);
          Add(DrawItem::Kind::Line, component, world, line.sortingLayer, line.orderInLayer, nullptr);
          break;
        }
        case Role::Text: {
          const auto& label = static_cast<const TextLabel&>(component);
          if (!label.text.empty() && label.color.a > 0)
            Add(DrawItem::Kind::Text, component, world, label.sortingLayer, label.orderInLayer, nullptr);
          break;
        }
        case Role::Particles: {
          const auto& particles = static_cast<const ParticleEffect&>(component);
          if (!particles.Particles().empty())
            Add(DrawItem::Kind::Particles, component, world, particles.sortingLayer, particles.orderInLayer, nullptr);
          break;
        }
        default:
          break;
      }
    }
    VisitAll(
        object.ChildCount(), [&object](size_t i) -> SceneObject& { return object.Child(i); }, world);
  }

  // Visits count objects, asking for each one's memory a few objects ahead: balls and floating texts are hundreds
  // of roots scattered over the heap, and a visit would otherwise wait on its object and then on each component.
  template <typename At>
  void VisitAll(size_t count, At&& at, const WorldTransform& parent) {
    constexpr size_t kObjectsAhead = 4, kComponentsAhead = 2;
    for (size_t i = 0; i < std::min(count, kObjectsAhead); ++i) PrefetchObject(at(i));
    for (size_t i = 0; i < count; ++i) {
      if (i + kObjectsAhead < count) PrefetchObject(at(i + kObjectsAhead));
      if (i + kComponentsAhead < count) PrefetchComponents(at(i + kComponentsAhead));
      Visit(at(i), parent);
    }
  }

 private:
  void Add(DrawItem::Kind kind, Component& component, const WorldTransform& world, std::string_view layer, int order,
           const Face* face) {
    DrawItem item;
    item.kind = kind;
    item.component = &component;
    item.face = face;
    item.transform = world;
    item.layer = SortingLayerRank(layer);
    item.order = order;
    item.sequence = items_.size();
    items_.push_back(item);
  }

  std::vector<DrawItem>& items_;
  std::vector<SceneObject*>* canvases_;
  std::vector<Role> roles_;  // of the object being visited, reused
};

}  // namespace

const SpriteRenderer& DrawItem::Sprite() const { return static_cast<const SpriteRenderer&>(*component); }
TrailRenderer& DrawItem::Trail() const { return static_cast<TrailRenderer&>(*component); }
const LineRenderer& DrawItem::Line() const { return static_cast<const LineRenderer&>(*component); }
const ParticleEffect& DrawItem::Particles() const { return static_cast<const ParticleEffect&>(*component); }
const TextLabel& DrawItem::Text() const { return static_cast<const TextLabel&>(*component); }

std::vector<DrawItem> CollectDrawItems(const Scene& scene) {
  std::vector<DrawItem> items;
  CollectDrawItems(scene, items);
  return items;
}

void CollectDrawItems(const Scene& scene, std::vector<DrawItem>& items, std::vector<SceneObject*>* canvases) {
  items.clear();
  if (canvases) canvases->clear();
  Collector collector(items, canvases);
  collector.VisitAll(
      scene.RootCount(), [&scene](size_t i) -> SceneObject& { return scene.Root(i); }, WorldTransform{});
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.transform.z != b.transform.z) return a.transform.z > b.transform.z;
    return a.sequence < b.sequence;
  });
}

}  // namespace gf
