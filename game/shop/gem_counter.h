#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/event.h"
#include "game/core/game_behaviour.h"

namespace gf {

// The gem balance, the game's second currency: paid in by golden shapes, the level-up kickstart and a theme-shop
// video, taken by theme purchases. Every change is saved at once, announced, and reported to analytics as a
// resource flow of the currency "Gems" with the caller's source as item type and id.
class GemCounter : public GameBehaviour {
 public:
  static constexpr std::string_view SAVEKEY_GEMS = "currentGems";
  static constexpr std::string_view kCurrency = "Gems";

  // Raised after every addition and every removal, once the new balance is saved.
  Event<> OnGemsAdded;
  Event<> OnGemsRemoved;

  int32_t Gems() const { return gems; }
  // Adds (also 0), saves, raises OnGemsAdded and reports a source flow.
  void AddGems(int32_t amount, std::string_view source);
  // Removes without checking the balance (callers check first), saves, raises OnGemsRemoved and reports a sink
  // flow.
  void RemoveGems(int32_t amount, std::string_view source);
  // Saves the balance under "currentGems".
  void SaveState();

 protected:
  // The saved balance, or initialGems for a new game; saved at once either way.
  void OnInitialize() override;

 private:
  void Report(bool added, int32_t amount, std::string_view source) const;

  int32_t gems = 0;
};

}  // namespace gf
