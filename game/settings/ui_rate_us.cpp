#include "game/settings/ui_rate_us.h"

#include "engine/core/scene_object.h"
#include "game/core/game_controller.h"

namespace gf {

bool UIRateUs::IsShown() const {
  const SceneObject* panel = popup.Get();
  return panel && panel->ActiveSelf();
}

void UIRateUs::Show(std::function<void(int)> answer) {
  hasResponded = false;
  callback = std::move(answer);
  if (SceneObject* panel = popup.Get()) panel->SetActive(true);
  GameController::ReportPanel("UIRateUs", true);
}

void UIRateUs::Answer(int answer) {
  if (hasResponded) return;
  hasResponded = true;
  if (SceneObject* panel = popup.Get()) panel->SetActive(false);
  GameController::ReportPanel("UIRateUs", false);
  // Taken out first: the asker may show the popup again from inside its answer.
  if (auto answered = std::exchange(callback, {})) answered(answer);
}

}  // namespace gf
