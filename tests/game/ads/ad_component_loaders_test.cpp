/*
 * Parses scene text and builds it with the ad component loaders registered, then checks that
 * object names in the text became references and that bad values were reported. The fixture keeps
 * the loader table, the error list and the scene, and both tests go through its Load. One inspects
 * the built components; the other searches the collected error text.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/scene_data/scene_loader.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/ads/ad_component_loaders.h"
#include "game/ads/ad_loader_ui.h"
#include "game/ads/mediated_ad_controller.h"

namespace gf {
namespace {

struct AdLoading : ::testing::Test {
  ComponentLoaders loaders;
  // Parsing and building report into this one list.
  DataErrors errors;
  Scene scene;

  AdLoading() {
    RegisterAdComponentLoaders(loaders);
    // Plain stand-ins for the UI loaders, so the references have something to point at.
    loaders.Register("Image",
                     [](SceneObject& object, FieldReader&, SceneBuildContext&) { object.AddComponent<Image>(); });
    loaders.Register("TextLabel",
                     [](SceneObject& object, FieldReader&, SceneBuildContext&) { object.AddComponent<TextLabel>(); });
  }
  // False if either stage fails; Build runs only when Parse returned data.
  bool Load(std::string_view text) {
    SceneLoader loader(loaders);
    auto data = loader.Parse(text, "scene.toml", errors);
    return data && loader.Build(*data, scene, errors);
  }
};

// The component names objects that come later in the text, so its references can be resolved only
// after those objects exist.
constexpr std::string_view kLoadingScreen = R"(
[[object]]
name = "AdLoaderUI"
  [[object.component]]
  type = "AdLoaderUI"
  screen = "AdLoaderUI.screen"
  loadingText = "AdLoaderUI.loadingText"
  randomShapeImage = "AdLoaderUI.randomShapeImage"
  randomShapeDelay = 1.5
  randomSprites = ["Shape0", "Shape1", "Shape2"]
[[object]]
name = "AdLoaderUI.screen"
parent = "AdLoaderUI"
[[object]]
name = "AdLoaderUI.loadingText"
parent = "AdLoaderUI.screen"
  [[object.component]]
  type = "TextLabel"
[[object]]
name = "AdLoaderUI.randomShapeImage"
parent = "AdLoaderUI.screen"
  [[object.component]]
  type = "Image"
)";

TEST_F(AdLoading, BuildsTheControllerAndTheLoadingScreenWithTheirReferences) {
  const std::string text = std::string(R"(
[[object]]
name = "EditorAd"
  [[object.component]]
  type = "EditorAd"
[[object]]
name = "AdController"
  [[object.component]]
  type = "MediatedAdController"
  showAds = false
  automaticPreloading = ["Incentivized"]
  uses = ["Incentivized", "OfferWall"]
  editorAd = "EditorAd"
)") + std::string(kLoadingScreen);
  // Stops the test on failure, because the lookups below are dereferenced unchecked.
  ASSERT_TRUE(Load(text)) << errors.Text();

  auto* controller = scene.FindByName("AdController")->GetComponent<MediatedAdController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(controller->showAds);
  EXPECT_EQ(controller->automaticPreloading, IAdController::Preload::Incentivized);
  // The two names in `uses` combine as bits: 4 | 16 = 20.
  EXPECT_EQ(static_cast<uint32_t>(controller->uses), 4u | 16u);
  EXPECT_EQ(controller->editorAd.Get(), scene.FindByName("EditorAd")->GetComponent<EditorAd>());

  auto* loader = scene.FindByName("AdLoaderUI")->GetComponent<AdLoaderUI>();
  ASSERT_NE(loader, nullptr);
  // `screen` refers to the object itself, while the label and image references resolve to a
  // component on the named object.
  EXPECT_EQ(loader->screen.Get(), scene.FindByName("AdLoaderUI.screen"));
  EXPECT_EQ(loader->loadingText.Get(), scene.FindByName("AdLoaderUI.loadingText")->GetComponent<TextLabel>());
  EXPECT_EQ(loader->randomShapeImage.Get(), scene.FindByName("AdLoaderUI.randomShapeImage")->GetComponent<Image>());
  EXPECT_FLOAT_EQ(loader->randomShapeDelay, 1.5f);
  EXPECT_EQ(loader->randomSprites, (std::vector<std::string>{"Shape0", "Shape1", "Shape2"}));
}

TEST_F(AdLoading, RefusesWhatTheScreensCouldNotWorkWith) {
  // One load holds four mistakes in two objects, and all four must be reported, so loading cannot
  // stop at the first. The accepted spelling is "Incentivized"; "Shape0" listed twice counts as
  // one sprite; a delay of exactly 0 is already too small; and `screen` is left out.
  EXPECT_FALSE(Load(R"(
[[object]]
name = "AdController"
  [[object.component]]
  type = "MediatedAdController"
  uses = ["Incentivised"]
[[object]]
name = "AdLoaderUI"
  [[object.component]]
  type = "AdLoaderUI"
  randomSprites = ["Shape0", "Shape0"]
  randomShapeDelay = 0
)"));
  const std::string text = errors.Text();
  // The message gives the path to the value: object, component type, field.
  EXPECT_NE(text.find("AdController.MediatedAdController.uses: unknown kind of ad 'Incentivised'"), std::string::npos)
      << text;
  EXPECT_NE(text.find("randomSprites: needs at least two different sprites"), std::string::npos) << text;
  EXPECT_NE(text.find("randomShapeDelay: must be above 0"), std::string::npos) << text;
  EXPECT_NE(text.find("screen: is required"), std::string::npos) << text;
}

}  // namespace
}  // namespace gf
