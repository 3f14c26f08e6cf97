/*
 * Runs the settings panel: it opens and closes the content, passes the player's choices on to the
 * services, and opens outside pages. Open refreshes the switches and the notation example from the
 * current state, and Close leaves the hiding to OnCloseAnimationCompleted, which runs when the
 * closing tween ends or at once if there is none to play. A switch change goes to the sound
 * manager and the preference store before the switch itself is redrawn. The social pages share one
 * routine, which uses leftApp, set by the pause and focus callbacks, to decide whether the web
 * address is still needed.
 */
#include "game/settings/settings_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/services/links.h"
#include "engine/services/sound_manager.h"
#include "engine/store/preference_store.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "game/core/game_controller.h"
#include "game/core/play_sound.h"
#include "game/economy/big_value.h"
#include "game/shell/audio_start.h"

namespace gf {
namespace {

constexpr std::string_view kPanelName = "SettingsController";
// The amount the notation button shows its notation with: names "15.00M", scientific "1.50e7", engineering
// "15.00e6".
constexpr double kNotationExample = 1.5e7;

// Puts a switch's animation where the switch stands, at once.
void ShowSwitchAt(TweenAnimation* animation, bool on) {
  // On is the end of the animation and off is its start, so Restart with Complete jumps to the one
  // and Rewind to the other.
  if (!animation) return;
  if (on) {
    animation->Restart();
    animation->Complete();
  } else {
    animation->Rewind();
  }
}

// The moving counterpart of ShowSwitchAt, for a change made while the panel is in view.
void AnimateSwitchTo(TweenAnimation* animation, bool on) {
  if (!animation) return;
  if (on)
    animation->PlayForward();
  else
    animation->PlayBackwards();
}

}  // namespace

NumberNotation SettingsController::StoredNotation(const PreferenceStore* preferences) {
  // A missing key is normal for a player who never chose a notation, so it gives names without a
  // log entry. Only a stored word that ParseNotation rejects is logged.
  if (!preferences || !preferences->HasKey(SAVEKEY_NOTATION)) return NumberNotation::Names;
  const std::string word = preferences->GetString(SAVEKEY_NOTATION);
  if (const std::optional<NumberNotation> notation = ParseNotation(word)) return *notation;
  log::Error("SettingsController: the stored number notation '{}' is unknown; numbers show with their names", word);
  return NumberNotation::Names;
}

void SettingsController::Awake() {
  // Must come before ShowNotation, which formats its example with the current notation.
  SetCurrentNumberNotation(StoredNotation(preferences));
  ShowNotation();
}

void SettingsController::Start() {
  if (TweenAnimation* closing = closeAnimation.Get())
    closeDone_ = closing->onComplete.Subscribe([this] { OnCloseAnimationCompleted(); });
}

bool SettingsController::IsOpen() const {
  const SceneObject* content = holder.Get();
  return content && content->ActiveSelf();
}

void SettingsController::Open() {
  isClosing = false;
  if (SceneObject* content = holder.Get()) content->SetActive(true);
  if (TweenManager* manager = tweens.Get()) manager->Restart("Settings_In");
  if (SceneObject* consent = gdprButton.Get()) consent->SetActive(false);
  CheckAudioToggles();
  ShowNotation();
  PlaySound(gameController, "PopupToggle");
  GameController::ReportPanel(kPanelName, true);
}

void SettingsController::Close() {
  // The flag stays set after the panel has closed and only Open clears it, so a second press
  // during the animation neither repeats the sound nor restarts the tween.
  if (isClosing) return;
  isClosing = true;
  PlaySound(gameController, "PopupToggle");
  TweenManager* manager = tweens.Get();
  // With no tween to wait for, nothing would call the completion handler and the content would
  // stay visible, so it is called directly. A Restart that returns 0 counts as such a case.
  if (!closeAnimation || !manager || manager->Restart("Settings_Out") == 0) OnCloseAnimationCompleted();
}

void SettingsController::OnCloseAnimationCompleted() {
  if (SceneObject* content = holder.Get()) content->SetActive(false);
  GameController::ReportPanel(kPanelName, false);
}

void SettingsController::CheckAudioToggles() {
  const bool soundOn = sound ? !sound->IsMuted() : true;
  const bool musicOn = sound ? sound->IsMusicEnabled() : true;
  // Set without notifying, so that showing the current state is not taken for a change by the
  // player. Without a sound manager both switches show on, the same default AudioStart uses for
  // missing settings.
  if (Toggle* toggle = soundToggle.Get()) toggle->SetIsOnWithoutNotify(soundOn);
  if (Toggle* toggle = musicToggle.Get()) toggle->SetIsOnWithoutNotify(musicOn);
  ShowSwitchAt(soundSwitchAnimation.Get(), soundOn);
  ShowSwitchAt(musicSwitchAnimation.Get(), musicOn);
  ColourSwitch(soundToggle, soundOn);
  ColourSwitch(musicToggle, musicOn);
}

void SettingsController::ColourSwitch(const Ref<Toggle>& toggle, bool on) const {
  if (Image* track = toggle ? toggle->Object().GetComponent<Image>() : nullptr)
    track->color = on ? switchOnColor : switchOffColor;
}

void SettingsController::OnToggleSound(bool enabled) {
  // The manager is told whether it is muted while the store keeps whether sound is on, so only the
  // manager's value is inverted: switching off calls SetMuted(true) and stores 0, which AudioStart
  // reads as muted at the next start.
  if (sound) sound->SetMuted(!enabled);
  if (preferences) preferences->SetInt(AudioStart::SAVEKEY_SOUND_ENABLED, enabled ? 1 : 0);
  AnimateSwitchTo(soundSwitchAnimation.Get(), enabled);
  ColourSwitch(soundToggle, enabled);
}

void SettingsController::OnToggleMusic(bool enabled) {
  if (sound) sound->SetMusicEnabled(enabled);
  if (preferences) preferences->SetInt(AudioStart::SAVEKEY_MUSIC_ENABLED, enabled ? 1 : 0);
  AnimateSwitchTo(musicSwitchAnimation.Get(), enabled);
  ColourSwitch(musicToggle, enabled);
}

void SettingsController::OnButtonPressRateUs() {
  if (!links) {
    log::Error("SettingsController: no way to open links; the store page stays closed");
    return;
  }
  links->OpenStorePage(applicationId);
}

void SettingsController::OpenFacebookPage() {
  OpenSocialPage(socialLinks.facebookAndroidAppLink, socialLinks.facebookWebLink);
}
void SettingsController::OpenInstagramPage() {
  OpenSocialPage(socialLinks.instagramAppLink, socialLinks.instagramWebLink);
}
void SettingsController::OpenTwitterPage() { OpenSocialPage(socialLinks.twitterAppLink, socialLinks.twitterWebLink); }

void SettingsController::OpenSocialPage(const std::string& deepLink, const std::string& webAddress) {
  if (!links) {
    log::Error("SettingsController: no way to open links; the page {} stays closed", webAddress);
    return;
  }
  // SocialLink uses links without checking it, so the null check above has to come first.
  StartRoutine(SocialLink(deepLink, webAddress));
}

// The strings are taken by value because the routine outlives the call that started it and still
// needs webAddress after the wait.
Routine SettingsController::SocialLink(std::string deepLink, std::string webAddress) {
  // Cleared before the deep link opens, so that an earlier absence does not count. If focus is
  // lost 0.2 seconds after the link, the flag is set when the 0.5 second wait ends and the web
  // page is skipped; if the game stays in front, the web address opens.
  leftApp = false;
  links->OpenUrl(deepLink);
  co_await WaitSeconds(kDeepLinkWait);
  // The deep link took the player to the network's app: the web page would only open on top of it.
  if (leftApp) {
    leftApp = false;
    co_return;
  }
  links->OpenUrl(webAddress);
}

void SettingsController::CycleNotation() {
  const NumberNotation next = NextNotation(CurrentNumberNotation());
  SetCurrentNumberNotation(next);
  if (preferences) preferences->SetString(SAVEKEY_NOTATION, NotationName(next));
  ShowNotation();
  PlaySound(gameController, "ButtonPress");
}

void SettingsController::ShowNotation() {
  if (TextLabel* label = notationText.Get()) label->SetValue(BigValue(kNotationExample).ValueString());
}

// The argument is ignored: a resume also shows that the player was away.
void SettingsController::OnApplicationPause(bool) { leftApp = true; }

void SettingsController::OnApplicationFocus(bool focused) {
  if (!focused) leftApp = true;
}

}  // namespace gf
