#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace gf {

class Scene;
class SceneObject;

// Builds one object tree under a parent (null: a root) and returns its root.
using TemplateFactory = std::function<SceneObject&(Scene& scene, SceneObject* parent)>;

// A named reference to a registered template, as a data file names it (a shape per rank, the golden shape).
struct ObjectTemplate {
  std::string name;
  bool operator==(const ObjectTemplate&) const = default;
  explicit operator bool() const { return !name.empty(); }
};

// The named factories of one scene, registered by the scene builder.
class TemplateRegistry {
 public:
  void Register(std::string name, TemplateFactory factory) { factories_[std::move(name)] = std::move(factory); }
  bool Contains(std::string_view name) const { return factories_.find(name) != factories_.end(); }
  const TemplateFactory* Find(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, TemplateFactory, std::less<>> factories_;
};

}  // namespace gf
