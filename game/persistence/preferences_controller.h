#pragma once

#include "engine/store/preference_store.h"
#include "game/persistence/save_controller.h"

namespace gf {

// The save interface over the preference store: every operation is the store's operation of the same meaning.
// The store is a platform service that outlives the scene.
class PreferencesController : public ISaveController {
 public:
  explicit PreferencesController(PreferenceStore& store) : store_(store) {}

  // Nothing to prepare: the store is open from the start.
  void Initialize(GameController& gameController) override;
  // Flushes the preference store.
  bool Save() override;
  bool DeleteAll() override;
  bool DeleteKey(std::string_view key) override;
  float GetFloat(std::string_view key, float defaultValue = 0) override;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
  bool HasKey(std::string_view key) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetInt(std::string_view key, int32_t value) override;
  bool SetString(std::string_view key, std::string_view value) override;

 private:
  PreferenceStore& store_;
};

}  // namespace gf
