#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene_data/field_reader.h"

namespace gf {

class SceneObject;
class SceneBuildContext;

// Adds one component described by a data table to an object. The reader holds the table's fields; the loader
// reads every field it understands (the rest are reported as unknown) and defers references to other objects
// through the context until the whole tree exists.
using ComponentLoader = std::function<void(SceneObject& object, FieldReader& fields, SceneBuildContext& context)>;

// Binds a copy of what a loader reads besides its table (the front end's services, a physics world...) to a
// loader that takes it as a fourth argument, by value or by reference. The copy lives as long as the loader.
template <typename Services>
ComponentLoader WithServices(void (*load)(SceneObject&, FieldReader&, SceneBuildContext&, Services),
                             std::remove_cvref_t<Services> services) {
  return [load, services = std::move(services)](SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
    load(object, fields, context, services);
  };
}

// Component loaders by the type name a data file uses ("SpriteRenderer", "RigidBody", ...).
class ComponentLoaders {
 public:
  void Register(std::string type, ComponentLoader loader) { loaders_[std::move(type)] = std::move(loader); }
  const ComponentLoader* Find(std::string_view type) const {
    auto it = loaders_.find(type);
    return it == loaders_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, ComponentLoader, std::less<>> loaders_;
};

}  // namespace gf
