#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/scene_data/field_reader.h"
#include "engine/scene_data/scene_build_context.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"

// The ways a component loader wires what it built to the rest of the scene. Every loader uses these, so that a
// reference read from data behaves the same in every subsystem: it is resolved once the whole tree exists, and
// it reads as none once its target is gone.

namespace gf {

// The object named under key, once the tree is built: its component T goes into field. An absent key leaves
// the field empty; a name without such a component is an error naming the field.
template <typename T>
void RefField(SceneBuildContext& context, FieldReader& fields, std::string_view key, Ref<T>& field) {
  context.ComponentRef<T>(fields, key, [&field](T& target) { field = target.template RefAs<T>(); });
}

// The same for the object itself.
inline void ObjectField(SceneBuildContext& context, FieldReader& fields, std::string_view key,
                        Ref<SceneObject>& field) {
  context.ObjectRef(fields, key, [&field](SceneObject& target) { field = target.Self(); });
}

// The button named under key calls click on owner whenever it is pressed, for as long as owner lives; click is a
// method of T taking no arguments or anything callable with a T&. The only way a loader wires a
// button, so that a press after the owner is gone does nothing, everywhere.
template <typename T, typename Click>
void BindClick(SceneBuildContext& context, FieldReader& fields, std::string_view key, T& owner, Click click) {
  context.ComponentRef<Button>(fields, key, [owner = owner.template RefAs<T>(), click](Button& button) {
    button.onClick.SubscribeForever([owner, click] {
      if (T* alive = owner.Get()) std::invoke(click, *alive);
    });
  });
}

// The tween of that id on the object named under key, once the tree is built: a panel's closing tween, whose
// end the panel waits for. An object without such a tween is an error naming the field.
inline void TweenField(SceneBuildContext& context, FieldReader& fields, std::string_view key, std::string_view id,
                       Ref<TweenAnimation>& field) {
  const std::string fieldName = fields.Context() + "." + std::string(key);
  context.ObjectRef(fields, key, [&field, &context, fieldName, id = std::string(id)](SceneObject& target) {
    for (const auto& component : target.Components())
      if (auto* animation = dynamic_cast<TweenAnimation*>(component.get()); animation && animation->Id() == id)
        field = animation->RefAs<TweenAnimation>();
    if (!field)
      context.Errors().AddPlain(context.File() + ": " + fieldName + ": '" + target.Name() + "' has no \"" + id +
                                "\" tween");
  });
}

// The tween manager as a component holds it: none when the scene is built without one.
inline Ref<TweenManager> TweensOf(TweenManager* tweens) { return tweens ? tweens->Self() : Ref<TweenManager>(); }

}  // namespace gf
