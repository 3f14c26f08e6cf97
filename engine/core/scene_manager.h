#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace gf {

class SceneObject;

// The application's scenes, named and numbered in build order (index 0 is the one the application opens), and
// the loading of one in place of the current one. Game code asks for a load; the front end carries it out
// between frames (it destroys the current scene's objects, except the ones marked to survive, builds the new
// scene, then reports it), so nothing is torn down under a running frame. Main thread only.
class SceneManager {
 public:
  explicit SceneManager(std::vector<std::string> buildOrder);

  const std::vector<std::string>& BuildOrder() const { return buildOrder_; }
  // The index of the named scene in build order, or nothing.
  std::optional<int> IndexOf(std::string_view name) const;

  // Asks for the named scene, replacing the current one. An unknown name is logged and ignored; a second
  // request before the first was carried out replaces it.
  void LoadScene(std::string_view name);
  // The same by build index; an index out of range is logged and ignored.
  void LoadScene(int buildIndex);
  // The request waiting to be carried out, handed out once.
  std::optional<std::string> TakeRequest();
  bool HasRequest() const { return request_.has_value(); }

  // The last scene reported loaded; empty before the first.
  const std::string& ActiveScene() const { return active_; }
  // Called by the front end once the named scene is built and wired: it becomes the active scene, then
  // sceneLoaded is raised with its name.
  void NotifyLoaded(const std::string& name);
  Event<const std::string&> sceneLoaded;

  // Keeps a root object (and its subtree) through every later load, until it is destroyed.
  void DontDestroyOnLoad(SceneObject& object);
  bool SurvivesLoad(const SceneObject& object) const;

 private:
  std::vector<std::string> buildOrder_;
  std::optional<std::string> request_;
  std::string active_;
  std::vector<Ref<SceneObject>> survivors_;
};

}  // namespace gf
