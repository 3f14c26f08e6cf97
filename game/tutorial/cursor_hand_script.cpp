/*
 * Draws a sprite in place of the system cursor: OnEnable hides the cursor and notes where the
 * pointer is, Update picks pose and visibility, and LateUpdate places the hand.
 */
#include "game/tutorial/cursor_hand_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/input/pointer_input.h"

namespace gf {

void CursorHandScript::OnEnable() {
  if (!input) return;
  input->SetSystemCursorShown(false);
  enabledAt_ = input->EventData().position;
}

// Lasts only once the object is inactive, since LateUpdate hides the cursor again whenever it
// runs.
void CursorHandScript::GiveCursorBack() {
  if (input) input->SetSystemCursorShown(true);
}

void CursorHandScript::Update() {
  isPressing_ = input && input->EventData().isDown;
  // Latches: one press or one differing position is enough, and the hand then stays visible.
  if (input) pointerSeen_ = pointerSeen_ || isPressing_ || input->EventData().position != enabledAt_;
  if (SpriteRenderer* pose = animator.Get()) {
    pose->sprite = isPressing_ ? pressedPose : upPose;
    pose->color.a = pointerSeen_ ? 1.0f : 0.0f;
  }
}

void CursorHandScript::LateUpdate() {
  if (!input) return;
  Object().SetPosition(Vec3(input->EventData().worldPosition, 0));
  input->SetSystemCursorShown(false);
}

}  // namespace gf
