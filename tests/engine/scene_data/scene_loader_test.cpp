/*
 * Feeds short TOML scene texts through parsing and building, then checks the objects that come out
 * or the error text. The fixture registers the engine's loaders plus one for a test component, and
 * its Load runs both stages into a scene and an error list that live as long as the test. Tests of
 * good input assert Load first, printing the collected errors if it fails, and then find objects
 * by name or instantiate templates. The parameterised suite at the end covers refused input by
 * searching the error text for a fragment.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/sprite_renderer.h"
#include "engine/scene_data/engine_component_loaders.h"
#include "engine/scene_data/scene_build_context.h"
#include "engine/scene_data/scene_loader.h"

namespace gf {
namespace {

// A component with a reference to another object's renderer, to exercise deferred wiring.
class Pointer : public Component {
 public:
  // Stays null when the scene text leaves the reference out.
  SpriteRenderer* target = nullptr;
  // Keeps what Awake saw, because a look at target after loading could not tell whether it was set
  // before or after waking.
  bool targetSetWhenAwoken = false;

 protected:
  void Awake() override { targetSetWhenAwoken = target != nullptr; }
};

struct SceneLoaderFixture : ::testing::Test {
  ComponentLoaders loaders;
  DataErrors errors;
  Scene scene;

  SceneLoaderFixture() {
    RegisterEngineComponentLoaders(loaders);
    loaders.Register("Pointer", [](SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
      auto& pointer = object.AddComponent<Pointer>();
      // The setter may run after this loader has returned, since the named object can come later
      // in the text. Capturing by reference is still valid then: pointer is itself a reference, so
      // the capture refers to the component and not to a local. The component must stay at its
      // address until the setter has run.
      context.ComponentRef<SpriteRenderer>(fields, "target", [&pointer](SpriteRenderer& r) { pointer.target = &r; });
    });
  }

  // False when parsing yields nothing or building fails; the && keeps Build from dereferencing an
  // empty result. The loader and the parsed data are gone on return, yet tests call
  // scene.Instantiate afterwards, so templates must not depend on either local.
  bool Load(std::string_view text) {
    SceneLoader loader(loaders);
    auto data = loader.Parse(text, "scene.toml", errors);
    return data && loader.Build(*data, scene, errors);
  }
};

// Board's component names Cell before Cell appears in the text, while Cell's parent points back to
// an object already listed.
TEST_F(SceneLoaderFixture, BuildsObjectsWithParentsComponentsAndForwardReferences) {
  ASSERT_TRUE(Load(R"(
[[object]]
name = "Board"
position = [1, 2]
  [[object.component]]
  type = "Pointer"
  target = "Cell"

[[object]]
name = "Cell"
parent = "Board"
position = [0.5, 0, 3]
scale = [2, 2]
active = false
  [[object.component]]
  type = "SpriteRenderer"
  sprite = "cell"
  color = "#ff000080"
  orderInLayer = 4
)")) << errors.Text();
  SceneObject* cell = scene.FindByName("Cell");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Parent(), scene.FindByName("Board"));
  // Cell is authored at x 0.5 under a Board at x 1, so Position is the sum in world space, 1.5.
  // Board gives no z, which counts as 0 and leaves Cell's 3 as it is.
  EXPECT_FLOAT_EQ(cell->Position().x, 1.5f);
  EXPECT_FLOAT_EQ(cell->Position().z, 3.f);
  EXPECT_FALSE(cell->ActiveSelf());
  auto* sprite = cell->GetComponent<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->orderInLayer, 4);
  // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(sprite->color.a, 128 / 255.f, 1e-6);
  auto* pointer = scene.FindByName("Board")->GetComponent<Pointer>();
  // Cell was authored inactive, which must not keep the reference from being wired.
  EXPECT_EQ(pointer->target, sprite);
  EXPECT_TRUE(pointer->targetSetWhenAwoken) << "references are wired before anything wakes";
}

// Keys under template.set read as object name, slash, component type, dot, field. The word
// "object" in place of a component type reaches the object's own fields, such as its tag.
TEST_F(SceneLoaderFixture, TemplatesExtendAndOverrideTheirBase) {
  ASSERT_TRUE(Load(R"(
[[template]]
name = "Base"
  [[template.object]]
  name = "Root"
  [[template.object]]
  name = "Visual"
  parent = "Root"
    [[template.object.component]]
    type = "SpriteRenderer"
    sprite = "shape.0"

[[template]]
name = "Three"
extends = "Base"
  [template.set]
  "Visual/SpriteRenderer.sprite" = "shape.3"
  "Root/object.tag" = "Rank3"
)")) << errors.Text();
  SceneObject* three = scene.Instantiate("Three");
  // Created after Three, so an override that had been written into the shared base would show
  // here.
  SceneObject* base = scene.Instantiate("Base");
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->Tag(), "Rank3");
  EXPECT_EQ(three->FindChild("Visual")->GetComponent<SpriteRenderer>()->sprite, "shape.3");
  EXPECT_EQ(base->FindChild("Visual")->GetComponent<SpriteRenderer>()->sprite, "shape.0") << "the base is untouched";
}

// The override adds a field that the base component never wrote, and its value is an object name
// that has to be resolved inside the new instance.
TEST_F(SceneLoaderFixture, ADerivedTemplateMaySetAReferenceItsBaseLeavesOut) {
  ASSERT_TRUE(Load(R"(
[[template]]
name = "Base"
  [[template.object]]
  name = "Root"
    [[template.object.component]]
    type = "Pointer"
  [[template.object]]
  name = "Visual"
  parent = "Root"
    [[template.object.component]]
    type = "SpriteRenderer"

[[template]]
name = "Aimed"
extends = "Base"
  [template.set]
  "Root/Pointer.target" = "Visual"
)")) << errors.Text();
  // Two rounds are needed: in the second the scene already holds another Visual, and a lookup
  // across the whole scene could return the wrong one.
  for (int instance = 0; instance < 2; ++instance) {
    SceneObject* aimed = scene.Instantiate("Aimed");
    ASSERT_NE(aimed, nullptr);
    EXPECT_EQ(aimed->GetComponent<Pointer>()->target, aimed->FindChild("Visual")->GetComponent<SpriteRenderer>());
  }
  // A reference left out is no error; the field simply stays null.
  EXPECT_EQ(scene.Instantiate("Base")->GetComponent<Pointer>()->target, nullptr);
}

struct BadScene {
  const char* text;
  // A fragment that must occur in the error text, not the whole of it.
  const char* expected;
};

class BadSceneTest : public SceneLoaderFixture, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneTest, IsRefusedWithFileLineAndField) {
  EXPECT_FALSE(Load(GetParam().text));
  EXPECT_NE(errors.Text().find(GetParam().expected), std::string::npos) << errors.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadSceneTest,
    ::testing::Values(
        BadScene{"[[object]]\nname = \"A\"\nsprite = 3\n", "scene.toml:3: A.sprite: unknown field"},
        BadScene{"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"SpriteRenderer\"\norderInLayer = \"x\"\n",
                 "scene.toml:5: A.SpriteRenderer.orderInLayer: expected an integer"},
        BadScene{"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Nope\"\n",
                 "A.Nope.type: unknown component type 'Nope'"},
        BadScene{"[[object]]\nname = \"A\"\n[[object.component]]\ntype = \"Pointer\"\ntarget = \"Missing\"\n",
                 "scene.toml:5: A.Pointer.target: no object named 'Missing'"},
        BadScene{"[[object]]\nname = \"A\"\nparent = \"Later\"\n", "scene.toml:3: A.parent: no object named 'Later'"},
        BadScene{"[[object]\nname = 1\n", "scene.toml:1: syntax"},
        BadScene{"[[template]]\nname = \"T\"\n[[template.object]]\nname = \"R\"\n[[template.object.component]]\n"
                 "type = \"SpriteRenderer\"\ncolour = \"#fff\"\n",
                 "scene.toml:7: R.SpriteRenderer.colour: unknown field"}));

}  // namespace
}  // namespace gf
