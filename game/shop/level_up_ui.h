#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/game_behaviour.h"
#include "game/economy/big_value.h"
#include "game/shop/shop_unlocks.h"

namespace gf {

class Button;
class Image;
class ParticleEffect;
class SceneObject;
class TextLabel;

// The screen that celebrates a completed wave. It opens once both shops are closed, counts the level display up
// from the completed wave to the next, shows the rank the next wave unlocks in the shop, and from wave 2 on
// offers the kickstart: a rewarded video that pays currency and gems and, when the board holds enough shapes
// below the top rank, runs the upgrade roulette instead of doubling the currency. While it shows, the wave
// spawner holds its firing; closing it lets the next wave's balls go and gives the rate-us prompt its run (the
// roulette does both itself when it follows). Its own object stays active: root is the screen.
class LevelUpUI : public GameBehaviour {
 public:
  static constexpr std::string_view kGemSource = "GemVideoAd";
  static constexpr std::string_view kShownEvent = "RewardedVideos:Shown:Kickstart";
  static constexpr std::string_view kCompletedEvent = "RewardedVideos:Complete:Kickstart";
  // The unlocked rank's picture is the shape's template at this many canvas units per world unit.
  static constexpr float kPictureScale = 120;

  // Scene-set.
  Ref<SceneObject> root;
  Ref<TextLabel> levelText;
  Ref<TextLabel> headerText;
  Ref<TextLabel> rewardText;      // its authored text is the template with "[value]"
  Ref<TextLabel> gemsRewardText;  // likewise
  Ref<SceneObject> shapeParent;   // holds the picture of the newly unlocked rank
  Ref<SceneObject> randomShapeParent;
  Ref<SceneObject> kickstartParent;
  Ref<Image> randomShapeImage;
  Ref<Button> rewardedButton;
  Ref<ParticleEffect> rewardedParticles;
  Ref<SceneObject> levelParent;
  Ref<SceneObject> levelMiddlePosition;  // the level display's anchor without the kickstart
  Ref<SceneObject> levelHighPosition;    // and with it
  float openDelay = 1;
  float changeLevelCounterDelay = 1;
  float unlockedShapeDelay = 0.4f;
  float kickstartDelay = 0.2f;
  float continueDelay = 0.2f;
  float closeDelay = 0.2f;
  float randomShapeDelay = 2;
  std::string currentLevelText;  // localisation terms of the header: the completed wave, the coming one
  std::string nextLevelText;
  std::vector<std::string> randomSprites;  // at least two distinct ones
  std::vector<Color> randomSpriteColors;   // at least two distinct ones

  std::string originalRewardText;
  std::string originalGemsRewardText;
  float timer = 0;
  bool canClose = false;

  bool IsOpen() const;
  // The wave whose completion the screen shows (captured when the completion was announced).
  int CompletedWave() const { return completedWave_; }
  // Whether the kickstart is on offer (set while the screen opens).
  bool KickstartOffered() const { return kickstartOffered_; }
  // The currency the kickstart pays now.
  BigValue KickstartReward() const;
  // Whether a kickstart now would run the roulette.
  bool RouletteRuns() const;
  // A new rank becomes buyable at the wave.
  bool UnlockShapeOnWave(int wave) const;

  // OnWaveCompleted: the screen opens once both shops are closed.
  void OpenScreen();
  // The continue action: closes the screen once it has finished opening.
  void CloseScreen();
  // The kickstart button: a rewarded video, paid out when watched to the end.
  void ShowRewardedVideo();

 protected:
  // Listens to OnWaveCompleted, keeps the reward templates, closes the screen.
  void OnInitialize() override;
  // The teaser picture, while it shows.
  void Update() override;

 private:
  Routine PlayOpenAnimationRoutine(int completedWave);
  Routine PlayCloseAnimationRoutine(bool unpause);
  bool ShopsClosed() const;
  void HoldWaves(bool hold) const;
  // The shop's unlock rule under the game's settings.
  ShopUnlocks Unlocks() const;
  // The picture of the rank that the wave after the completed one unlocks.
  void ShowUnlockedShape(int completedWave);
  void OfferKickstart(bool roulette);
  void OnKickstartWatched(bool watched);
  void ChangeTeaser();
  void RestartTween(std::string_view id) const;
  void RewindTween(std::string_view id) const;
  void PlayCue(std::string_view cue) const;
  void SendEvent(std::string_view eventId) const;

  int completedWave_ = 0;
  bool kickstartOffered_ = false;
  Connection waveCompleted_;
};

}  // namespace gf
