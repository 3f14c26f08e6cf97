#pragma once

#include "render/paint/pixel_canvas.h"

namespace gf {

// The tutorial's pointing hand in its sprite box (height 1, centred, y up): a soft white glove with a dark rim and
// a violet cuff, the index finger pointing up with its tip at the top of the box. Pressed, the finger bends in and
// the hand sinks a little, as a fingertip pushing on glass.
void PaintHand(PixelCanvas& canvas, bool pressed);

}  // namespace gf
