#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/core/game_services.h"
#include "game/scene/field_reader.h"

namespace gf {

class SceneObject;
class SceneBuildContext;

// Adds one component described by a data table to an object. The reader holds the table's fields; the loader
// reads every field it understands (the rest are reported as unknown) and defers references to other objects
// through the context until the whole tree exists.
using ComponentLoader = std::function<void(SceneObject& object, FieldReader& fields, SceneBuildContext& context)>;

// A loader that also reads the platform services: the physics world, the tweens, the stores...
using ServiceComponentLoader = void (*)(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                                        const GameServices& services);

// Binds a copy of the services to such a loader.
inline ComponentLoader WithServices(ServiceComponentLoader load, const GameServices& services) {
  return [load, services](SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
    load(object, fields, context, services);
  };
}

// Component loaders by the type name a data file uses ("SpriteRenderer", "GridCell", ...).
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
