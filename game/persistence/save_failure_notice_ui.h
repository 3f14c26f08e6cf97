#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class Localization;
class SaveStore;
class TextLabel;

// The small notice that progress cannot be saved: shown while the save store's writes fail (a full disk, a
// folder that cannot be written) and hidden again once they reach the file. The component sits on an object
// that stays active and switches `notice` on and off. The store and the localisation are the game's services,
// which outlive the scene; either may be absent (no store: nothing to warn of; no strings: the term shows).
class SaveFailureNoticeUI : public Component {
 public:
  SaveStore* saveStore = nullptr;
  const Localization* localization = nullptr;
  Ref<SceneObject> notice;
  Ref<TextLabel> label;
  std::string text = "Save/CannotSave";  // the term the label shows, in the player's language

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace gf
