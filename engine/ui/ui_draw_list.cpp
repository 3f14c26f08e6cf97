/*
 * Flattens canvas trees into one back-to-front list and hit-tests screen points against it. A
 * DrawListBuilder searches downwards for an enabled canvas, then passes placement, alpha, group
 * flags, clip and layer from parent to child by copy, so what one element changes reaches its
 * descendants but not its siblings. Items collect in layers that are sorted and joined only after
 * the whole walk. RaycastUi reads the list from its end, so what is drawn last is tried first.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text_label.h"

namespace gf {

namespace {

// What an element hands down to its children.
struct Inherited {
  UiPlacement placement;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  std::optional<Rect> clip;
  // An index into layers_ rather than a pointer, because a nested canvas can grow that vector
  // while its ancestors are still being visited.
  size_t layer = 0;
};

struct Layer {
  int sortingOrder = 0;
  std::vector<UiDrawItem> items;
};

class DrawListBuilder {
 public:
  explicit DrawListBuilder(Vec2 screen) : screen_(screen) {}

  // Outside any canvas: look for root canvases below.
  void VisitWorld(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas && canvas->Enabled()) {
      Inherited root;
      root.placement = RootCanvasPlacement(*canvas, screen_);
      root.layer = NewLayer(canvas->sortingOrder);
      Emit(object, root);
      return;
    }
    // A disabled canvas does not end the search: an enabled one below it still becomes a root.
    for (size_t i = 0; i < object.ChildCount(); ++i) VisitWorld(object.Child(i));
  }

  void Flatten(std::vector<UiDrawItem>& out) {
    // Layers were created in walk order and a stable sort keeps that for ties: orders 0, 5, 0
    // become first 0, second 0, 5. Sorting invalidates the layer indices, so this must follow the
    // last visit.
    std::stable_sort(layers_.begin(), layers_.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    for (auto& layer : layers_)
      for (auto& item : layer.items) out.push_back(item);
  }

 private:
  size_t NewLayer(int sortingOrder) {
    layers_.push_back({sortingOrder, {}});
    return layers_.size() - 1;
  }

  void VisitElement(SceneObject& object, const Inherited& parent) {
    if (!object.ActiveInHierarchy()) return;
    Inherited own = parent;
    own.placement = ChildPlacement(parent.placement, object);
    const Canvas* canvas = object.GetComponent<Canvas>();
    // A new layer changes only the drawing order; alpha, flags and clip still come from the
    // parent.
    if (canvas && canvas->Enabled() && canvas->overrideSorting) own.layer = NewLayer(canvas->sortingOrder);
    Emit(object, own);
  }

  // Records the element with its own groups applied, then its children.
  void Emit(SceneObject& object, Inherited own) {
    for (const auto& component : object.Components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
      if (!group || !group->Enabled() || group->IsDestroyed()) continue;
      // Groups multiply, so 0.5 under 0.5 gives 0.25, and a flag once false stays false for the
      // whole subtree.
      own.alpha *= group->alpha;
      own.interactable = own.interactable && group->interactable;
      own.blocksRaycasts = own.blocksRaycasts && group->blocksRaycasts;
    }
    layers_[own.layer].items.push_back({&object, own.placement, own.alpha, own.interactable, own.blocksRaycasts,
                                        own.clip, layers_[own.layer].sortingOrder});
    // Applied after the element is recorded, so a mask clips its descendants but not itself.
    if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
      const Rect bounds = own.placement.ScreenBounds();
      own.clip = own.clip ? Rect::Intersection(*own.clip, bounds) : bounds;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) VisitElement(object.Child(i), own);
  }

  Vec2 screen_;
  std::vector<Layer> layers_;
};

bool IsRaycastTarget(const SceneObject& object) {
  if (const auto* image = object.GetComponent<Image>(); image && image->Enabled() && image->raycastTarget) return true;
  if (const auto* label = object.GetComponent<TextLabel>(); label && label->Enabled() && label->raycastTarget)
    return true;
  return false;
}

}  // namespace

void BuildUiDrawList(const Scene& scene, std::vector<UiDrawItem>& out) {
  out.clear();
  DrawListBuilder builder(scene.ScreenSize());
  for (size_t i = 0; i < scene.RootCount(); ++i) builder.VisitWorld(scene.Root(i));
  builder.Flatten(out);
}

void BuildUiDrawList(const std::vector<SceneObject*>& canvasObjects, Vec2 screenSize, std::vector<UiDrawItem>& out) {
  out.clear();
  DrawListBuilder builder(screenSize);
  for (SceneObject* object : canvasObjects) builder.VisitWorld(*object);
  builder.Flatten(out);
}

SceneObject* RaycastUi(const std::vector<UiDrawItem>& drawList, Vec2 screenPoint) {
  for (auto it = drawList.rbegin(); it != drawList.rend(); ++it) {
    // An element that is not interactable is still returned here, and so hides what lies beneath
    // it.
    if (!it->blocksRaycasts || it->object->IsBeingDestroyed() || !IsRaycastTarget(*it->object)) continue;
    if (it->clip && !it->clip->Contains(screenPoint)) continue;
    // Testing in local space hits a rotated element on its true shape, not on its screen bounds.
    const std::optional<Vec2> local = it->placement.ScreenToLocal(screenPoint);
    if (local && it->placement.rect.Contains(*local)) return it->object;
  }
  return nullptr;
}

}  // namespace gf
