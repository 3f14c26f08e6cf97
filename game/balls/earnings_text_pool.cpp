/*
 * Keeps idle texts in one list per template name, searched linearly; Keep appends and Take pops
 * from the end, so the last text hidden is the first reused.
 */
#include "game/balls/earnings_text_pool.h"

#include "engine/core/scene_object.h"
#include "game/balls/earnings_text.h"

namespace gf {

std::vector<Ref<EarningsText>>& EarningsTextPool::Idle(std::string_view templateName) {
  for (auto& [name, texts] : idle_)
    if (name == templateName) return texts;
  return idle_.emplace_back(std::string(templateName), std::vector<Ref<EarningsText>>{}).second;
}

EarningsText* EarningsTextPool::Take(std::string_view templateName) {
  std::vector<Ref<EarningsText>>& texts = Idle(templateName);
  while (!texts.empty()) {
    EarningsText* text = texts.back().Get();
    texts.pop_back();
    // Waiting texts are not owned and may have died; dead entries are dropped until a live one
    // turns up.
    if (text && !text->Object().IsBeingDestroyed()) return text;
  }
  return nullptr;
}

void EarningsTextPool::Keep(std::string_view templateName, EarningsText& text) {
  Idle(templateName).push_back(text.RefAs<EarningsText>());
}

}  // namespace gf
