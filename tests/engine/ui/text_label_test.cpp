/*
 * Checks that a label keeps its template apart from the displayed text, so that a second fill
 * still finds the placeholder the first one replaced, and that a new template takes over for later
 * fills.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/text_label.h"

namespace gf {
namespace {

TEST(TextLabel, SetValueFillsTheAuthoredTemplateEveryTime) {
  Scene scene;
  auto& label = scene.CreateObject("price").AddComponent<TextLabel>();
  label.text = "Buy for [value]";
  label.SetValue("1.50K");
  EXPECT_EQ(label.text, "Buy for 1.50K");
  label.SetValue("3.25M");
  EXPECT_EQ(label.text, "Buy for 3.25M") << "the template survives the first fill";
  EXPECT_EQ(label.Template(), "Buy for [value]");
  label.SetTemplate("Wave [value]");
  label.SetValue("7");
  EXPECT_EQ(label.text, "Wave 7");
}

}  // namespace
}  // namespace gf
