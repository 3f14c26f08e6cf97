#pragma once

#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/pointer_handlers.h"
#include "game/core/game_behaviour.h"

namespace gf {

class SceneObject;
class ThemeShopController;
class TweenManager;

// The full-screen presentation of a newly unlocked theme. It cannot be dismissed for skipDelay seconds; the
// first release of the pointer on it after that closes it. While it shows, the "Sound FX" category is silent
// (the unlock jingle plays in another); closing restores the volume and makes the theme current. This component
// sits on the presentation's root ("ThemeUnlockUI.root"), which covers the screen and is active while it shows.
class ThemeUnlockUI : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static constexpr std::string_view kSoundFx = "Sound FX";

  // Scene-set.
  Ref<SceneObject> spawnParent;  // the theme's presentation is made under it
  Ref<ThemeShopController> themeShop;
  Ref<TweenManager> tweens;
  float skipDelay = 2.35f;  // seconds of scaled game time

  bool canSkip = false;
  float soundFXVolume = 1;

  bool IsOpen() const;
  // Shows the theme's presentation, starts the skip delay and silences the sound effects.
  void Open(std::string_view theme);
  // Starts closing (the scene may bind a control to it).
  void Close();

  // A press does nothing by itself; taking it makes the presentation the one its release goes to.
  void OnPointerDown(const PointerEventData&) override {}
  void OnPointerUp(const PointerEventData& eventData) override;

 private:
  GameController* Controller() const;
  Routine SkipDelay();
  Routine PlayClose();

  RoutineHandle skipDelay_;
  RoutineHandle close_;
  bool closing_ = false;
};

}  // namespace gf
