#pragma once

namespace gf {

class SceneObject;

// Turns an instance of a shape template into a picture inside the interface: its colliders off, each sprite
// drawn by a UI image on the sprite's own object instead, and its DraggableShape gone, so it is never dragged,
// merged or struck.
void ShowShapeInsideUi(SceneObject& instance);

}  // namespace gf
