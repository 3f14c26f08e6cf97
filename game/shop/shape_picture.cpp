/*
 * Replaces a shape's world rendering with UI images object by object, so the picture keeps the
 * shape's own hierarchy.
 */
#include "game/shop/shape_picture.h"

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/sprite_renderer.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "game/board/draggable_shape.h"

namespace gf {

void ShowShapeInsideUi(SceneObject& instance) {
  std::vector<Collider*> colliders;
  instance.GetComponentsInChildren(colliders);
  for (Collider* collider : colliders) collider->SetEnabled(false);
  std::vector<SpriteRenderer*> sprites;
  instance.GetComponentsInChildren(sprites);
  for (SpriteRenderer* sprite : sprites) {
    // Only disabled, because its sprite, colour and size are still copied below.
    sprite->SetEnabled(false);
    // An image already there is reused, so no object gets a second one.
    Image* picture = sprite->Object().GetComponent<Image>();
    if (!picture) picture = &sprite->Object().AddComponent<Image>();
    picture->sprite = sprite->sprite;
    picture->color = sprite->color;
    picture->size = sprite->size;
    // Keeps the picture from catching presses meant for a button behind it.
    picture->raycastTarget = false;
  }
  // Removes the component alone; the object stays to carry the images.
  if (DraggableShape* draggable = instance.GetComponent<DraggableShape>()) instance.GetScene().Destroy(*draggable);
}

}  // namespace gf
