#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/services/date_time.h"

namespace gf {

class GameController;

// The game's own key-value interface, a scene component. The game controller holds two of them, `preferences`
// and `saveGame`, and calls Initialize from its storage initialisation. The setters and deletions report
// whether the change reached storage; a false result means the value is kept in memory for this session only.
class ISaveController : public Component {
 public:
  // Called by the game controller's storage initialisation, before any other operation.
  virtual void Initialize(GameController& gameController) = 0;
  // Writes what is not yet in storage; true when nothing is left unsaved.
  virtual bool Save() = 0;
  // Removes every key.
  virtual bool DeleteAll() = 0;
  virtual bool DeleteKey(std::string_view key) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0) = 0;
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual bool SetFloat(std::string_view key, float value) = 0;
  virtual bool SetInt(std::string_view key, int32_t value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;

  // Stores GetInt(counter, defaultValue) + 1 and returns it (also when the write failed: the running game
  // counts on).
  int32_t IncrementCounter(std::string_view counter, int32_t defaultValue = 0);
  // Stores the time as the decimal text of its packed 64-bit form (DateTime::ToBinary).
  bool WriteTimestamp(std::string_view key, DateTime time);
  // The time stored by WriteTimestamp, or defaultValue when the key is absent or holds 0. Text that is not a
  // 64-bit decimal number also gives defaultValue, with an error log.
  DateTime ReadTimestamp(std::string_view key, DateTime defaultValue);
};

}  // namespace gf
