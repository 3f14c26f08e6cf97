/*
 * Builds the tutorial's components from scene data. A loader adds its component to the object,
 * reads settings with the component's own values as fallbacks, and reports bad or absent fields
 * through the reader while carrying on with the rest. References to other objects are completed by
 * callbacks or deferred work, because the object named may not be built yet.
 * RegisterTutorialComponentLoaders ties each component name to its loader.
 */
#include "game/tutorial/tutorial_component_loaders.h"

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "game/core/game_controller.h"
#include "game/tutorial/buy_shape_tutorial.h"
#include "game/tutorial/cursor_hand_script.h"
#include "game/tutorial/hand_poses.h"
#include "game/tutorial/merge_shape_tutorial.h"
#include "game/tutorial/move_shape_tutorial.h"
#include "game/tutorial/tutorial_controller.h"
#include "game/tutorial/tutorial_frame.h"
#include "game/tutorial/tutorial_hand_moving.h"
#include "game/tutorial/tutorial_hand_press.h"
#include "game/tutorial/tutorial_test.h"

namespace gf {
namespace {

void LoadTutorialController(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& tutorial = object.AddComponent<TutorialController>();
  // The link runs the other way from the field: the data names the game controller, and it is the
  // controller that receives a pointer to this tutorial.
  context.ComponentRef<GameController>(
      fields, "gameController", [&tutorial](GameController& controller) { controller.TutorialController = &tutorial; });
  if (!fields.Has("gameController")) fields.Error("gameController", "needs the game controller's object");
  const std::vector<std::string> names = fields.Strings("TutorialFrames");
  ObjectField(context, fields, "cursor", tutorial.cursor);
  if (names.empty()) fields.Error("TutorialFrames", "lists the frames' objects in the order they are played");
  // Sized up front so each deferred task writes its own slot. The playing order then follows the
  // list whatever order the tasks run in, and a name that fails leaves its slot empty without
  // shifting the others.
  tutorial.TutorialFrames.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    // The name and file are copied because the list and the reader may be gone when the task runs;
    // the tutorial and the context are held by reference and must still exist then.
    context.Defer([&tutorial, &context, i, name = names[i], file = fields.File()] {
      SceneObject* found = context.FindObject(name);
      // Asks for the base class, so the list can mix the different kinds of frame.
      TutorialFrame* frame = found ? found->GetComponent<TutorialFrame>() : nullptr;
      if (!frame) {
        context.Errors().AddPlain(file + ": TutorialController.TutorialFrames: '" + name + "' is not a tutorial frame");
        return;
      }
      tutorial.TutorialFrames[i] = frame->RefAs<TutorialFrame>();
    });
  }
}

// One template serves all the frames because each has a member called animatedHand. Its type
// differs, a pressing hand for the buy frame and a moving one for the other two, and RefField
// takes it from the member.
template <typename Frame>
void LoadFrame(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& frame = object.AddComponent<Frame>();
  RefField(context, fields, "animatedHand", frame.animatedHand);
  if (!fields.Has("animatedHand")) fields.Error("animatedHand", "names the hand the frame shows");
}

// The part common to both kinds of hand, which only add their own timing and motion fields.
void ReadHand(TutorialHand& hand, FieldReader& fields, SceneBuildContext& context) {
  ObjectField(context, fields, "hand", hand.hand);
  if (!fields.Has("hand")) fields.Error("hand", "names the hand's picture");
}

void LoadTutorialHandPress(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& hand = object.AddComponent<TutorialHandPress>();
  ReadHand(hand, fields, context);
  hand.pressDelay = fields.Float("pressDelay", hand.pressDelay);
  // Tests the final value, so the component's default has to pass as well as one from the data.
  if (hand.pressDelay <= 0) fields.Error("pressDelay", "must be above 0 seconds");
}

void LoadTutorialHandMoving(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& hand = object.AddComponent<TutorialHandMoving>();
  ReadHand(hand, fields, context);
  ObjectField(context, fields, "circle", hand.circle);
  // Leaving the field out keeps the default curve; once present, it must name an ease that
  // ParseEase knows.
  if (fields.Has("progressCurve")) {
    const std::string name = fields.String("progressCurve", "");
    if (const std::optional<Ease> ease = ParseEase(name))
      hand.progressCurve = *ease;
    else
      fields.Error("progressCurve", "unknown ease '" + name + "'");
  }
  hand.speedAnimation = fields.Float("speedAnimation", hand.speedAnimation);
  if (hand.speedAnimation <= 0) fields.Error("speedAnimation", "must be above 0 units a second");
}

void LoadHandPoses(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& poses = object.AddComponent<HandPoses>();
  poses.upPose = fields.String("upPose", poses.upPose);
  poses.pressedPose = fields.String("pressedPose", poses.pressedPose);
  poses.holdsPress = fields.Bool("holdsPress", poses.holdsPress);
  poses.pressSeconds = fields.Float("pressSeconds", poses.pressSeconds);
  poses.fadeSeconds = fields.Float("fadeSeconds", poses.fadeSeconds);
  // Connect sits inside the callback because it returns without subscribing while the source is
  // empty. The sprite and image are also looked up here, as they may be added to the object after
  // this component.
  context.ComponentRef<TutorialHand>(fields, "source", [&poses](TutorialHand& hand) {
    poses.source = hand.RefAs<TutorialHand>();
    if (auto* sprite = poses.Object().GetComponent<SpriteRenderer>()) poses.sprite = sprite->RefAs<SpriteRenderer>();
    if (auto* image = poses.Object().GetComponent<Image>()) poses.image = image->RefAs<Image>();
    poses.Connect();
  });
  // Without a source the callback never sets the sprite or image, so Apply has nothing to draw
  // through.
  if (!fields.Has("source")) fields.Error("source", "names the hand whose events the picture follows");
}

void LoadTutorialTest(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& test = object.AddComponent<TutorialTest>();
  // Optional, unlike the frames' animatedHand: leaving it out is not reported.
  RefField(context, fields, "testHand", test.testHand);
}

void LoadCursorHandScript(SceneObject& object, FieldReader& fields, SceneBuildContext& context,
                          const GameServices& services) {
  auto& cursor = object.AddComponent<CursorHandScript>();
  // Comes from the game's services, not from the scene data, and may be null; the component's
  // methods test for it.
  cursor.input = services.input;
  cursor.upPose = fields.String("upPose", cursor.upPose);
  cursor.pressedPose = fields.String("pressedPose", cursor.pressedPose);
  // Not required either, since Update checks for the renderer before using it.
  RefField(context, fields, "animator", cursor.animator);
}

}  // namespace

void RegisterTutorialComponentLoaders(ComponentLoaders& loaders, const GameServices& services) {
  loaders.Register("TutorialController", LoadTutorialController);
  loaders.Register("BuyShapeTutorial", LoadFrame<BuyShapeTutorial>);
  loaders.Register("MergeShapeTutorial", LoadFrame<MergeShapeTutorial>);
  loaders.Register("MoveShapeTutorial", LoadFrame<MoveShapeTutorial>);
  loaders.Register("TutorialHandPress", LoadTutorialHandPress);
  loaders.Register("TutorialHandMoving", LoadTutorialHandMoving);
  loaders.Register("HandPoses", LoadHandPoses);
  loaders.Register("TutorialTest", LoadTutorialTest);
  // This loader needs the services as a fourth argument, so a lambda supplies them. They are
  // captured by copy, which keeps the loader usable after the caller's object is gone; in turn,
  // the input pointer must be set before registration, as a later change would not reach the copy.
  loaders.Register("CursorHandScript",
                   [services](SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
                     LoadCursorHandScript(object, fields, context, services);
                   });
}

}  // namespace gf
