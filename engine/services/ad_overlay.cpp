/*
 * Builds a full-screen advertisement overlay as a tree of UI objects under one root, and removes
 * it again with the overlay. The constructor creates the whole tree between BeginBuild and
 * EndBuild and keeps references to the root and the countdown label. After that, SetSecondsLeft
 * rewrites the label, and a click on the close button only sets closePressed_; nothing here closes
 * the overlay in response.
 */
#include "engine/services/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"

namespace gf {
namespace {

SceneObject& AddElement(Scene& scene, SceneObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax,
                        Vec2 anchoredPosition, Vec2 sizeDelta) {
  SceneObject& object = scene.CreateObject(std::move(name), &parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.anchoredPosition = anchoredPosition;
  rect.sizeDelta = sizeDelta;
  return object;
}

TextLabel& AddLabel(SceneObject& object, std::string text, float fontSize, Color color) {
  auto& label = object.AddComponent<TextLabel>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = true;
  return label;
}

}  // namespace

AdOverlay::AdOverlay(Scene& scene, const AdOverlayDef& def) {
  // Wire the whole tree before anything in it wakes.
  scene.BeginBuild();
  SceneObject& root = scene.CreateObject("AdOverlay");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = def.sortingOrder;

  // The backdrop covers the screen and is a raycast target, so no press reaches the game while the ad plays.
  SceneObject& backdrop = AddElement(scene, root, "AdOverlay.backdrop", {0, 0}, {1, 1}, {}, {0, 0});
  backdrop.AddComponent<Image>().color = def.backdropColor;

  SceneObject& picture = AddElement(scene, root, "AdOverlay.picture", {0.1f, 0.25f}, {0.9f, 0.75f}, {}, {0, 0});
  auto& pictureImage = picture.AddComponent<Image>();
  pictureImage.sprite = def.pictureSprite;
  pictureImage.color = def.pictureColor;
  // Leaves presses to the backdrop behind, which already stops them from reaching the game.
  pictureImage.raycastTarget = false;
  AddLabel(AddElement(scene, picture, "AdOverlay.title", {0, 0}, {1, 1}, {}, {0, 0}), "Advertisement", 72,
           def.textColor);

  SceneObject& countdown = AddElement(scene, root, "AdOverlay.countdown", {0.5f, 0.15f}, {0.5f, 0.15f}, {}, {600, 100});
  countdown_ = AddLabel(countdown, "", 56, def.textColor).RefAs<TextLabel>();

  SceneObject& close = AddElement(scene, root, "AdOverlay.close", {1, 1}, {1, 1}, {-90, -90}, {120, 120});
  close.AddComponent<Image>().color = Color{1, 1, 1, 0.25f};
  auto& button = close.AddComponent<Button>();
  AddLabel(AddElement(scene, close, "AdOverlay.close.label", {0, 0}, {1, 1}, {}, {0, 0}), "X", 64, def.textColor);
  // The handler captures this, so the overlay must stay at the same address for as long as the
  // subscription lives.
  closeClicked_ = button.onClick.Subscribe([this] { closePressed_ = true; });

  root_ = root.Self();
  scene.EndBuild();
}

AdOverlay::~AdOverlay() {
  // The reference is empty if the root is already gone, and then nothing is left to destroy.
  if (SceneObject* root = root_.Get()) root->GetScene().Destroy(*root);
}

void AdOverlay::SetSecondsLeft(double seconds) {
  // Rounds up, so 4.2 seconds shows 5 and 0 appears only at the end. The small subtraction absorbs
  // rounding error: 3.0000001 shows 3, not 4. Negative times are held at 0.
  if (TextLabel* label = countdown_.Get())
    label->text = fmt::format("Reward in {}", static_cast<int>(std::ceil(std::max(seconds - 1e-6, 0.0))));
}

}  // namespace gf
