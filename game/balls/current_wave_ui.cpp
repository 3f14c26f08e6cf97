/*
 * Rewrites both labels every frame from the spawner, so no wave event has to be followed; without
 * a controller or spawner they keep their last text.
 */
#include "game/balls/current_wave_ui.h"

#include "engine/services/text_template.h"
#include "engine/ui/text_label.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/core/game_controller.h"
#include "game/economy/big_value.h"

namespace gf {

void CurrentWaveUI::Awake() {
  // The template keeps its placeholder, so each frame can fill it anew.
  if (TextLabel* label = nextWaveText.Get()) nextWaveTextOriginal_ = label->Template();
}

void CurrentWaveUI::Update() {
  const GameController* controller = BaseGameController::gameController;
  const BallWaveSpawner* spawner = controller ? controller->BallWaveSpawner : nullptr;
  if (!spawner) return;
  if (TextLabel* label = currentWaveText.Get()) label->text = std::to_string(spawner->CurrentWave());
  if (TextLabel* label = nextWaveText.Get()) {
    const BigValue threshold(static_cast<double>(spawner->NextWaveScoreThreshold()));
    label->text = FillValue(nextWaveTextOriginal_, threshold.ValueString());
  }
}

}  // namespace gf
