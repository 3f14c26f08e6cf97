#include "game/tutorial/cursor_hand_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/input/pointer_input.h"

namespace gf {

void CursorHandScript::OnEnable() {
  if (input) input->SetSystemCursorShown(false);
}

void CursorHandScript::OnDisable() {
  if (input) input->SetSystemCursorShown(true);
}

void CursorHandScript::Update() {
  isPressing_ = input && input->EventData().isDown;
  if (SpriteRenderer* pose = animator.Get()) pose->sprite = isPressing_ ? pressedPose : upPose;
}

void CursorHandScript::LateUpdate() {
  if (!input) return;
  Object().SetPosition(Vec3(input->EventData().worldPosition, 0));
  input->SetSystemCursorShown(false);
}

}  // namespace gf
