/*
 * Pins down the order in which a scene calls component hooks, when destruction takes effect, and
 * how child transforms follow their parents. Probe components append each hook to one shared
 * journal, and the tests compare that journal with an exact sequence after ticking the scene.
 * Waking happens inside AddComponent, Instantiate or SetActive, whereas Start and the update hooks
 * need a Tick. Destroy merely marks an object, and the teardown hooks run at the end of the tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace gf {
namespace {

// Records every hook it receives as "<name>.<Hook>" into a shared journal.
class Probe : public Component {
 public:
  // The journal is kept by reference, so it must outlive the probe; the tests declare it before
  // the scene for that reason.
  Probe(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  // Runs inside Update after the hook is noted, which lets a test change the scene in mid-frame.
  // Left empty, it is skipped.
  std::function<void(Probe&)> onUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* hook) { journal_.push_back(name_ + "." + hook); }
  std::vector<std::string>& journal_;
  std::string name_;
};

using Journal = std::vector<std::string>;

TEST(Lifecycle, HooksRunInDocumentedOrderAcrossAFrame) {
  Journal journal;
  Scene scene;
  SceneObject& object = scene.CreateObject("a");
  object.AddComponent<Probe>(journal, "a");
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
  scene.Tick();
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  journal.clear();
  // The marked object still takes part in the next tick, so its Update and LateUpdate come before
  // OnDisable and OnDestroy.
  scene.Destroy(object);
  EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
  scene.Tick();
  EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, TemplatesWakeParentBeforeChildAndTearDownChildFirst) {
  Journal journal;
  Scene scene;
  scene.Templates().Register("pair", [&](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& root = s.CreateObject("parent", parent);
    root.AddComponent<Probe>(journal, "parent");
    SceneObject& child = s.CreateObject("child", &root);
    child.AddComponent<Probe>(journal, "child");
    EXPECT_TRUE(journal.empty()) << "nothing wakes while the tree is being built";
    return root;
  });
  SceneObject* root = scene.Instantiate("pair");
  ASSERT_NE(root, nullptr);
  // Instantiate wakes the whole tree before it enables any of it, so a component's OnEnable can
  // count on every Awake in the template having run.
  EXPECT_EQ(journal, (Journal{"parent.Awake", "child.Awake", "parent.OnEnable", "child.OnEnable"}));
  journal.clear();
  scene.Destroy(*root);
  scene.Tick();
  EXPECT_EQ(journal, (Journal{"parent.Start", "child.Start", "parent.Update", "child.Update", "parent.LateUpdate",
                              "child.LateUpdate", "child.OnDisable", "child.OnDestroy", "parent.OnDisable",
                              "parent.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectsWaitForActivationAndDeactivationDisablesChildrenFirst) {
  Journal journal;
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  SceneObject& child = scene.CreateObject("child", &parent);
  // The child's probe is added before the parent's on purpose: it separates the order of
  // components from the order of the hierarchy.
  child.AddComponent<Probe>(journal, "child");
  parent.AddComponent<Probe>(journal, "parent");
  scene.Tick();
  EXPECT_TRUE(journal.empty()) << "inactive objects are neither woken nor ticked";
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());

  parent.SetActive(true);
  // Activation finishes one object, Awake and then OnEnable, before it goes down to the child,
  // unlike the two passes of Instantiate.
  EXPECT_EQ(journal, (Journal{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
  journal.clear();
  parent.SetActive(false);
  EXPECT_EQ(journal, (Journal{"child.OnDisable", "parent.OnDisable"}));
  journal.clear();
  parent.SetActive(true);
  scene.Tick();
  // Enabling follows the hierarchy, parent first, but Start and the update hooks follow the order
  // in which the components were added, child first.
  EXPECT_EQ(journal, (Journal{"parent.OnEnable", "child.OnEnable", "child.Start", "parent.Start", "child.Update",
                              "parent.Update", "child.LateUpdate", "parent.LateUpdate"}))
      << "no second Awake; Start before the first Update, in creation order";
}

TEST(Lifecycle, DestroyDuringUpdateKeepsTheFrameSafeAndReferencesReadNone) {
  Journal journal;
  Scene scene;
  SceneObject& first = scene.CreateObject("first");
  SceneObject& second = scene.CreateObject("second");
  Probe& killer = first.AddComponent<Probe>(journal, "first");
  second.AddComponent<Probe>(journal, "second");
  Ref<SceneObject> secondRef = second.Self();
  Ref<Probe> killerRef = killer.RefAs<Probe>();
  killer.onUpdate = [&](Probe& self) {
    scene.Destroy(second);
    scene.Destroy(self.Object());
    // An object made during Update wakes at once, but its Start and Update do not run in this
    // frame, as the expected journal shows.
    scene.CreateObject("spawned").AddComponent<Probe>(journal, "spawned");
  };
  // Drops the Awake and OnEnable entries from the setup, so that the journal covers one frame.
  journal.clear();
  scene.Tick();
  EXPECT_FALSE(secondRef) << "destroyed at the end of the frame";
  EXPECT_FALSE(killerRef);
  EXPECT_EQ(scene.FindByName("spawned") != nullptr, true);
  const Journal expected{"first.Start",      "second.Start",     "first.Update",     "spawned.Awake",
                         "spawned.OnEnable", "second.Update",    "first.LateUpdate", "second.LateUpdate",
                         "second.OnDisable", "second.OnDestroy", "first.OnDisable",  "first.OnDestroy"};
  EXPECT_EQ(journal, expected) << "the doomed objects finish their frame and go in the order they were destroyed";
}

TEST(Lifecycle, DelayedDestroyUsesScaledTime) {
  Scene scene;
  SceneObject& object = scene.CreateObject("timed");
  Ref<SceneObject> ref = object.Self();
  // At sixty ticks a second, 0.5 s is 30 ticks: 29 leave the object alive, the 100 at scale zero
  // add nothing, and the one after them completes the delay.
  scene.Destroy(object, 0.5f);
  for (int i = 0; i < 29; ++i) scene.Tick();
  EXPECT_TRUE(ref);
  scene.SetTimeScale(0);
  for (int i = 0; i < 100; ++i) scene.Tick();
  EXPECT_TRUE(ref) << "a paused game does not run down destroy timers";
  scene.SetTimeScale(1);
  scene.Tick();
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, ApplicationNotificationsReachInactiveAwakeComponents) {
  Journal journal;
  Scene scene;
  SceneObject& object = scene.CreateObject("a");
  object.AddComponent<Probe>(journal, "a");
  // The component woke while the object was active. Having been awake is enough for these
  // notifications; being enabled is not required.
  object.SetActive(false);
  journal.clear();
  scene.SendApplicationPause(true);
  scene.SendApplicationPause(false);
  scene.SendApplicationQuit();
  EXPECT_EQ(journal, (Journal{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST(Transform, WorldPositionFollowsParentRotationAndScale) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = scene.CreateObject("child", &parent);
  parent.SetLocalPosition({10, 0, 1});
  parent.SetLocalRotation(90);
  parent.SetLocalScale({2, 2, 1});
  // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
  // degrees to (0, 2) and moves by 10 to (10, 2). Depth is 1 + 0.5 * 1 = 1.5.
  child.SetLocalPosition({1, 0, 0.5f});
  const Vec3 world = child.Position();
  EXPECT_NEAR(world.x, 10, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
  EXPECT_FLOAT_EQ(world.z, 1.5f);
  // SetPosition takes a world position, so the parent's transform has to be undone to find the
  // local one, here (0, 5, -1).
  child.SetPosition({0, 0, 0});
  EXPECT_NEAR(child.Position().x, 0, 1e-5);
  EXPECT_NEAR(child.Position().y, 0, 1e-5);
  // The version has to rise even though nothing was set on the child itself, so code that compares
  // versions notices a move of the parent.
  const uint64_t before = child.TransformVersion();
  parent.SetLocalPosition({0, 0, 0});
  EXPECT_GT(child.TransformVersion(), before) << "moving a parent moves its children";
}

}  // namespace
}  // namespace gf
