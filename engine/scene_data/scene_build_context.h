#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "engine/scene_data/field_reader.h"

namespace gf {

class ComponentLoaders;

// The state of one build (the scene file, or one instantiation of a template): the objects made so far by name,
// and the references waiting for the whole tree. Names are looked up in the build first, then in the scene.
class SceneBuildContext {
 public:
  SceneBuildContext(Scene& scene, const ComponentLoaders& loaders, DataErrors& errors, std::string file)
      : scene_(scene), loaders_(loaders), errors_(errors), file_(std::move(file)) {}

  Scene& GetScene() { return scene_; }
  const ComponentLoaders& Loaders() const { return loaders_; }
  DataErrors& Errors() { return errors_; }
  const std::string& File() const { return file_; }
  // False for a template built again at run time: its fields were all checked when the scene was loaded.
  bool ChecksUnknownKeys() const { return checksUnknownKeys_; }
  void SkipUnknownKeyCheck() { checksUnknownKeys_ = false; }

  void AddObject(SceneObject& object) { objects_[object.Name()] = &object; }
  SceneObject* FindObject(std::string_view name) const;

  // Runs after the whole tree has been built (references to objects declared later in the file).
  void Defer(std::function<void()> resolve) { deferred_.push_back(std::move(resolve)); }
  void ResolveDeferred();

  // Reads the object name under key and, once the tree is built, hands the object's component T to assign.
  // An absent key leaves the reference empty; a name without such a component is an error naming the field.
  template <typename T>
  void ComponentRef(FieldReader& fields, std::string_view key, std::function<void(T&)> assign) {
    if (!fields.Has(key)) return;
    std::string name = fields.String(key, "");
    auto where = fields.Node(key)->source();  // an override when a derived template sets it
    std::string field = fields.Context() + "." + std::string(key);
    Defer([this, name, where, field, assign = std::move(assign)] {
      SceneObject* object = FindObject(name);
      T* component = object ? object->GetComponent<T>() : nullptr;
      if (!component) {
        errors_.Add(file_, where, field,
                    object ? "object '" + name + "' has no such component" : "no object named '" + name + "'");
        return;
      }
      assign(*component);
    });
  }
  // The same for a scene object.
  void ObjectRef(FieldReader& fields, std::string_view key, std::function<void(SceneObject&)> assign);
  // Reads a template name; it must name a registered template once the scene is loaded.
  ObjectTemplate TemplateRef(FieldReader& fields, std::string_view key);

 private:
  Scene& scene_;
  const ComponentLoaders& loaders_;
  DataErrors& errors_;
  std::string file_;
  std::map<std::string, SceneObject*, std::less<>> objects_;
  std::vector<std::function<void()>> deferred_;
  bool checksUnknownKeys_ = true;
};

}  // namespace gf
