/*
 * Checks how a component's fields name other objects in scene text and become live references or
 * button handlers. Each load puts a Holder on the first object, followed by fixed target objects,
 * then parses and builds the text into the scene. The tests look objects up by name, press buttons
 * directly and destroy objects to see what the references and handlers do afterwards. Wrong names
 * must fail the load with a message giving object, component and field.
 */
#include "engine/scene_data/reference_fields.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
#include "engine/scene_data/engine_component_loaders.h"
#include "engine/scene_data/scene_loader.h"
#include "engine/scene_data/ui_component_loaders.h"

namespace gf {
namespace {

// A component wired by every shared helper: a component reference, an object reference and two buttons.
class Holder : public Component {
 public:
  Ref<SpriteRenderer> sprite;
  Ref<SceneObject> target;
  int presses = 0;
  int* pressesSeenOutside = nullptr;  // kept by the test, so a call after the owner is gone shows
  void Press() {
    ++presses;
    if (pressesSeenOutside) ++*pressesSeenOutside;
  }
};

// Kept apart from the test fixture so that the error cases can make a new one for each row.
struct HolderScene {
  ComponentLoaders loaders;
  DataErrors errors;
  Scene scene;

  HolderScene() {
    RegisterEngineComponentLoaders(loaders);
    RegisterUiComponentLoaders(loaders);
    loaders.Register("Holder", [](SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
      auto& holder = object.AddComponent<Holder>();
      RefField(context, fields, "sprite", holder.sprite);
      ObjectField(context, fields, "target", holder.target);
      BindClick(context, fields, "button", holder, &Holder::Press);
      // Adds 10 where Press adds 1, so the total tells which handler ran: one press of each gives
      // 11.
      BindClick(context, fields, "bigButton", holder, [](Holder& pressed) { pressed.presses += 10; });
    });
  }

  bool Load(std::string_view holderFields) {
    // The owner comes first, so the names in its fields point at objects further down the text.
    // The given fields land in the Holder's own table, before the next object opens.
    const std::string text =
        "[[object]]\nname = \"Owner\"\n[[object.component]]\ntype = \"Holder\"\n" + std::string(holderFields) + R"(
[[object]]
name = "Cell"
  [[object.component]]
  type = "SpriteRenderer"
[[object]]
name = "Press"
  [[object.component]]
  type = "Button"
[[object]]
name = "BigPress"
  [[object.component]]
  type = "Button"
)";
    SceneLoader loader(loaders);
    auto data = loader.Parse(text, "scene.toml", errors);
    return data && loader.Build(*data, scene, errors);
  }
  // Dereferences both lookups unchecked, so call it only after a successful Load and while the
  // owner still exists.
  Holder& Owner() { return *scene.FindByName("Owner")->GetComponent<Holder>(); }
  void Click(std::string_view button) { scene.FindByName(button)->GetComponent<Button>()->OnPointerClick({}); }
};

struct ReferenceFields : ::testing::Test, HolderScene {};

TEST_F(ReferenceFields, WireObjectsDeclaredLaterInTheFile) {
  ASSERT_TRUE(Load("sprite = \"Cell\"\ntarget = \"Cell\"\n")) << errors.Text();
  SceneObject* cell = scene.FindByName("Cell");
  EXPECT_EQ(Owner().sprite.Get(), cell->GetComponent<SpriteRenderer>());
  EXPECT_EQ(Owner().target.Get(), cell);
}

TEST_F(ReferenceFields, AbsentKeysLeaveTheReferencesEmpty) {
  ASSERT_TRUE(Load("")) << errors.Text();
  EXPECT_FALSE(Owner().sprite);
  EXPECT_FALSE(Owner().target);
  Click("Press");
  EXPECT_EQ(Owner().presses, 0);
}

TEST_F(ReferenceFields, ReadAsNoneOnceTheTargetIsGone) {
  ASSERT_TRUE(Load("sprite = \"Cell\"\ntarget = \"Cell\"\n")) << errors.Text();
  scene.Destroy(*scene.FindByName("Cell"));
  // The destroyed object goes at the end of the frame, so a tick must pass before the references
  // read as empty.
  scene.Tick();
  EXPECT_FALSE(Owner().sprite);
  EXPECT_FALSE(Owner().target);
}

TEST_F(ReferenceFields, AButtonCallsAMethodOrAFunctionOfItsOwner) {
  ASSERT_TRUE(Load("button = \"Press\"\nbigButton = \"BigPress\"\n")) << errors.Text();
  Click("Press");
  EXPECT_EQ(Owner().presses, 1);
  Click("BigPress");
  EXPECT_EQ(Owner().presses, 11);
}

TEST_F(ReferenceFields, AButtonPressedAfterItsOwnerIsGoneDoesNothing) {
  ASSERT_TRUE(Load("button = \"Press\"\n")) << errors.Text();
  int pressesSeen = 0;
  Owner().pressesSeenOutside = &pressesSeen;
  // Shows the button is wired while the owner lives; without this, an unchanged count at the end
  // would prove nothing.
  Click("Press");
  ASSERT_EQ(pressesSeen, 1);
  scene.Destroy(*scene.FindByName("Owner"));
  scene.Tick();
  ASSERT_EQ(scene.FindByName("Owner"), nullptr);
  Click("Press");
  EXPECT_EQ(pressesSeen, 1);
}

TEST(ReferenceFieldErrors, AWrongNameIsAnErrorNamingTheField) {
  struct Case {
    std::string_view fields;
    std::string_view message;
  };
  // Press has a Button but no SpriteRenderer, and Cell the reverse, so a wrong component is told
  // apart from a missing object.
  const Case cases[] = {
      {"sprite = \"Nowhere\"\n", "Owner.Holder.sprite: no object named 'Nowhere'"},
      {"sprite = \"Press\"\n", "Owner.Holder.sprite: object 'Press' has no such component"},
      {"target = \"Nowhere\"\n", "Owner.Holder.target: no object named 'Nowhere'"},
      {"button = \"Cell\"\n", "Owner.Holder.button: object 'Cell' has no such component"},
      {"bigButton = \"Nowhere\"\n", "Owner.Holder.bigButton: no object named 'Nowhere'"},
  };
  for (const Case& c : cases) {
    // New for each case, so a message left by an earlier row can't satisfy this one.
    HolderScene world;
    EXPECT_FALSE(world.Load(c.fields)) << c.fields;
    EXPECT_NE(world.errors.Text().find(c.message), std::string::npos) << c.fields << world.errors.Text();
  }
}

TEST(TweensOf, IsNoneWithoutATweenManagerAndTheManagerWithOne) {
  Scene scene;
  TweenManager tweens{scene};
  // The scene already has a manager here, yet null gives none: the pointer passed in decides, not
  // the scene.
  EXPECT_FALSE(TweensOf(nullptr));
  EXPECT_EQ(TweensOf(&tweens).Get(), &tweens);
}

}  // namespace
}  // namespace gf
