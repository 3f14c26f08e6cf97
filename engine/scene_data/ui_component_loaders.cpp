/*
 * Holds one loader for each UI component, registered under the type name used in scene files. A
 * loader adds the component first and then reads the fields over it, mostly with the component's
 * current value as the fallback, so keys left out keep the defaults. Values out of range are
 * reported through the FieldReader, not corrected, and the recorded error makes the scene's build
 * fail. References to other objects go through RefField and the build context.
 */
#include "engine/scene_data/ui_component_loaders.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/tween/tween_names.h"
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

// The size is written out, so a row too many won't compile, but a row too few leaves an entry with
// an empty name. Change the 9 together with the rows.
constexpr std::array<std::pair<std::string_view, TextAlignment>, 9> kAlignments{{
    {"UpperLeft", TextAlignment::UpperLeft},
    {"UpperCenter", TextAlignment::UpperCenter},
    {"UpperRight", TextAlignment::UpperRight},
    {"MiddleLeft", TextAlignment::MiddleLeft},
    {"MiddleCenter", TextAlignment::MiddleCenter},
    {"MiddleRight", TextAlignment::MiddleRight},
    {"LowerLeft", TextAlignment::LowerLeft},
    {"LowerCenter", TextAlignment::LowerCenter},
    {"LowerRight", TextAlignment::LowerRight},
}};

// The match ignores letter case, so "middleCenter" finds MiddleCenter. An unknown name is reported
// and the label keeps its fallback.
TextAlignment ReadAlignment(FieldReader& fields, TextAlignment fallback) {
  if (!fields.Has("alignment")) return fallback;
  const std::string name = fields.String("alignment", "");
  for (const auto& [alignmentName, alignment] : kAlignments)
    if (NamesMatch(alignmentName, name)) return alignment;
  fields.Error("alignment", "unknown alignment '" + name + "' (UpperLeft ... LowerRight)");
  return fallback;
}

// An absent key switches the component on, whatever its state was. Loaders that don't call this
// leave `enabled` unread, and AddComponents then rejects the key as unknown.
void ReadEnabled(Component& component, FieldReader& fields) { component.SetEnabled(fields.Bool("enabled", true)); }

void LoadCanvas(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& canvas = object.AddComponent<Canvas>();
  canvas.scaler.referenceResolution = fields.Vector2("referenceResolution", canvas.scaler.referenceResolution);
  canvas.scaler.matchWidthOrHeight = fields.Float("matchWidthOrHeight", canvas.scaler.matchWidthOrHeight);
  canvas.sortingOrder = fields.Int("sortingOrder", canvas.sortingOrder);
  canvas.overrideSorting = fields.Bool("overrideSorting", canvas.overrideSorting);
  const Vec2 reference = canvas.scaler.referenceResolution;
  // Written as a negated test so that NaN, which TOML allows, fails too: any comparison with it is
  // false. [1920, 0] is refused because both sides must be above 0.
  if (!(reference.x > 0 && reference.y > 0)) fields.Error("referenceResolution", "must be above 0 in both directions");
}

void LoadRectTransform(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = fields.Vector2("anchorMin", rect.anchorMin);
  rect.anchorMax = fields.Vector2("anchorMax", rect.anchorMax);
  rect.pivot = fields.Vector2("pivot", rect.pivot);
  rect.anchoredPosition = fields.Vector2("anchoredPosition", rect.anchoredPosition);
  rect.sizeDelta = fields.Vector2("sizeDelta", rect.sizeDelta);
  const bool margins = fields.Has("offsetMin") || fields.Has("offsetMax");
  // Margins and position with size are two ways to give the same rectangle, so a mix would let one
  // overwrite the other. The error names the margin key that is present: offsetMax with sizeDelta
  // is reported on offsetMax.
  if (margins && (fields.Has("anchoredPosition") || fields.Has("sizeDelta")))
    fields.Error(fields.Has("offsetMin") ? "offsetMin" : "offsetMax",
                 "give either offsetMin/offsetMax or anchoredPosition/sizeDelta, not both");
  // Comes after the anchors and pivot are set. With only one margin given, the other falls back to
  // the rectangle's present offset; both are read before SetOffsets changes anything.
  if (margins)
    rect.SetOffsets(fields.Vector2("offsetMin", rect.OffsetMin()), fields.Vector2("offsetMax", rect.OffsetMax()));
}

void LoadImage(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& image = object.AddComponent<Image>();
  image.sprite = fields.String("sprite", image.sprite);
  image.color = fields.Colour("color", image.color);
  image.raycastTarget = fields.Bool("raycastTarget", image.raycastTarget);
  image.size = fields.Vector2("size", image.size);
  ReadEnabled(image, fields);
}

