/*
 * Turns the text of a scene file into objects in a Scene. Parse makes the TOML document; Build
 * flattens the templates, registers a factory for each, tries each one out in a scratch scene and
 * then builds the scene's own objects. All of them pass through BuildObject, which creates the
 * object and hands its component tables to the registered loaders. References wait in the
 * SceneBuildContext until the tree is complete. Problems are gathered in DataErrors, and a single
 * one keeps the scene's build from being closed.
 */
#include "engine/scene_data/scene_loader.h"

#include <map>

#include "engine/core/log.h"
#include "engine/scene_data/scene_build_context.h"

namespace gf {
namespace {

// Gives an empty view, with no error, for a key that is absent or not a string. The view points
// into the table, so it must not outlive the document.
std::string_view StringField(const toml::table& table, std::string_view key) {
  if (const toml::node* node = table.get(key); node && node->is_string()) return **node->as_string();
  return {};
}

void AddComponents(SceneObject& object, const ObjectEntry& entry, FieldReader& objectFields,
                   SceneBuildContext& context) {
  for (const toml::table* componentTable : objectFields.Tables("component")) {
    const std::string type(StringField(*componentTable, "type"));
    // Overrides are stored by component type, so each component of that type on the object reads
    // the same set.
    auto overrides = entry.componentOverrides.find(type);
    FieldReader fields(*componentTable, context.File(), object.Name() + "." + (type.empty() ? "?" : type),
                       context.Errors(), overrides == entry.componentOverrides.end() ? nullptr : &overrides->second);
    if (!context.ChecksUnknownKeys()) fields.SkipUnknownKeyCheck();
    // `type` was read straight from the table, not through this reader, so it is marked as used
    // here, before unknown keys are rejected.
    fields.Consume("type");
    const ComponentLoader* loader = context.Loaders().Find(type);
    if (!loader) {
      fields.Error("type", type.empty() ? "missing component type" : "unknown component type '" + type + "'");
      // The other keys can't be judged without a loader, so only the type is reported; the
      // remaining components are still loaded and checked.
      continue;
    }
    (*loader)(object, fields, context);
    // Has to follow the loader, because the keys the loader asked for are the ones that count as
    // known.
    fields.RejectUnknownKeys();
  }
}

}  // namespace

// Returns null, with the error recorded, when the name is missing or the named parent isn't found.
// Faulty fields or components are only recorded: the object is still created and returned, so one
// load can report many errors.
SceneObject* BuildObject(const ObjectEntry& entry, SceneObject* parent, SceneBuildContext& context) {
  const toml::table& table = *entry.table;
  FieldReader fields(table, context.File(), std::string(StringField(table, "name")), context.Errors(),
                     &entry.objectOverrides);
  if (!context.ChecksUnknownKeys()) fields.SkipUnknownKeyCheck();
  const std::string name = fields.String("name", "");
  if (name.empty()) {
    context.Errors().Add(context.File(), table.source(), "object", "missing name");
    return nullptr;
  }
  const std::string parentName = fields.String("parent", "");
  if (!parentName.empty()) {
    // Looked up at once rather than deferred, because CreateObject needs the parent; that is why a
    // parent must be declared first. A `parent` key wins over the parent passed in.
    SceneObject* named = context.FindObject(parentName);
    if (!named) {
      fields.Error("parent", "no object named '" + parentName + "' declared before it");
      return nullptr;
    }
    parent = named;
  }
  SceneObject& object = context.GetScene().CreateObject(name, parent);
  object.SetTag(fields.String("tag", "Untagged"));
  object.SetLayer(fields.Int("layer", 0));
  object.SetLocalPosition(fields.Vector3("position", {}));
  object.SetLocalRotation(fields.Float("rotation", 0));
  const Vec2 scale = fields.Vector2("scale", {1, 1});
  object.SetLocalScale({scale.x, scale.y, 1});
  // Registered before its components load, so that they can already find it by name. A repeated
  // name replaces the earlier entry, and references resolved later get the newer object.
  context.AddObject(object);
  AddComponents(object, entry, fields, context);
  // Deactivate last, so that components see the object as it was authored once the build closes.
  if (!fields.Bool("active", true)) object.SetActive(false);
  fields.RejectUnknownKeys();
  return &object;
}

namespace {

struct TemplateData {
  std::string name;
  std::vector<ObjectEntry> objects;  // the base's objects with overrides, then this template's own
};

// Records "Object/Component.field" = value against the base's objects.
void ApplyOverride(std::vector<ObjectEntry>& objects, std::string_view path, const toml::node& value,
                   const std::string& file, DataErrors& errors, const toml::source_region& where) {
  // Splits at the first slash and the last dot. "Door/Image.color" has them at 4 and 10, giving
  // "Door", "Image" and "color". A dot before the slash belongs to the object's name, so
  // "Door.left/Image" is refused.
  const size_t slash = path.find('/');
  const size_t dot = path.rfind('.');
  if (slash == std::string_view::npos || dot == std::string_view::npos || dot < slash) {
    errors.Add(file, where, std::string(path), "expected \"Object/Component.field\"");
    return;
  }
  const std::string_view objectName = path.substr(0, slash);
  const std::string_view componentType = path.substr(slash + 1, dot - slash - 1);
  const std::string_view field = path.substr(dot + 1);
  for (ObjectEntry& entry : objects) {
    if (StringField(*entry.table, "name") != objectName) continue;
    // The word "object" in place of a component type addresses the object's own fields, as in
    // "Door/object.position".
    if (componentType == "object") {
      entry.objectOverrides[std::string(field)] = &value;
      return;
    }
    if (const toml::array* components = (*entry.table)["component"].as_array()) {
      for (const toml::node& componentNode : *components) {
        const toml::table* component = componentNode.as_table();
        if (component && StringField(*component, "type") == componentType) {
          // Entries copied from a base bring their overrides along, so a value set here replaces
          // the base's value for the same field. Only a pointer into the document is kept.
          entry.componentOverrides[std::string(componentType)][std::string(field)] = &value;
          return;
        }
      }
    }
  }
  errors.Add(file, where, std::string(path), "no such object and component in the base template");
}

// Flattens inheritance in file order, so each result lists all its objects and needs no base
// afterwards. A template that fails is left out, and those extending it then report a missing
// base.
std::map<std::string, TemplateData> ResolveTemplates(const toml::table& document, const std::string& file,
                                                     DataErrors& errors) {
  std::map<std::string, TemplateData> resolved;
  const toml::array* templates = document["template"].as_array();
  if (!templates) return resolved;
  for (const toml::node& node : *templates) {
    const toml::table* table = node.as_table();
    if (!table) continue;
    FieldReader fields(*table, file, "template", errors);
    TemplateData data;
    data.name = fields.String("name", "");
    if (data.name.empty()) {
      errors.Add(file, table->source(), "template", "missing name");
      continue;
    }
    const std::string base = fields.String("extends", "");
    if (!base.empty()) {
      auto it = resolved.find(base);
      if (it == resolved.end()) {
        fields.Error("extends", "no template named '" + base + "' declared before it");
        continue;
      }
      // A copy, so the overrides below change this template and leave its base as it was.
      data.objects = it->second.objects;
    }
    // Applied before the template's own objects are added, so `set` reaches inherited objects
    // only. The paths must be quoted in TOML, where a bare dot would split the key.
    if (const toml::table* overrides = fields.Table("set")) {
      for (const auto& [path, value] : *overrides)
        ApplyOverride(data.objects, path.str(), value, file, errors, value.source());
    }
    // Appended after the inherited objects, so a derived template keeps its base's root.
    for (const toml::table* object : fields.Tables("object")) data.objects.push_back(ObjectEntry{object, {}, {}});
    fields.RejectUnknownKeys();
    if (data.objects.empty()) {
      errors.Add(file, table->source(), "template " + data.name, "has no objects");
      continue;
    }
    resolved[data.name] = std::move(data);
  }
  return resolved;
}

enum class FieldCheck { AllKeys, AlreadyChecked };

// Builds a template's objects under parent; the first object is the root.
SceneObject* BuildTemplate(const std::vector<ObjectEntry>& objects, Scene& scene, SceneObject* parent,
                           const ComponentLoaders& loaders, DataErrors& errors, const std::string& file,
                           FieldCheck check = FieldCheck::AllKeys) {
  // Each instance gets its own context, so names inside it find its own objects before those of
  // another instance.
  SceneBuildContext context(scene, loaders, errors, file);
  if (check == FieldCheck::AlreadyChecked) context.SkipUnknownKeyCheck();
  SceneObject* root = nullptr;
  for (const ObjectEntry& entry : objects) {
    // Once the root exists, the other objects go under it unless they name a parent. If the first
    // object fails there is no root and the build stops; a later failure loses just that object.
    SceneObject* built = BuildObject(entry, root ? root : parent, context);
    if (!root) root = built;
    if (!root) break;
  }
  context.ResolveDeferred();
  return root;
}

}  // namespace

std::optional<SceneData> SceneLoader::Parse(std::string_view text, std::string file, DataErrors& errors) const {
  try {
    auto document = std::make_shared<toml::table>(toml::parse(text, file));
    return SceneData{std::move(file), std::move(document)};
  } catch (const toml::parse_error& error) {
    errors.Add(file, error.source(), "syntax", error.description());
    return std::nullopt;
  }
}

bool SceneLoader::Build(const SceneData& data, Scene& scene, DataErrors& errors) const {
  const toml::table& document = *data.document;
  for (const auto& [key, node] : document)
    if (key != "object" && key != "template") errors.Add(data.file, node.source(), key.str(), "unknown section");

  auto templates = ResolveTemplates(document, data.file, errors);
  std::map<std::string, std::shared_ptr<const std::vector<ObjectEntry>>> templateObjects;
  for (auto& [name, templateData] : templates) {
    auto objects = std::make_shared<const std::vector<ObjectEntry>>(std::move(templateData.objects));
    templateObjects[name] = objects;
    // The factory holds this plain pointer, so the ComponentLoaders must outlive every scene that
    // can still instantiate the template. The SceneLoader itself need not.
    const ComponentLoaders* loaders = &loaders_;
    const std::string file = data.file;
    // The entries point into the document; the factory keeps it alive.
    scene.Templates().Register(
        name, [objects, loaders, file, document = data.document](Scene& target, SceneObject* parent) -> SceneObject& {
          // The caller's error list may be gone when the game instantiates a template, so each
          // call collects its own and logs it.
          DataErrors runtimeErrors;
          SceneObject* root =
              BuildTemplate(*objects, target, parent, *loaders, runtimeErrors, file, FieldCheck::AlreadyChecked);
          // Templates were checked at load (their keys too), so this only reports what changed in the scene since.
          for (const auto& message : runtimeErrors.Messages()) log::Error("{}", message);
          return root ? *root : target.CreateObject("(broken template)", parent);
        });
  }
  // Each template is built once into a scratch scene that shares the registry (templates may name others);
  // nothing in it ever wakes, since its build is never closed.
  for (const auto& [name, objects] : templateObjects) {
    // This pass checks unknown keys as well and reports to the caller. An object name that only
    // the real scene holds isn't found here, so a template's references must be met by its own
    // build.
    Scene scratch;
    scratch.Templates() = scene.Templates();
    scratch.BeginBuild();
    BuildTemplate(*objects, scratch, nullptr, loaders_, errors, data.file);
  }

  scene.BeginBuild();
  SceneBuildContext context(scene, loaders_, errors, data.file);
  if (const toml::array* objects = document["object"].as_array()) {
    for (const toml::node& node : *objects) {
      if (const toml::table* table = node.as_table()) BuildObject(ObjectEntry{table, {}, {}}, nullptr, context);
    }
  }
  // Must come before the error check, since a reference that can't be resolved adds its error
  // here.
  context.ResolveDeferred();
  if (!errors.Empty()) {
    // Refuse to wake a half-built scene: its components would run against missing wiring. The build stays
    // open, so nothing in the scene ever runs.
    return false;
  }
  scene.EndBuild();
  return true;
}

}  // namespace gf
