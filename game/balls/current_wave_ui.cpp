/*
 * Refreshes both labels every frame from the spawner's current state, so no wave event has to
 * reach it. Awake keeps the authored templates, and the first Update that finds a spawner
 * translates them once before filling them in.
 */
#include "game/balls/current_wave_ui.h"

#include "engine/services/localization.h"
#include "engine/services/text_template.h"
#include "engine/ui/text_label.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/core/game_controller.h"
#include "game/economy/big_value.h"

namespace gf {

void CurrentWaveUI::Awake() {
  // Kept apart from the shown text, because Update overwrites that and the placeholder would be
  // lost after the first fill.
  if (TextLabel* label = currentWaveText.Get()) currentWaveTextOriginal_ = label->Template();
  if (TextLabel* label = nextWaveText.Get()) nextWaveTextOriginal_ = label->Template();
}

void CurrentWaveUI::TranslateTemplates() {
  const GameController* controller = BaseGameController::gameController;
  const Localization* strings = controller ? controller->services.localization : nullptr;
  currentWaveTextOriginal_ = TranslateIfTerm(strings, currentWaveTextOriginal_);
  nextWaveTextOriginal_ = TranslateIfTerm(strings, nextWaveTextOriginal_);
  translated_ = true;
}

void CurrentWaveUI::Update() {
  const GameController* controller = BaseGameController::gameController;
  const BallWaveSpawner* spawner = controller ? controller->BallWaveSpawner : nullptr;
  if (!spawner) return;
  if (!translated_) TranslateTemplates();
  if (TextLabel* label = currentWaveText.Get()) {
    const std::string wave = std::to_string(spawner->CurrentWave());
    // In wave 7, "Wave [value]" becomes "Wave 7", while a plain "Wave" is replaced by "7".
    const bool authoredWithValue = currentWaveTextOriginal_.find(kValuePlaceholder) != std::string::npos;
    label->text = authoredWithValue ? FillValue(currentWaveTextOriginal_, wave) : wave;
  }
  if (TextLabel* label = nextWaveText.Get()) {
    const BigValue threshold(static_cast<double>(spawner->NextWaveScoreThreshold()));
    label->text = FillValue(nextWaveTextOriginal_, threshold.ValueString());
  }
}

}  // namespace gf
