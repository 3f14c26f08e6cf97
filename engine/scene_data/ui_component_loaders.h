#pragma once

#include "engine/scene_data/component_loaders.h"

namespace gf {

// Registers the loaders of the engine's UI elements:
//   "Canvas"         referenceResolution = [w, h], matchWidthOrHeight, sortingOrder, overrideSorting
//   "RectTransform"  anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta (each [x, y]); or offsetMin and
//                    offsetMax for a stretched element's margins
//   "Image"          sprite, color, raycastTarget, size, enabled
//   "TextLabel"      text, font, fontSize, color, alignment ("upperLeft" ... "lowerRight", any letter case), bold,
//   outline,
//                    outlineColor, outlineWidth, raycastTarget, enabled
//   "Button"         interactable
//   "Toggle"         interactable, isOn
//   "Slider"         interactable, fillRect (an object with a RectTransform), wholeNumbers, minValue, maxValue, value
//   "ScrollView"     content, viewport (objects with a RectTransform)
//   "CanvasGroup"    alpha, interactable, blocksRaycasts
//   "RectMask"       no fields
void RegisterUiComponentLoaders(ComponentLoaders& loaders);

}  // namespace gf
