/*
 * Polls the store on each update and switches the notice to match; the label is filled in once, at
 * the start.
 */
#include "game/persistence/save_failure_notice_ui.h"

#include "engine/core/scene_object.h"
#include "engine/services/localization.h"
#include "engine/store/save_store.h"
#include "engine/ui/text_label.h"

namespace gf {

void SaveFailureNoticeUI::Start() {
  if (TextLabel* shown = label.Get()) shown->text = localization ? localization->Translate(text) : text;
  // Brings the notice in line at once instead of waiting for the next update.
  Update();
}

void SaveFailureNoticeUI::Update() {
  SceneObject* shown = notice.Get();
  if (!shown) return;
  const bool failing = saveStore && saveStore->SavingFails();
  if (shown->ActiveSelf() != failing) shown->SetActive(failing);
}

}  // namespace gf
