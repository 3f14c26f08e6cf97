/*
 * Holds at most one pending load request and a list of references to the objects that outlive
 * loads. LoadScene checks a request against the build order and stores it, TakeRequest hands it
 * over, and NotifyLoaded records the result.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace gf {

SceneManager::SceneManager(std::vector<std::string> buildOrder) : buildOrder_(std::move(buildOrder)) {}

std::optional<int> SceneManager::IndexOf(std::string_view name) const {
  const auto found = std::find(buildOrder_.begin(), buildOrder_.end(), name);
  if (found == buildOrder_.end()) return std::nullopt;
  return static_cast<int>(found - buildOrder_.begin());
}

void SceneManager::LoadScene(std::string_view name) {
  if (!IndexOf(name)) {
    log::Error("Cannot load the scene '{}': no scene of that name is built into the application", name);
    return;
  }
  // Copied, because the caller's view may not outlive the call.
  request_ = std::string(name);
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= buildOrder_.size()) {
    log::Error("Cannot load the scene at build index {}: the application has {} scenes", buildIndex,
               buildOrder_.size());
    return;
  }
  request_ = buildOrder_[static_cast<size_t>(buildIndex)];
}

// The exchange also empties request_; a plain move would leave the optional engaged and HasRequest
// true.
std::optional<std::string> SceneManager::TakeRequest() { return std::exchange(request_, std::nullopt); }

void SceneManager::NotifyLoaded(const std::string& name) {
  // Set before the event, so handlers that read ActiveScene see the new name.
  active_ = name;
  sceneLoaded.Invoke(name);
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
  // Drops references to destroyed objects, so the list does not grow with each load.
  std::erase_if(survivors_, [](const Ref<SceneObject>& survivor) { return !survivor; });
  if (!SurvivesLoad(object)) survivors_.push_back(object.Self());
}

// Matches marked objects only: a child of a survivor gives false.
bool SceneManager::SurvivesLoad(const SceneObject& object) const {
  return std::any_of(survivors_.begin(), survivors_.end(),
                     [&object](const Ref<SceneObject>& survivor) { return survivor.Get() == &object; });
}

}  // namespace gf
