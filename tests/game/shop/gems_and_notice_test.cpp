/*
 * Plays gem changes and shop notices through a complete test scene with its own save folder,
 * settings, analytics and sounds. A gem change is followed from the counter to the save, the
 * listeners, the analytics events and the pop-up. The timing tests run the scene for stretches of
 * seconds and read alpha in between, choosing moments where a restarted timer and an old one would
 * disagree.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/tween/tween_animation.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text_label.h"
#include "game/shop/gem_counter.h"
#include "game/shop/hands_scene.h"
#include "game/shop/notification_ui.h"

namespace gf {
namespace {

std::vector<ResourceEvent> ResourceEvents(const AnalyticsRecorder& analytics) {
  std::vector<ResourceEvent> events;
  // Keeps the recorded order and drops the other kinds of event, so a test can compare whole
  // lists.
  for (const AnalyticsEvent& event : analytics.Events())
    if (const auto* resource = std::get_if<ResourceEvent>(&event)) events.push_back(*resource);
  return events;
}

TEST(Gems, ANewGameStartsWithTheInitialGemsAndSavesThemAtOnce) {
  test::TempFolder save;
  GameSettingsRecord settings = test::HandsScene::DefaultSettings();
  settings.initialGems = 45;
  {
    // The inner scope ends the first game before the second opens the same folder. The second then
    // finds 45 + 7 = 52, where applying the initial gems again would give 45.
    test::HandsScene game(save.Path(), settings);
    game.Initialize();
    EXPECT_EQ(game.controller->GemCounter->Gems(), 45);
    EXPECT_EQ(game.SavedInt(GemCounter::SAVEKEY_GEMS), 45);
    game.controller->GemCounter->AddGems(7, "GemShape");
  }
  test::HandsScene again(save.Path(), settings);
  again.Initialize();
  EXPECT_EQ(again.controller->GemCounter->Gems(), 52) << "the saved balance, not the initial one";
}

TEST(Gems, EveryChangeIsSavedAnnouncedAndReported) {
  test::TempFolder save;
  test::HandsScene game(save.Path());
  game.Initialize();
  GemCounter& gems = *game.controller->GemCounter;
  const int start = gems.Gems();
  int added = 0;
  int removed = 0;
  int savedWhenAnnounced = -1;
  Connection onAdded = gems.OnGemsAdded.Subscribe([&] {
    ++added;
    // Read from the save inside the callback, so it catches a counter that announces first and
    // saves later.
    savedWhenAnnounced = *game.SavedInt(GemCounter::SAVEKEY_GEMS);
  });
  Connection onRemoved = gems.OnGemsRemoved.Subscribe([&] { ++removed; });

  gems.AddGems(0, "GemShape");
  EXPECT_EQ(added, 1) << "an addition of nothing is still one";
  gems.AddGems(25, "GemVideoAd");
  EXPECT_EQ(savedWhenAnnounced, start + 25) << "listeners hear of a change once it is saved";
  gems.RemoveGems(30, "BuyTheme");
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(gems.Gems(), start - 5);
  EXPECT_EQ(game.SavedInt(GemCounter::SAVEKEY_GEMS), start - 5);

  // Amounts stay positive for both directions, as the flow tells a source from a sink. The
  // addition of 0 is reported as well.
  const std::vector<ResourceEvent> expected{
      {ResourceFlow::Source, "Gems", 0, "GemShape", "GemShape"},
      {ResourceFlow::Source, "Gems", 25, "GemVideoAd", "GemVideoAd"},
      {ResourceFlow::Sink, "Gems", 30, "BuyTheme", "BuyTheme"},
  };
  EXPECT_EQ(ResourceEvents(game.analytics), expected);
}

// The pop-up shows the count for two seconds after an addition, one after a removal; a change during a pop-up
// starts it over.
TEST(Gems, TheCounterPopsUpForEveryChange) {
  test::TempFolder save;
  test::HandsScene game(save.Path());
  game.Initialize();
  GemCounter& gems = *game.controller->GemCounter;
  const CanvasGroup& shown = *game.Named("GemCounterUI").GetComponent<CanvasGroup>();
  const TextLabel& count = *game.Named("GemCounterUI.gemCounter").GetComponent<TextLabel>();
  game.Run(0.1);
  EXPECT_EQ(shown.alpha, 0);

  gems.AddGems(5, "GemShape");
  EXPECT_EQ(count.text, std::to_string(gems.Gems())) << "the count is shown at once";
  game.Run(1.5);
  EXPECT_EQ(shown.alpha, 1);
  gems.AddGems(5, "GemShape");
  EXPECT_EQ(count.text, std::to_string(gems.Gems()));
  // This is 3.2 s after the first addition, past its two seconds, so the pop-up is still up only
  // because the second one restarted the time.
  game.Run(1.7);
  EXPECT_EQ(shown.alpha, 1) << "1.7 s after the second addition: still up";
  game.Run(0.8);
  EXPECT_EQ(shown.alpha, 0);

  gems.RemoveGems(3, "BuyTheme");
  game.Run(0.5);
  EXPECT_EQ(shown.alpha, 1);
  // 1.4 s after the removal: the one-second display is over, while the two seconds of an addition
  // would still be running.
  game.Run(0.9);
  EXPECT_EQ(shown.alpha, 0) << "a removal shows for one second";
}

TEST(Notice, ASecondShowOnlyExtendsTheNotice) {
  test::TempFolder save;
  GameSettingsRecord settings = test::HandsScene::DefaultSettings();
  settings.NotificationSettings.ShowDuration.start = 2;
  test::HandsScene game(save.Path(), settings);
  game.Initialize();
  SceneObject& object = game.Named("NotificationUI");
  NotificationUI& notice = *object.GetComponent<NotificationUI>();
  const CanvasGroup& shown = *object.GetComponent<CanvasGroup>();
  int restarts = 0;
  std::vector<Connection> counted;
  // Both tweens with this id live on the notice's own object. Each is subscribed separately, so
  // one forward play adds 2 to the counter.
  for (const auto& component : object.Components())
    if (auto* tween = dynamic_cast<TweenAnimation*>(component.get()); tween && tween->Id() == "Notification")
      counted.push_back(tween->onComplete.Subscribe([&] { ++restarts; }));
  ASSERT_EQ(counted.size(), 2u);

  notice.Show();
  EXPECT_TRUE(object.ActiveSelf());
  game.Run(1.0);
  EXPECT_EQ(shown.alpha, 1);
  notice.Show();
  // 2.8 s after the first call but 1.8 s after the second, so a notice still timed from the first
  // would be down already.
  game.Run(1.8);
  EXPECT_EQ(shown.alpha, 1) << "two seconds from the second call";
  game.Run(0.5);
  EXPECT_EQ(shown.alpha, 0);
  EXPECT_TRUE(object.ActiveSelf()) << "hidden by its tween, the object stays active";
  EXPECT_EQ(restarts, 2) << "the tween played forward once (two tweens share the id)";
  // The sound belongs to the call, not to the tween: two calls play it twice although the notice
  // rose once.
  EXPECT_EQ(game.sounds->CountOf("Cancel"), 2u);

  notice.Show();
  game.Run(0.5);
  EXPECT_EQ(shown.alpha, 1) << "once down, a new notice comes up again";
}

}  // namespace
}  // namespace gf
