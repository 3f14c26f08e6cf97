/*
 * Plays the tutorial frames in list order, with a single subscription to the running frame's
 * completion driving each step. StartTutorial picks the first frame from the stored index, and
 * from then on each OnFrameCompleted leads through NextFrame to BeginFrame. CurrentFrameIndex is
 * both the position in the list and the value saved. OnInitialize has to come first, because it
 * hooks up the start and end events.
 */
#include "game/tutorial/tutorial_controller.h"

#include <optional>

#include "engine/core/scene_object.h"
#include "engine/store/save_store.h"
#include "game/core/game_controller.h"
#include "game/tutorial/cursor_hand_script.h"
#include "game/tutorial/tutorial_frame.h"
#include "game/tutorial/tutorial_rules.h"

namespace gf {

void TutorialController::OnInitialize() {
  for (const Ref<TutorialFrame>& frame : TutorialFrames)
    if (TutorialFrame* each = frame.Get()) each->Initialize(*this);
  GameController& controller = *gameController();
  tutorialStart_ = controller.onTutorialStart.Subscribe([this] { StartTutorial(); });
  tutorialEnds_ = controller.onTutorialEnds.Subscribe([this] { StopFrames(); });
}

void TutorialController::StartTutorial() {
  SaveStore* store = gameController()->services.saveStore;
  const std::optional<int> stored = store ? store->LoadInt(SAVEKEY_TUTORIAL_FRAME) : std::nullopt;
  const std::optional<int> resume = ResumeFrame(stored, FrameCount());
  // Nothing left to play: the index goes past the end and the tutorial ends without the cursor
  // hand being activated.
  if (!resume) {
    CurrentFrameIndex = FrameCount();
    gameController()->EndTutorial();
    return;
  }
  if (SceneObject* hand = cursor.Get()) hand->SetActive(true);
  BeginFrame(*resume);
}

void TutorialController::BeginFrame(int index) {
  CurrentFrameIndex = index;
  TutorialFrame* frame = TutorialFrames[static_cast<size_t>(index)].Get();
  if (!frame) return;
  frameCompleted_ = frame->OnFrameCompleted.Subscribe([this] { NextFrame(); });
  frame->OnTutorialStart();
}

void TutorialController::NextFrame() {
  // The finished frame loses its listeners before the next begins, so a repeated completion cannot
  // advance the tutorial twice.
  if (TutorialFrame* finishing = TutorialFrames[static_cast<size_t>(CurrentFrameIndex)].Get())
    finishing->OnFrameCompleted.RemoveAllListeners();
  frameCompleted_.Disconnect();
  const int next = CurrentFrameIndex + 1;
  if (next < FrameCount()) {
    BeginFrame(next);
  } else {
    CurrentFrameIndex = next;
  }
  // Saved for the last frame too: with three frames, finishing index 2 stores 3, which ResumeFrame
  // turns into no frame.
  if (SaveStore* store = gameController()->services.saveStore)
    store->SaveInt(SAVEKEY_TUTORIAL_FRAME, CurrentFrameIndex);
}

void TutorialController::StopFrames() {
  frameCompleted_.Disconnect();
  if (SceneObject* hand = cursor.Get()) {
    if (auto* script = hand->GetComponent<CursorHandScript>()) script->GiveCursorBack();
    hand->SetActive(false);
  }
  for (const Ref<TutorialFrame>& frame : TutorialFrames)
    if (TutorialFrame* each = frame.Get()) each->Object().SetActive(false);
}

}  // namespace gf
