/*
 * Shows the current earnings as a bar, a number and a background that grows with them. Update
 * reads the average and the bar's maximum every frame and starts a tween only when its target
 * changes, remembering the targets in barTarget_ and scaleTarget_. The controller's wave events
 * switch the look: OnWaveCompleted puts the filled look on, and ResetUI sets the next maximum and
 * takes that look off.
 */
#include "game/balls/score_per_second_ui.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/services/localization.h"
#include "engine/services/text_template.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_binding.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "game/balls/average_score_counter.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/core/game_controller.h"

namespace gf {

TweenManager* ScorePerSecondUI::Tweens() const { return gameController()->services.tweens; }

void ScorePerSecondUI::OnInitialize() {
  if (TextLabel* label = counterText.Get()) {
    // The label's template, not its text: after the first frame the text holds a number, not "[value]". The
    // font is taken once, so a restart during a completed wave does not adopt the filled font as the normal one.
    baseCounterText_ = TranslateIfTerm(gameController()->services.localization, label->Template());
    label->SetTemplate(label->Template());
    if (!fontCaptured_) normalFont_ = label->font;
    fontCaptured_ = true;
  }
  GameController& controller = *gameController();
  waveCompleted_ = controller.OnWaveCompleted.Subscribe([this] { OnWaveCompleted(); });
  // Emptied first, so that a restart without a spawner keeps no connection from the earlier run.
  waveFinished_ = {};
  if (controller.BallWaveSpawner)
    waveFinished_ = controller.BallWaveSpawner->OnWaveFinished.Subscribe([this] { ResetUI(); });
  ResetUI();
}

void ScorePerSecondUI::ResetUI() {
  const GameController& controller = *gameController();
  if (Slider* bar = slider.Get(); bar && controller.BallWaveSpawner)
    bar->SetMaxValue(static_cast<float>(controller.BallWaveSpawner->NextWaveScoreThreshold()));
  // The look is reversed only while the controller still counts the wave as completed; in an
  // unfinished wave just the maximum changes, and no tween is played backwards.
  if (!controller.WaveCompleted()) return;
  if (TweenManager* tweens = Tweens()) {
    tweens->PlayBackwards(kColorSwitchTween);
    tweens->Rewind(kShineTween);
  }
  if (TextLabel* label = counterText.Get()) label->font = normalFont_;
}

void ScorePerSecondUI::OnWaveCompleted() {
  if (TweenManager* tweens = Tweens()) {
    tweens->Restart(kColorSwitchTween);
    tweens->Restart(kShineTween);
  }
  if (TextLabel* label = counterText.Get()) label->font = barFilledFont;
}

void ScorePerSecondUI::Update() {
  if (!IsInitialized()) return;
  const GameController& controller = *gameController();
  Slider* bar = slider.Get();
  if (!bar) return;
  const float maximum = bar->MaxValue();
  const bool completed = controller.WaveCompleted();
  const float average =
      controller.AverageScoreCounter ? static_cast<float>(controller.AverageScoreCounter->CurrentAverage()) : 0.f;
  // With a maximum of 100, an average of 80 shows 80 and an average of 130 shows 100. A completed
  // wave shows 100 whatever the average is.
  const float shown = completed ? maximum : std::min(average, maximum);
  TweenManager* tweens = Tweens();
  // A tween toward the same value is already under way; a new one each frame would only restart its ease.
  if (tweens && shown != barTarget_) {
    // The old tween is ended first; otherwise two tweens would write the slider's value at once.
    barTween_.Kill();
    barTween_ = tweens->Value(BindProperty<float>(*bar, &Slider::Value, &Slider::SetValue), shown, animationSpeed)
                    .SetEase(easeType);
    barTarget_ = shown;
  }
  bigValue_ = BigValue(static_cast<double>(shown));
  if (TextLabel* label = counterText.Get()) label->text = FillValue(baseCounterText_, bigValue_.ValueString());
  // A completed wave sends the background back to its normal size, and a maximum of 0 or less is
  // kept out of the division.
  const float fill = completed || maximum <= 0 ? 0.f : shown / maximum;
  SceneObject* grown = background.Get();
  if (tweens && grown && fill != scaleTarget_) {
    scaleTween_.Kill();
    // With scaleTo at 1.1, a bar half full gives a scale of 1.05.
    const float scale = Lerp(1.f, scaleTo, fill);
    scaleTween_ = tweens->Scale(*grown, {scale, scale, scale}, scaleAnimationSpeed);
    scaleTarget_ = fill;
  }
}

}  // namespace gf
