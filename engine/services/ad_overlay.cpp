/*
 * Builds the ad screen as a tree of UI objects under one canvas, then keeps only weak points of
 * contact with it: references to the root and the countdown label, and a subscription to the close
 * button. Its owner pushes the remaining time in through SetSecondsLeft and polls ClosedByPlayer;
 * a click just sets a flag, so nothing is torn down from inside the button's callback. Every later
 * access checks its reference first, because the scene may have destroyed the objects already.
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

// The anchors are fractions of the parent. From 0,0 to 1,1 with a zero sizeDelta the element fills
// its parent, as the backdrop does; with both anchors on one point, sizeDelta is the whole size,
// as for the 520 by 110 countdown plate.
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
  // Leaves presses on the picture to the backdrop behind it.
  pictureImage.raycastTarget = false;
  AddLabel(AddElement(scene, picture, "AdOverlay.title", {0, 0}, {1, 1}, {}, {0, 0}), "Advertisement", 72,
           def.textColor);

  SceneObject& plate =
      AddElement(scene, root, "AdOverlay.countdownPlate", {0.5f, 0.15f}, {0.5f, 0.15f}, {}, {520, 110});
  auto& plateImage = plate.AddComponent<Image>();
  plateImage.sprite = def.countdownSprite;
  plateImage.color = def.countdownColor;
  plateImage.raycastTarget = false;
  SceneObject& countdown = AddElement(scene, plate, "AdOverlay.countdown", {0, 0}, {1, 1}, {}, {0, 0});
  // The label stays blank until the first SetSecondsLeft.
  countdown_ = AddLabel(countdown, "", 52, def.textColor).RefAs<TextLabel>();

  // The icon is a child of the button, not its own picture, so the pressed look darkens the disc and not the ×.
  SceneObject& close = AddElement(scene, root, "AdOverlay.close", {1, 1}, {1, 1}, {-100, -100}, {120, 120});
  auto& closeImage = close.AddComponent<Image>();
  closeImage.sprite = def.closeSprite;
  closeImage.color = def.closeColor;
  auto& button = close.AddComponent<Button>();
  SceneObject& icon = AddElement(scene, close, "AdOverlay.close.icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {60, 60});
  if (def.closeIconSprite.empty()) {
    AddLabel(icon, "\u00d7", 80, def.textColor);
  } else {
    auto& iconImage = icon.AddComponent<Image>();
    iconImage.sprite = def.closeIconSprite;
    iconImage.color = def.textColor;
    // The icon lies over the button's disc, so it must not take the press meant for the button.
    iconImage.raycastTarget = false;
  }
  // The handler holds this, so the overlay has to stay at one address; a copy or move would leave
  // clicks setting the old object's flag.
  closeClicked_ = button.onClick.Subscribe([this] { closePressed_ = true; });

  root_ = root.Self();
  scene.EndBuild();
}

AdOverlay::~AdOverlay() {
  // An empty reference means the tree is already gone, and then the scene is not touched either.
  if (SceneObject* root = root_.Get()) root->GetScene().Destroy(*root);
}

void AdOverlay::SetSecondsLeft(double seconds) {
  // The small subtraction keeps rounding noise from adding a second: 5.0000001 shows 5, not 6,
  // while 4.2 still rounds up to 5. Zero and negative times show 0.
  if (TextLabel* label = countdown_.Get())
    label->text = fmt::format("Reward in {}", static_cast<int>(std::ceil(std::max(seconds - 1e-6, 0.0))));
}

}  // namespace gf
