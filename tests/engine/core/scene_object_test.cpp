/*
 * Checks that moving an object to the front shifts the rest back without reordering them, both
 * among a parent's children and among the scene's roots.
 */
#include "engine/core/scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace gf {
namespace {

std::vector<std::string> ChildNames(const SceneObject& parent) {
  std::vector<std::string> names;
  for (size_t i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.Child(i).Name());
  return names;
}

TEST(SceneObject, SetAsFirstSiblingMovesItBeforeTheOthersKeepingTheirOrder) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  for (const char* name : {"a", "b", "c"}) scene.CreateObject(name, &parent);
  parent.Child(2).SetAsFirstSibling();
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c", "a", "b"}));
  parent.Child(0).SetAsFirstSibling();
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c", "a", "b"})) << "the first stays first";
  scene.CreateObject("root");
  // The roots are now parent and root, with root at index 1; a, b and c are children and take no
  // root index.
  scene.Root(1).SetAsFirstSibling();
  EXPECT_EQ(scene.Root(0).Name(), "root");
  EXPECT_EQ(scene.FindByName("c")->Parent(), &parent);
}

}  // namespace
}  // namespace gf
