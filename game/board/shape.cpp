#include "game/board/shape.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/services/sound_manager.h"
#include "game/balls/earnings_text.h"
#include "game/board/shape_animator.h"
#include "game/core/game_controller.h"

namespace gf {

void Shape::HandleCollision(Ball& /*ball*/) {
  if (ShapeAnimator* animator = shapeAnimator.Get()) animator->OnShake();
}

void Shape::OnCellSet(GridCell& gridCell) { cell = gridCell.RefAs<GridCell>(); }

void Shape::ShowEarningsText(const BigValue& points) {
  SceneObject* attachment = earningsTextAttachment.Get();
  if (!EarningsText || !attachment) return;
  SceneObject* made = GetScene().Instantiate(EarningsText, attachment);
  if (!made) return;
  made->SetLocalPosition({});
  auto* text = made->GetComponent<gf::EarningsText>();
  if (!text) {
    log::Error("Earnings text template '{}' has no EarningsText on its root", EarningsText.name);
    GetScene().Destroy(*made);
    return;
  }
  text->Initialize(earningsTextColor);
  text->ShowEarningsText(points);
}

void Shape::PlaySound(std::string_view cue) const {
  GameController* controller = gameController();
  if (controller && controller->services.sound) controller->services.sound->PlaySound(cue);
}

}  // namespace gf
