/*
 * Holds the gem balance in memory and writes it through to the save store. Both changes run in the
 * same order: field, save, event, report, so a listener already finds the new balance in Gems()
 * and in the store.
 */
#include "game/shop/gem_counter.h"
#include "game/persistence/saved_value_checks.h"

#include <string>

#include "engine/services/analytics.h"
#include "engine/store/save_store.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"

namespace gf {

void GemCounter::OnInitialize() {
  const SaveStore* store = gameController()->services.saveStore;
  // Empty without a store or when LoadChecked returns no value; the balance then falls back to
  // initialGems.
  const std::optional<int32_t> saved =
      store ? LoadChecked<IntSaveType>(*store, SAVEKEY_GEMS, GemsProblem) : std::nullopt;
  gems = saved.value_or(gameSettings().initialGems);
  SaveState();
}

void GemCounter::SaveState() {
  const GameController* controller = gameController();
  // With no controller or no store the balance lives on in memory only.
  if (SaveStore* store = controller ? controller->services.saveStore : nullptr) store->SaveInt(SAVEKEY_GEMS, gems);
}

void GemCounter::AddGems(int32_t amount, std::string_view source) {
  gems += amount;
  SaveState();
  OnGemsAdded.Invoke();
  Report(true, amount, source);
}

void GemCounter::RemoveGems(int32_t amount, std::string_view source) {
  gems -= amount;
  SaveState();
  OnGemsRemoved.Invoke();
  Report(false, amount, source);
}

void GemCounter::Report(bool added, int32_t amount, std::string_view source) const {
  const GameController* controller = gameController();
  Analytics* analytics = controller ? controller->services.analytics : nullptr;
  if (!analytics) return;
  ResourceEvent event;
  event.flow = added ? ResourceFlow::Source : ResourceFlow::Sink;
  event.currency = std::string(kCurrency);
  // The sign does not carry the direction: removing 50 reports 50 with the flow Sink.
  event.amount = static_cast<float>(amount);
  event.itemType = std::string(source);
  event.itemId = std::string(source);
  analytics->SendResourceEvent(event);
}

}  // namespace gf
