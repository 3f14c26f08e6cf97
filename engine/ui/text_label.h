#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gf {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A line or block of text drawn inside its element's rectangle. Labels that show a value are authored with
// the placeholder "[value]" in their text; SetValue keeps that authored text as the template and fills it.
class TextLabel : public Component {
 public:
  std::string text;
  std::string font;     // a font's name for the window; empty: the default font
  float fontSize = 40;  // canvas units
  Color color{0, 0, 0, 1};
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  bool outline = false;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 2;  // canvas units
  // Labels let the pointer pass by default, so a button's caption never steals its press.
  bool raycastTarget = false;
  // Where a label that stands in the world (outside any canvas, like a floating earnings text) is drawn among
  // the world's renderers; labels in a canvas are drawn with their canvas.
  std::string sortingLayer = "Default";
  int orderInLayer = 0;

  // The authored text with its placeholder: the text as it was before the first SetValue, unless set here.
  const std::string& Template() const { return hasTemplate_ ? template_ : text; }
  void SetTemplate(std::string authored);
  // text = the template with every "[value]" replaced by value (FillValue).
  void SetValue(std::string_view value);

 private:
  std::string template_;
  bool hasTemplate_ = false;
};

}  // namespace gf