void LoadTextLabel(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& label = object.AddComponent<TextLabel>();
  label.text = fields.String("text", label.text);
  label.font = fields.String("font", label.font);
  label.fontSize = fields.Float("fontSize", label.fontSize);
  label.color = fields.Colour("color", label.color);
  label.alignment = ReadAlignment(fields, label.alignment);
  label.bold = fields.Bool("bold", label.bold);
  label.outline = fields.Bool("outline", label.outline);
  label.outlineColor = fields.Colour("outlineColor", label.outlineColor);
  label.sortingLayer = fields.String("sortingLayer", label.sortingLayer);
  label.orderInLayer = fields.Int("orderInLayer", label.orderInLayer);
  label.outlineWidth = fields.Float("outlineWidth", label.outlineWidth);
  label.raycastTarget = fields.Bool("raycastTarget", label.raycastTarget);
  ReadEnabled(label, fields);
}

void LoadButton(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& button = object.AddComponent<Button>();
  button.interactable = fields.Bool("interactable", button.interactable);
}

void LoadToggle(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& toggle = object.AddComponent<Toggle>();
  toggle.interactable = fields.Bool("interactable", toggle.interactable);
  // The starting state goes in through the setter that doesn't notify, so loading a scene isn't
  // announced as a change of the toggle.
  toggle.SetIsOnWithoutNotify(fields.Bool("isOn", toggle.IsOn()));
}

void LoadSlider(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& slider = object.AddComponent<Slider>();
  slider.interactable = fields.Bool("interactable", slider.interactable);
  slider.wholeNumbers = fields.Bool("wholeNumbers", slider.wholeNumbers);
  // Both limits are read before either is set, so the check compares the final pair. A minValue
  // raised above the default maximum therefore needs a maxValue as well.
  const float minValue = fields.Float("minValue", slider.MinValue());
  const float maxValue = fields.Float("maxValue", slider.MaxValue());
  if (maxValue < minValue) fields.Error("maxValue", "must not be below minValue");
  // The maximum first, so a raised minimum is never clamped down by the old maximum.
  slider.SetMaxValue(maxValue);
  slider.SetMinValue(minValue);
  // Comes last, when wholeNumbers and both limits are final. The fallback is also read here, so it
  // is the value as the new limits left it.
  slider.SetValueWithoutNotify(fields.Float("value", slider.Value()));
  // The fill is usually a child of the slider, and a child is declared after its parent, so it
  // doesn't exist yet at this point and the reference has to wait for the whole tree.
  RefField(context, fields, "fillRect", slider.fillRect);
}

void LoadScrollView(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& scroll = object.AddComponent<ScrollView>();
  // Content and viewport are normally children too and wait in the same way; each must name an
  // object with a RectTransform.
  RefField(context, fields, "content", scroll.content);
  RefField(context, fields, "viewport", scroll.viewport);
}

void LoadCanvasGroup(SceneObject& object, FieldReader& fields, SceneBuildContext&) {
  auto& group = object.AddComponent<CanvasGroup>();
  group.alpha = fields.Float("alpha", group.alpha);
  group.interactable = fields.Bool("interactable", group.interactable);
  group.blocksRaycasts = fields.Bool("blocksRaycasts", group.blocksRaycasts);
  // Both ends are allowed, so 0 and 1 pass. A value such as 1.2 is reported and not clamped.
  if (group.alpha < 0 || group.alpha > 1) fields.Error("alpha", "must lie in [0, 1]");
}

}  // namespace

// These strings are what AddComponents looks up from a component's `type`, and template overrides
// use them in their paths too, as in "Door/Image.color". Renaming one breaks the scene files that
// use it.
void RegisterUiComponentLoaders(ComponentLoaders& loaders) {
  loaders.Register("Canvas", LoadCanvas);
  loaders.Register("RectTransform", LoadRectTransform);
  loaders.Register("Image", LoadImage);
  loaders.Register("TextLabel", LoadTextLabel);
  loaders.Register("Button", LoadButton);
  loaders.Register("Toggle", LoadToggle);
  loaders.Register("Slider", LoadSlider);
  loaders.Register("ScrollView", LoadScrollView);
  loaders.Register("CanvasGroup", LoadCanvasGroup);
  // Reads no fields, so any key besides `type` in a RectMask table is rejected by AddComponents.
  loaders.Register("RectMask",
                   [](SceneObject& object, FieldReader&, SceneBuildContext&) { object.AddComponent<RectMask>(); });
}

}  // namespace gf
