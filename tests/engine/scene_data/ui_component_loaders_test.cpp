/*
 * Loads UI scenes from text and checks that authored fields arrive in the components, and that bad
 * fields are reported by their path. The fixture registers only the UI loaders and builds into its
 * own scene. One large scene covers the accepted fields and the references between elements; a
 * second text gathers several faulty components on one object and is checked through the error
 * text alone.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/scene_data/scene_loader.h"
#include "engine/scene_data/ui_component_loaders.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"

namespace gf {
namespace {

struct UiLoaders : ::testing::Test {
  ComponentLoaders loaders;
  DataErrors errors;
  Scene scene;

  UiLoaders() { RegisterUiComponentLoaders(loaders); }
  // Returns false if either stage fails, with the reasons left in errors. Build runs only on data
  // that was parsed.
  bool Load(std::string_view text) {
    SceneLoader loader(loaders);
    auto data = loader.Parse(text, "ui.toml", errors);
    return data && loader.Build(*data, scene, errors);
  }
  // Fetches a component that must be there, since neither lookup is checked. It returns the
  // component itself and not a copy, so its address can be compared with what a reference field
  // holds.
  template <typename T>
  T& Get(std::string_view name) {
    return *scene.FindByName(name)->GetComponent<T>();
  }
};

// The dot in names such as "Bar.fill" is just part of the name; the hierarchy comes from the
// parent field alone.
TEST_F(UiLoaders, EveryElementTakesItsAuthoredFields) {
  ASSERT_TRUE(Load(R"(
[[object]]
name = "Canvas"
[[object.component]]
type = "Canvas"
referenceResolution = [720, 1280]
matchWidthOrHeight = 1.0
sortingOrder = 5
[[object.component]]
type = "CanvasGroup"
alpha = 0.5
interactable = false
blocksRaycasts = false

[[object]]
name = "Panel"
parent = "Canvas"
[[object.component]]
type = "RectTransform"
anchorMin = [0, 0]
anchorMax = [1, 1]
offsetMin = [10, 20]
offsetMax = [-30, -40]
[[object.component]]
type = "Image"
sprite = "panel"
color = "#9775fa"
raycastTarget = false
[[object.component]]
type = "RectMask"

[[object]]
name = "Title"
parent = "Panel"
[[object.component]]
type = "RectTransform"
pivot = [0, 1]
anchoredPosition = [5, -5]
sizeDelta = [300, 80]
[[object.component]]
type = "TextLabel"
text = "Wave [value]"
font = "DejaVuSans-Bold"
fontSize = 56
color = "#ffd43b"
alignment = "upperLeft"
bold = true
outline = true
outlineColor = "#000000"
outlineWidth = 3
enabled = false

[[object]]
name = "Buy"
parent = "Panel"
[[object.component]]
type = "Button"
interactable = false

[[object]]
name = "Sound"
parent = "Panel"
[[object.component]]
type = "Toggle"
isOn = false

[[object]]
name = "Bar"
parent = "Panel"
[[object.component]]
type = "Slider"
interactable = false
wholeNumbers = true
minValue = 10
maxValue = 20
value = 15
fillRect = "Bar.fill"

[[object]]
name = "Bar.fill"
parent = "Bar"
[[object.component]]
type = "RectTransform"

[[object]]
name = "List"
parent = "Panel"
[[object.component]]
type = "ScrollView"
content = "List.content"
viewport = "Panel"

[[object]]
name = "List.content"
parent = "List"
[[object.component]]
type = "RectTransform"
)")) << errors.Text();

  const Canvas& canvas = Get<Canvas>("Canvas");
  // The parentheses around Vec2{...} are needed: the preprocessor does not treat braces as
  // grouping and would split the macro's arguments at the comma.
  EXPECT_EQ(canvas.scaler.referenceResolution, (Vec2{720, 1280}));
  EXPECT_EQ(canvas.scaler.matchWidthOrHeight, 1.f);
  EXPECT_EQ(canvas.sortingOrder, 5);
  const CanvasGroup& group = Get<CanvasGroup>("Canvas");
  // One half is exact in binary floating point, so plain equality holds.
  EXPECT_EQ(group.alpha, 0.5f);
  EXPECT_FALSE(group.interactable);
  EXPECT_FALSE(group.blocksRaycasts);

  const RectTransform& panel = Get<RectTransform>("Panel");
  // Panel states its rectangle by its offsets, Title by anchoredPosition and sizeDelta. The two
  // ways are not to be mixed on one component: sizeDelta together with offsetMin is refused in the
  // test below.
  EXPECT_EQ(panel.OffsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(panel.OffsetMax(), (Vec2{-30, -40}));
  EXPECT_EQ(Get<Image>("Panel").sprite, "panel");
  EXPECT_EQ(Get<Image>("Panel").color, Color::FromHex(0x9775fa));
  EXPECT_FALSE(Get<Image>("Panel").raycastTarget);
  // The mask is authored without fields, so its presence is all there is to check.
  EXPECT_NE(scene.FindByName("Panel")->GetComponent<RectMask>(), nullptr);

  const RectTransform& title = Get<RectTransform>("Title");
  EXPECT_EQ(title.pivot, (Vec2{0, 1}));
  EXPECT_EQ(title.anchoredPosition, (Vec2{5, -5}));
  EXPECT_EQ(title.sizeDelta, (Vec2{300, 80}));
  const TextLabel& label = Get<TextLabel>("Title");
  EXPECT_EQ(label.text, "Wave [value]");
  EXPECT_EQ(label.font, "DejaVuSans-Bold");
  EXPECT_EQ(label.fontSize, 56);
  EXPECT_EQ(label.alignment, TextAlignment::UpperLeft);
  EXPECT_TRUE(label.bold);
  EXPECT_TRUE(label.outline);
  EXPECT_EQ(label.outlineWidth, 3);
  // The text's enabled field is read back through Enabled(), not from a field like the label's
  // other settings.
  EXPECT_FALSE(label.Enabled());

  EXPECT_FALSE(Get<Button>("Buy").interactable);
  EXPECT_FALSE(Get<Toggle>("Sound").IsOn());
  const Slider& bar = Get<Slider>("Bar");
  EXPECT_EQ(bar.MinValue(), 10);
  EXPECT_EQ(bar.MaxValue(), 20);
  // 15 is a whole number between 10 and 20, so neither the range nor wholeNumbers has a reason to
  // change it.
  EXPECT_EQ(bar.Value(), 15);
  EXPECT_TRUE(bar.wholeNumbers);
  // The text names an object, but the slider holds that object's RectTransform. Bar.fill comes
  // after Bar in the text, so the reference is resolved forwards.
  EXPECT_EQ(bar.fillRect.Get(), &Get<RectTransform>("Bar.fill"));
  const ScrollView& list = Get<ScrollView>("List");
  EXPECT_EQ(list.content.Get(), &Get<RectTransform>("List.content"));
  // This one points backwards, to an object listed earlier that is also the list's parent.
  EXPECT_EQ(list.viewport.Get(), &Get<RectTransform>("Panel"));
}

// Each component here has one fault, and a single load must report them all instead of stopping at
// the first.
TEST_F(UiLoaders, ConflictingOrOutOfRangeFieldsAreRefusedByName) {
  EXPECT_FALSE(Load(R"(
[[object]]
name = "A"
[[object.component]]
type = "RectTransform"
sizeDelta = [10, 10]
offsetMin = [0, 0]
[[object.component]]
type = "CanvasGroup"
alpha = 1.5
[[object.component]]
type = "TextLabel"
alignment = "middle"
[[object.component]]
type = "Slider"
minValue = 5
maxValue = 1
[[object.component]]
type = "Canvas"
referenceResolution = [0, 1920]
[[object.component]]
type = "Image"
colour = "#ffffff"
)"));
  const std::string text = errors.Text();
  // sizeDelta is acceptable by itself; the error is placed on offsetMin, which conflicts with it.
  EXPECT_NE(text.find("A.RectTransform.offsetMin"), std::string::npos) << text;
  // 1.5 lies above full opacity, and it is refused rather than clamped to 1.
  EXPECT_NE(text.find("A.CanvasGroup.alpha"), std::string::npos) << text;
  EXPECT_NE(text.find("A.TextLabel.alignment: unknown alignment 'middle'"), std::string::npos) << text;
  // A maximum of 1 lies below the minimum of 5, and the error is placed on the maximum.
  EXPECT_NE(text.find("A.Slider.maxValue"), std::string::npos) << text;
  // A zero width is enough to refuse the pair, although the height of 1920 is fine.
  EXPECT_NE(text.find("A.Canvas.referenceResolution"), std::string::npos) << text;
  // A misspelt name is an error, so a typo cannot silently leave the default in place.
  EXPECT_NE(text.find("A.Image.colour: unknown field"), std::string::npos) << text;
}

}  // namespace
}  // namespace gf
