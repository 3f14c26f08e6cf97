#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/scene_data/component_loaders.h"
#include "engine/scene_data/field_reader.h"

namespace gf {

// A parsed scene file: the scene's objects and its templates, as data. Built into a Scene by SceneLoader::Build.
//
// Layout of the file (TOML):
//   [[object]]                 one scene object; `parent` names an object declared before it
//   name, tag, layer, active, parent, position = [x, y, z], rotation, scale = [x, y]
//   [[object.component]]       one component of the object above: `type` and the component's fields
//   [[template]]               a named factory: `name`, optional `extends` (another template), its own
//                              [[template.object]] list (the first object is the root) and a [template.set]
//                              table of overrides "Object/Component.field" = value applied to the base's objects
struct SceneData {
  std::string file;
  std::shared_ptr<toml::table> document;
};

class SceneLoader {
 public:
  explicit SceneLoader(const ComponentLoaders& loaders) : loaders_(loaders) {}

  // Parses the text; syntax errors are reported with the file and line.
  std::optional<SceneData> Parse(std::string_view text, std::string file, DataErrors& errors) const;

  // Registers the templates and builds the objects into the scene. Nothing wakes until the whole scene is
  // built and wired. Every template is also built once into a scratch scene, so an error in a template is
  // found at load, not when the game first instantiates it. Returns false (with errors) on any problem.
  bool Build(const SceneData& data, Scene& scene, DataErrors& errors) const;

 private:
  const ComponentLoaders& loaders_;
};

// One object of a template: its table and the overrides a derived template applies to it.
struct ObjectEntry {
  const toml::table* table = nullptr;
  FieldReader::Overrides objectOverrides;
  std::map<std::string, FieldReader::Overrides, std::less<>> componentOverrides;  // by component type
};

// Builds one object (and its components) under parent, within the build context.
SceneObject* BuildObject(const ObjectEntry& entry, SceneObject* parent, SceneBuildContext& context);

}  // namespace gf
