// The notice that progress cannot be saved, in the game's own scene on the real save store: it comes up once the
// store's writes fail, says so in the player's language, never takes a tap, and goes away once the writes reach
// the file again.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/scene_object.h"
#include "engine/services/localization.h"
#include "engine/store/store_test_support.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/core/embedded_files.h"
#include "support/headless_game.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

constexpr auto kPatience = std::chrono::seconds(10);  // longer than the store's longest wait between retries

class SaveFailureNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<Localization> strings =
        Localization::FromToml("en", *EmbeddedFile("strings/en.toml"), "en.toml");
    ASSERT_TRUE(strings);
    english_.emplace(*strings);
    game_.emplace(work_ / "saves", test::HeadlessGame::DefaultSettings(), std::initializer_list<std::string_view>{});
    ASSERT_TRUE(game_->Build("", {.localization = &*english_})) << game_->errors.Text();
    notice_ = game_->scene.FindByName("SaveFailureNoticeUI.notice");
    ASSERT_NE(notice_, nullptr);
  }

  // Writes a value and plays a frame (whose end commits) until the notice is as wanted, in real time, since the
  // store waits between its retries by the clock.
  bool NoticeBecomes(bool shown) {
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    for (int32_t frame = 0; std::chrono::steady_clock::now() < giveUp; ++frame) {
      game_->store->SaveInt("noticeTestFrame", frame);
      game_->Tick();
      if (notice_->ActiveInHierarchy() == shown) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  test::TempFolder work_;
  std::optional<Localization> english_;
  std::optional<test::HeadlessGame> game_;
  SceneObject* notice_ = nullptr;
};

TEST_F(SaveFailureNotice, ComesUpWhileWritesFailAndGoesOnceTheyReachTheFile) {
  ASSERT_TRUE(NoticeBecomes(false)) << "a store that saves shows no notice";

  // The save folder taken away and a file put in its place: the store cannot make a fresh one there.
  const std::filesystem::path folder = game_->saves;
  std::filesystem::rename(folder, folder.string() + ".gone");
  test::WriteFile(folder, "not a folder");
  ASSERT_TRUE(NoticeBecomes(true)) << "failing writes bring the notice up";
  EXPECT_TRUE(game_->store->SavingFails());
  const TextLabel* label = game_->scene.FindByName("SaveFailureNoticeUI.label")->GetComponent<TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, english_->Translate("Save/CannotSave"));
  EXPECT_NE(label->text, "Save/CannotSave") << "the label shows the text, not the term";
  EXPECT_FALSE(notice_->GetComponent<Image>()->raycastTarget) << "the notice never takes a tap meant for the game";

  std::filesystem::remove(folder);
  ASSERT_TRUE(NoticeBecomes(false)) << "once the writes reach the file the notice goes";
  EXPECT_FALSE(game_->store->SavingFails());
  EXPECT_EQ(game_->store->UnsavedCount(), 0u);
}

}  // namespace
}  // namespace gf
