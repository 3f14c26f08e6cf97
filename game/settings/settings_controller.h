#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/economy/number_notation.h"

namespace gf {

class GameController;
class Links;
class PreferenceStore;
class SceneObject;
class SoundManager;
class TextLabel;
class Toggle;
class TweenAnimation;
class TweenManager;

// The publisher's pages: for each network the app's deep link and the web address it falls back to. The first
// network has a general deep link and an Android one, of which only the Android one is opened.
struct SocialLinks {
  std::string facebookAppLink;
  std::string facebookAndroidAppLink;
  std::string facebookWebLink;
  std::string instagramAppLink;
  std::string instagramWebLink;
  std::string twitterAppLink;
  std::string twitterWebLink;
};

// The settings panel: the sound and music switches (stored in the preference store, where the shell reads them
// at the next start), the store page, the publisher's social pages, and how big numbers are written. The
// component sits on an object that stays active; `holder`, the panel's content, shows while the panel is open.
// Every address goes through the Links service, which checks it.
class SettingsController : public Component {
 public:
  static constexpr std::string_view SAVEKEY_NOTATION = "settingNotation";  // "names", "scientific", "engineering"
  // Seconds of game time after a deep link before the web address is opened, unless the player left the game.
  static constexpr float kDeepLinkWait = 0.5f;

  // Scene-set.
  SocialLinks socialLinks;
  std::string applicationId;  // this game's id in the app store
  Ref<SceneObject> holder;
  Ref<SceneObject> gdprButton;
  Ref<Toggle> soundToggle;
  Ref<Toggle> musicToggle;
  // The switches' own animations: played forward to on, backward to off.
  Ref<TweenAnimation> soundSwitchAnimation;
  Ref<TweenAnimation> musicSwitchAnimation;
  // The switches' tracks: this colour while on, that one while off.
  Color switchOnColor = Color::FromHex(0x51cf66);
  Color switchOffColor = Color::FromHex(0x5c5491);
  Ref<TextLabel> notationText;  // an example amount in the current notation, through its "[value]"
  // The closing tween ("Settings_Out") on the holder; the holder is deactivated when it completes.
  Ref<TweenAnimation> closeAnimation;
  Ref<TweenManager> tweens;
  // Borrowed services (any may be null).
  GameController* gameController = nullptr;
  SoundManager* sound = nullptr;
  PreferenceStore* preferences = nullptr;
  Links* links = nullptr;

  bool leftApp = false;
  bool isClosing = false;

  bool IsOpen() const;
  void Open();
  void Close();
  // The switches show the sound manager's state at once, without their animation.
  void CheckAudioToggles();
  void OnToggleSound(bool enabled);
  void OnToggleMusic(bool enabled);
  void OnButtonPressRateUs();
  void OpenFacebookPage();
  void OpenInstagramPage();
  void OpenTwitterPage();
  // names -> scientific -> engineering -> names; stored and shown at once.
  void CycleNotation();
  // The closing tween's end.
  void OnCloseAnimationCompleted();

  // The stored notation; names when none is stored or the stored word is unknown (logged).
  static NumberNotation StoredNotation(const PreferenceStore* preferences);

 protected:
  // Applies the stored notation before anything is shown.
  void Awake() override;
  // Listens for the end of the closing tween.
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  void OpenSocialPage(const std::string& deepLink, const std::string& webAddress);
  Routine SocialLink(std::string deepLink, std::string webAddress);
  void ShowNotation();
  void ColourSwitch(const Ref<Toggle>& toggle, bool on) const;

  Connection closeDone_;
};

}  // namespace gf
