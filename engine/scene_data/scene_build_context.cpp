#include "engine/scene_data/scene_build_context.h"

namespace gf {

SceneObject* SceneBuildContext::FindObject(std::string_view name) const {
  if (auto it = objects_.find(name); it != objects_.end() && !it->second->IsDestroyed()) return it->second;
  return scene_.FindByName(name);
}

void SceneBuildContext::ResolveDeferred() {
  // A resolver may defer more (a loader wiring a child it creates); run until none are left.
  while (!deferred_.empty()) {
    std::vector<std::function<void()>> batch = std::move(deferred_);
    deferred_.clear();
    for (auto& resolve : batch) resolve();
  }
}

void SceneBuildContext::ObjectRef(FieldReader& fields, std::string_view key, std::function<void(SceneObject&)> assign) {
  if (!fields.Has(key)) return;
  std::string name = fields.String(key, "");
  auto where = fields.Node(key)->source();  // an override when a derived template sets it
  std::string field = fields.Context() + "." + std::string(key);
  Defer([this, name, where, field, assign = std::move(assign)] {
    if (SceneObject* object = FindObject(name))
      assign(*object);
    else
      errors_.Add(file_, where, field, "no object named '" + name + "'");
  });
}

ObjectTemplate SceneBuildContext::TemplateRef(FieldReader& fields, std::string_view key) {
  if (!fields.Has(key)) return {};
  std::string name = fields.String(key, "");
  auto where = fields.Node(key)->source();  // an override when a derived template sets it
  std::string field = fields.Context() + "." + std::string(key);
  Defer([this, name, where, field] {
    if (!scene_.Templates().Contains(name)) errors_.Add(file_, where, field, "no template named '" + name + "'");
  });
  return ObjectTemplate{name};
}

}  // namespace gf
