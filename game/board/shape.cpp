#include "game/board/shape.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/services/sound_manager.h"
#include "game/balls/earnings_text.h"
#include "game/board/shape_animator.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"

namespace gf {

void Shape::HandleCollision(Ball& /*ball*/) {
  if (ShapeAnimator* animator = shapeAnimator.Get()) animator->OnShake();
}

void Shape::OnCellSet(GridCell& gridCell) { cell = gridCell.RefAs<GridCell>(); }

void Shape::ShowEarningsText(const BigValue& points) {
  gf::EarningsText* rising = risingText_.Get();
  if (rising && rising->recycledBy.Get() != this) rising = nullptr;  // handed on to another shape since
  const EarningsTextPool* pool = SharedTexts();
  const bool full = pool && pool->Full();
  if (rising && (rising->TakesMore() || (full && rising->Showing()))) {
    rising->AddEarnings(points);
    return;
  }
  if (full) return;
  gf::EarningsText* text = TakeEarningsText();
  if (!text) return;
  if (pool) text->showingCount = pool->ShowingCount();
  text->Initialize(earningsTextColor);
  text->ShowEarningsText(points);
  risingText_ = text->RefAs<gf::EarningsText>();
}

gf::EarningsText* Shape::TakeEarningsText() {
  SceneObject* attachment = earningsTextAttachment.Get();
  if (!attachment) return nullptr;
  if (gf::EarningsText* idle = TakeIdleText()) {
    idle->recycledBy = RefAs<Component>();
    // Straight to where showing it under the attachment's origin and detaching it would leave it (a root at
    // the attachment's origin, turned by the attachment's rotation and its own), without passing through the
    // attachment: every strike of a busy wave does this.
    SceneObject& object = idle->Object();
    const float rotation = attachment->Rotation() + object.LocalRotation();
    object.SetParent(nullptr, false);
    object.SetLocalPosition(attachment->Position());
    object.SetLocalRotation(rotation);
    object.SetActive(true);
    return idle;
  }
  if (!EarningsText) return nullptr;
  SceneObject* made = GetScene().Instantiate(EarningsText, attachment);
  if (!made) return nullptr;
  made->SetLocalPosition({});
  auto* text = made->GetComponent<gf::EarningsText>();
  if (!text) {
    log::Error("Earnings text template '{}' has no EarningsText on its root", EarningsText.name);
    GetScene().Destroy(*made);
    return nullptr;
  }
  text->recycledBy = RefAs<Component>();
  // Captures nothing: the shape that showed the text last is read from the text, so handing a text from one
  // shape to another changes a reference, not the callback.
  text->recycle = [](gf::EarningsText& shown) {
    auto* shape = dynamic_cast<Shape*>(shown.recycledBy.Get());
    return shape && shape->KeepEarningsText(shown);
  };
  return text;
}

EarningsTextPool* Shape::SharedTexts() const {
  GameController* controller = gameController();
  return controller && controller->ShapeController ? &controller->ShapeController->earningsTexts : nullptr;
}

gf::EarningsText* Shape::TakeIdleText() {
  if (EarningsTextPool* pool = SharedTexts()) return pool->Take(EarningsText.name);
  while (!idleTexts_.empty()) {
    gf::EarningsText* idle = idleTexts_.back().Get();
    idleTexts_.pop_back();
    if (idle && !idle->Object().IsBeingDestroyed()) return idle;
  }
  return nullptr;
}

bool Shape::KeepEarningsText(gf::EarningsText& text) {
  SceneObject* attachment = earningsTextAttachment.Get();
  if (!attachment || Object().IsBeingDestroyed()) return false;
  text.Object().SetActive(false);
  // A shared text waits where it is, a hidden root: taking it out of the scene's roots and putting it back on
  // every strike would shift hundreds of them each time. A shape's own text waits under its attachment and
  // dies with it.
  if (EarningsTextPool* pool = SharedTexts()) {
    pool->Keep(EarningsText.name, text);
    return true;
  }
  text.Object().SetParent(attachment, false);
  idleTexts_.push_back(text.RefAs<gf::EarningsText>());
  return true;
}

void Shape::PlaySound(std::string_view cue) const {
  GameController* controller = gameController();
  if (controller && controller->services.sound) controller->services.sound->PlaySound(cue);
}

}  // namespace gf
