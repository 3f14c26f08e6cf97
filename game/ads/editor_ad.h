#pragma once

#include "engine/core/component.h"

namespace gf {

// A marker the scene puts on the object that stands for an ad in the editor's preview. It carries nothing and
// no rule of the game reads it; the ad controller only keeps a reference to it.
class EditorAd : public Component {};

}  // namespace gf
