/*
 * Forwards each operation to the one store given at construction and returns its answer unchanged.
 * Nothing is cached here, and the counters and time stamps of the base class, which call these
 * overrides, end up in that same store.
 */
#include "game/persistence/preferences_controller.h"

namespace gf {

// The controller is left unnamed because nothing here uses it; the override exists to satisfy the
// interface.
void PreferencesController::Initialize(GameController& /*gameController*/) {}
bool PreferencesController::Save() { return store_.Flush(); }
bool PreferencesController::DeleteAll() { return store_.DeleteAll(); }
bool PreferencesController::DeleteKey(std::string_view key) { return store_.DeleteKey(key); }
float PreferencesController::GetFloat(std::string_view key, float defaultValue) {
  return store_.GetFloat(key, defaultValue);
}
int32_t PreferencesController::GetInt(std::string_view key, int32_t defaultValue) {
  return store_.GetInt(key, defaultValue);
}
std::string PreferencesController::GetString(std::string_view key, std::string_view defaultValue) {
  return store_.GetString(key, defaultValue);
}
bool PreferencesController::HasKey(std::string_view key) { return store_.HasKey(key); }
bool PreferencesController::SetFloat(std::string_view key, float value) { return store_.SetFloat(key, value); }
bool PreferencesController::SetInt(std::string_view key, int32_t value) { return store_.SetInt(key, value); }
bool PreferencesController::SetString(std::string_view key, std::string_view value) {
  return store_.SetString(key, value);
}

}  // namespace gf
