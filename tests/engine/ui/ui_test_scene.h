#pragma once

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace gf::test {

// A root canvas with a reference resolution of 1080x1920 and the given width-or-height match.
inline SceneObject& AddCanvas(Scene& scene, std::string name = "Canvas", float match = 0.5f, int sortingOrder = 0) {
  SceneObject& object = scene.CreateObject(std::move(name));
  auto& canvas = object.AddComponent<Canvas>();
  canvas.scaler.matchWidthOrHeight = match;
  canvas.sortingOrder = sortingOrder;
  return object;
}

// A child element with a RectTransform set from anchors, pivot, anchored position and size.
inline SceneObject& AddElement(Scene& scene, SceneObject& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax,
                               Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
  SceneObject& object = scene.CreateObject(std::move(name), &parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.anchoredPosition = anchoredPosition;
  rect.sizeDelta = sizeDelta;
  return object;
}

}  // namespace gf::test
