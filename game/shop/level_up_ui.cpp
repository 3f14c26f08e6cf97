/*
 * Runs the level-up screen as two routines, one that opens it and one that closes it. A completed
 * wave starts the opening, which waits for the shops, holds the waves, steps through the display
 * with timed waits and sets canClose as its last act. The continue action or a watched video
 * starts the closing, which rewinds the tweens for the next opening and releases the waves unless
 * the roulette follows. The roulette condition and the reward are worked out for the offer and
 * again at the payout, so what is paid follows the board at that later moment.
 */
#include "game/shop/level_up_ui.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/particle_effect.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/services/analytics.h"
#include "engine/services/localization.h"
#include "engine/services/text_template.h"
#include "engine/store/save_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/ads/ad_controller.h"
#include "game/ads/ad_loader_ui.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/draggable_shape.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/play_sound.h"
#include "game/core/ui_controller.h"
#include "game/settings/rate_us_controller.h"
#include "game/shop/gem_counter.h"
#include "game/shop/kickstart.h"
#include "game/shop/shape_picture.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_unlocks.h"
#include "game/shop/upgrade_roulette.h"
#include "game/themes/theme_shop_controller.h"

namespace gf {

namespace {

constexpr int kFirstKickstartWave = 2;

void SetText(const Ref<TextLabel>& label, std::string text) {
  if (TextLabel* target = label.Get()) target->text = std::move(text);
}

// A uniform pick among the entries other than current (every entry when current is none of them).
template <typename T>
const T* PickOther(const std::vector<T>& entries, const T& current, Random& random) {
  std::vector<const T*> others;
  for (const T& entry : entries)
    if (!(entry == current)) others.push_back(&entry);
  // Nothing differs from current, or the list is empty: ChangeTeaser then keeps the value it has.
  if (others.empty()) return nullptr;
  return others[static_cast<size_t>(random.Range(0, static_cast<int>(others.size())))];
}

}  // namespace

void LevelUpUI::OnInitialize() {
  // A restart ends an opening or closing still under way from the run before, and lets go of the waves the
  // screen was holding, which nothing else would release.
  StopAllRoutines();
  // Has to come before root is hidden below, because IsOpen reads root's active state.
  if (IsOpen()) HoldWaves(false);
  GameController& controller = *gameController();
  waveCompleted_ = controller.OnWaveCompleted.Subscribe([this] { OpenScreen(); });
  if (const TextLabel* label = rewardText.Get()) originalRewardText = label->text;
  if (const TextLabel* label = gemsRewardText.Get()) originalGemsRewardText = label->text;
  SetShown(root, false);
  SetShown(kickstartParent, false);
  GameController::ReportPanel("LevelUpUI", false);
  canClose = false;
  kickstartOffered_ = false;
}

// The state is read from root itself rather than from a flag; without a root the screen counts as
// closed.
bool LevelUpUI::IsOpen() const {
  const SceneObject* screen = root.Get();
  return screen && screen->ActiveSelf();
}

ShopUnlocks LevelUpUI::Unlocks() const { return ShopController::UnlocksUnder(gameSettings()); }

bool LevelUpUI::UnlockShapeOnWave(int wave) const { return Unlocks().ShapeUnlockedAt(wave); }

// Collects the ranks of the board's DraggableShape instances; the cast drops other kinds of Shape.
// Without a shape controller the list stays empty and the answer is false.
bool LevelUpUI::RouletteRuns() const {
  std::vector<int> ranks;
  if (const ShapeController* shapes = gameController()->ShapeController)
    for (const Ref<Shape>& entry : shapes->SpawnedShapes())
      if (const auto* shape = dynamic_cast<const DraggableShape*>(entry.Get())) ranks.push_back(shape->Rank());
  return gf::RouletteRuns(ranks, gameSettings().MaximumRank());
}

// Asks RouletteRuns afresh, so the amount can change between two calls when shapes are bought or
// merged in between.
BigValue LevelUpUI::KickstartReward() const {
  ShopController* shop = gameController()->ShopController;
  const BigValue average = shop ? shop->GetAverageShapeCost() : BigValue();
  return gf::KickstartReward(gameSettings().IdleSettings.MinIdleEarnings, average, RouletteRuns());
}

// A shop that does not exist counts as closed, so the opening never waits for it.
bool LevelUpUI::ShopsClosed() const {
  const GameController& controller = *gameController();
  const ShopController* shop = controller.ShopController;
  const ThemeShopController* themeShop = controller.ThemeShopController;
  return !(shop && shop->IsOpen()) && !(themeShop && themeShop->IsOpen());
}

void LevelUpUI::HoldWaves(bool hold) const {
  BallWaveSpawner* waves = gameController()->BallWaveSpawner;
  if (!waves) return;
  if (hold)
    waves->Pause();
  else
    waves->Play();
}

void LevelUpUI::OpenScreen() {
  // The wave is taken now: the spawner moves on to the next one after the wave's end delay, which the shops can
  // outlast.
  const BallWaveSpawner* waves = gameController()->BallWaveSpawner;
  StartRoutine(PlayOpenAnimationRoutine(waves ? waves->CurrentWave() : 0));
}

// Does nothing while the screen is still opening, nor while it is closing, since the closing
// routine clears canClose as its first step.
void LevelUpUI::CloseScreen() {
  if (canClose) StartRoutine(PlayCloseAnimationRoutine(true));
}

Routine LevelUpUI::PlayOpenAnimationRoutine(int completedWave) {
  if (!ShopsClosed()) co_await WaitUntil([this] { return ShopsClosed(); });
  SetShown(kickstartParent, false);
  SetShown(root, true);
  GameController::ReportPanel("LevelUpUI", true);
  canClose = false;
  completedWave_ = completedWave;
  // Held from the moment the screen shows, so no ball of the next wave flies under it.
  HoldWaves(true);
  co_await WaitSeconds(openDelay);

  // With w = 3 the display shows 3 first, wave 4 decides whether a shape was unlocked, and the
  // counter then moves on to 4.
  const int w = completedWave_;
  RestartTween("LevelUp1");
  // Put back to its beginning now, because it is played only after all the other steps, at the end
  // of this routine.
  RewindTween("Continue");
  RewindTween("UI_Click");
  PlayCue("LevelComplete");
  const Localization* localization = gameController()->services.localization;
  SetText(headerText, localization ? localization->Translate(currentLevelText) : currentLevelText);
  SetText(levelText, std::to_string(w));
  // Asked for again after the openDelay wait, so that waves resumed by something else in the
  // meantime are held once more.
  HoldWaves(true);

  const bool hasUnlockedShape = UnlockShapeOnWave(w + 1);
  IAdController* ads = gameController()->adController;
  // Decided once, together with showRoulette, before the later waits. The position of the level
  // display, the teaser and the offer all use these answers, so they agree even if an ad runs out
  // or the board changes while the screen is opening.
  const bool showKickstart = w >= kFirstKickstartWave && ads && ads->IsIncentivizedAvailable();
  const bool showRoulette = RouletteRuns();
  kickstartOffered_ = showKickstart;
  SceneObject* anchor = (showKickstart ? levelHighPosition : levelMiddlePosition).Get();
  if (SceneObject* level = levelParent.Get(); level && anchor) {
    // The local offset is kept across the change of parent, so the display moves only by the
    // difference between the two anchors.
    const Vec3 local = level->LocalPosition();
    level->SetParent(anchor, false);
    level->SetLocalPosition(local);
  }
  SetShown(randomShapeParent, showRoulette);
  SetShown(shapeParent, hasUnlockedShape);
  if (hasUnlockedShape) {
    ShowUnlockedShape(w);
    RestartTween("UnlockedShape1");
    co_await WaitSeconds(unlockedShapeDelay);
  }
  co_await WaitSeconds(changeLevelCounterDelay);

  SetText(headerText, localization ? localization->Translate(nextLevelText) : nextLevelText);
  SetText(levelText, std::to_string(w + 1));
  SetShown(kickstartParent, showKickstart);
  if (showKickstart) {
    SendEvent(kShownEvent);
    // Given the answer from the start of the opening, so the amount on the label fits the teaser
    // already decided: the single reward with the roulette, the double one without.
    OfferKickstart(showRoulette);
    co_await WaitSeconds(kickstartDelay);
    RestartTween("Kickstart1");
  }
  co_await WaitSeconds(continueDelay);
  RestartTween("Continue");
  canClose = true;
}

void LevelUpUI::ShowUnlockedShape(int completedWave) {
  SceneObject* parent = shapeParent.Get();
  if (!parent) return;
  for (size_t i = 0; i < parent->ChildCount(); ++i) GetScene().Destroy(parent->Child(i));
  // Counted at the completed wave, not read from the shop: a shop left open past the wave's end lets the next
  // wave begin before the screen shows, and the shop's count then names the rank after the one unlocked.
  const int rank = Unlocks().HighestUnlockedShapeRank(completedWave);
  const std::vector<ObjectTemplate>& templates = gameSettings().shapeRankTemplates;
  // The rank is used as an index, so both ends are checked first. A miss costs only the picture:
  // the opening routine carries on with its remaining steps.
  if (rank < 0 || rank >= static_cast<int>(templates.size())) {
    log::Error("LevelUpUI: no shape template for the unlocked rank {}", rank);
    return;
  }
  SceneObject* picture = GetScene().Instantiate(templates[static_cast<size_t>(rank)], parent);
  if (!picture) return;
  // The template is sized for the world and would be tiny on the canvas. Its position is cleared
  // as well, so the picture sits at the parent's origin whatever offset the template carries.
  picture->SetLocalScale({kPictureScale, kPictureScale, kPictureScale});
  picture->SetLocalPosition({});
  ShowShapeInsideUi(*picture);
}

void LevelUpUI::OfferKickstart(bool roulette) {
  const GameSettings& settings = gameSettings();
  ShopController* shop = gameController()->ShopController;
  const BigValue average = shop ? shop->GetAverageShapeCost() : BigValue();
  const BigValue reward = gf::KickstartReward(settings.IdleSettings.MinIdleEarnings, average, roulette);
  // Filled from the kept template, not from the label's present text, which no longer has its
  // placeholder after the first fill.
  SetText(rewardText, FillValue(originalRewardText, reward.ValueString()));
  SetText(gemsRewardText,
          FillValue(originalGemsRewardText, std::to_string(static_cast<int>(settings.LevelUpSettings.GemsReward))));
}

void LevelUpUI::ShowRewardedVideo() {
  // Locked against a second press while the video loads and plays. It is unlocked when the video
  // was not watched to the end, or otherwise when the screen has closed.
  if (Button* button = rewardedButton.Get()) button->interactable = false;
  AdLoaderUI* loader = gameController()->AdLoaderUI;
  if (!loader) {
    // No loader is treated like a video that was not watched: nothing is paid and the button works
    // again.
    OnKickstartWatched(false);
    return;
  }
  // The answer comes later, when this screen may already be gone, so the callback holds a Ref and
  // looks it up instead of capturing this.
  const Ref<LevelUpUI> self = RefAs<LevelUpUI>();
  loader->AsyncLoadRewardedVideoAd([self](bool watched) {
    if (LevelUpUI* screen = self.Get()) screen->OnKickstartWatched(watched);
  });
}

void LevelUpUI::OnKickstartWatched(bool watched) {
  if (!watched) {
    if (Button* button = rewardedButton.Get()) button->interactable = true;
    return;
  }
  GameController& controller = *gameController();
  // Both are read before anything is paid. KickstartReward asks the same question of the same
  // board, so the amount and the choice of branch below rest on one answer.
  const bool roulette = RouletteRuns();
  const BigValue reward = KickstartReward();
  // The currency and the gems of one reward reach the save together.
  SaveStore::Batch batch(controller.services.saveStore);
  if (controller.uiController) controller.uiController->AddScore(reward);
  if (controller.GemCounter)
    controller.GemCounter->AddGems(static_cast<int>(gameSettings().LevelUpSettings.GemsReward), kGemSource);
  // Committed before the roulette starts, so the payout does not wait for it.
  batch.Commit();
  if (ParticleEffect* particles = rewardedParticles.Get()) particles->Play();
  PlayCue("Earning");
  PlayCue("GemPop");
  if (roulette && controller.UpgradeRoulette) {
    controller.UpgradeRoulette->StartRoulette();
    if (controller.ShopController) controller.ShopController->Close();
    // Passing false keeps the spawner paused while the roulette runs and leaves out the rate-us
    // prompt.
    StartRoutine(PlayCloseAnimationRoutine(false));
  } else {
    StartRoutine(PlayCloseAnimationRoutine(true));
  }
  SendEvent(kCompletedEvent);
}

Routine LevelUpUI::PlayCloseAnimationRoutine(bool unpause) {
  canClose = false;
  RestartTween("LevelUp_Close");
  // Gives the closing tween its time on screen; the rewinds below would cut it off.
  co_await WaitSeconds(closeDelay);
  for (std::string_view id :
       {"LevelUp_Close", "LevelUp1", "LevelUp2", "UnlockedShape1", "Kickstart1", "Continue", "UI_Click"})
    RewindTween(id);
  if (Button* button = rewardedButton.Get()) button->interactable = true;
  SetShown(root, false);
  SetShown(kickstartParent, false);
  GameController::ReportPanel("LevelUpUI", false);
  kickstartOffered_ = false;
  if (unpause) {
    HoldWaves(false);
    if (RateUsController* rateUs = gameController()->rateUsController) rateUs->HandleRateUs();
  }
  canClose = true;
}

void LevelUpUI::Update() {
  if (!IsInitialized() || !IsOpen()) return;
  const SceneObject* teaser = randomShapeParent.Get();
  // Looks at the parents too, so the timer stands still while the teaser is hidden by something
  // above it.
  if (!teaser || !teaser->ActiveInHierarchy()) return;
  timer -= Time().deltaTime;
  if (timer >= 0) return;
  // Set anew rather than added to, so an overshoot is dropped: at 0.01 a frame of 0.03 seconds
  // gives -0.02, and the next picture still gets the full delay. As timer begins at 0, the first
  // picture changes almost at once.
  timer = randomShapeDelay;
  ChangeTeaser();
}

void LevelUpUI::ChangeTeaser() {
  Image* image = randomShapeImage.Get();
  if (!image) return;
  Random& random = gameController()->services.random ? *gameController()->services.random : Random::Shared();
  // Sprite and tint are drawn separately, each leaving out its present value, so with two distinct
  // entries in both lists each change alters both.
  if (const std::string* sprite = PickOther(randomSprites, image->sprite, random)) image->sprite = *sprite;
  if (const Color* tint = PickOther(randomSpriteColors, image->color, random)) image->color = *tint;
  if (TweenManager* tweens = gameController()->services.tweens) tweens->Restart(image->Object(), "ShapeChange");
}

// Without a tween manager the animation is left out, but the routines' timed waits still run, so
// the screen opens and closes all the same.
void LevelUpUI::RestartTween(std::string_view id) const {
  if (TweenManager* tweens = gameController()->services.tweens) tweens->Restart(id);
}

void LevelUpUI::RewindTween(std::string_view id) const {
  if (TweenManager* tweens = gameController()->services.tweens) tweens->Rewind(id);
}

void LevelUpUI::PlayCue(std::string_view cue) const { PlaySound(gameController(), cue); }

void LevelUpUI::SendEvent(std::string_view eventId) const {
  if (Analytics* analytics = gameController()->services.analytics) analytics->SendDesignEvent(eventId);
}

}  // namespace gf
