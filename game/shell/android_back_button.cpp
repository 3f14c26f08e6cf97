#include "game/shell/android_back_button.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/input/back_key.h"

namespace gf {
namespace {

// The priority that answers the press of one frame, fixed by the first handler to see that press: a handler
// that closes its panel (and so disables itself) must not hand the same press on to the one below it.
struct PressAnswer {
  const Scene* scene = nullptr;
  int64_t frame = -1;
  int priority = 0;
};
PressAnswer lastAnswer;

}  // namespace

int AndroidBackButton::MaxPriority = 0;
std::vector<AndroidBackButton*> AndroidBackButton::instances;

void AndroidBackButton::OnEnable() {
  instances.push_back(this);
  RecomputeMaxPriority();
}

void AndroidBackButton::OnDisable() {
  std::erase(instances, this);
  RecomputeMaxPriority();
}

void AndroidBackButton::RecomputeMaxPriority() {
  MaxPriority = INT_MIN;
  for (const AndroidBackButton* handler : instances) MaxPriority = std::max(MaxPriority, handler->Priority);
}

void AndroidBackButton::Update() {
  if (!backKey || !backKey->WentDownThisFrame()) return;
  const Scene* scene = &GetScene();
  if (lastAnswer.scene != scene || lastAnswer.frame != Time().frameCount)
    lastAnswer = {scene, Time().frameCount, MaxPriority};
  if (Priority == lastAnswer.priority) OnBackButton.Invoke();
}

}  // namespace gf
