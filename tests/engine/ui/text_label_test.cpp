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

TEST(TextLabel, FillTemplateReplacesEveryPlaceholderAndLeavesOtherTextAlone) {
  struct Case {
    const char* authored;
    const char* value;
    const char* filled;
  };
  const Case cases[] = {
      {"[value]", "12", "12"}, {"[value] / [value]", "3", "3 / 3"}, {"no placeholder", "9", "no placeholder"},
      {"[val", "9", "[val"},   {"x[value]", "[value]", "x[value]"},  // a value that looks like the placeholder is not
                                                                     // filled again
      {"", "1", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextLabel::FillTemplate(c.authored, c.value), c.filled) << c.authored;
}

}  // namespace
}  // namespace gf
