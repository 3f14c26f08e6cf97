#include "game/balls/kickstart_sound.h"

#include "engine/core/frame_time.h"
#include "engine/core/particle_effect.h"
#include "engine/services/sound_manager.h"
#include "game/core/game_controller.h"

namespace gf {

void KickstartSound::Update() {
  timer_ -= Time().deltaTime;
  if (timer_ > 0) return;
  const GameController* controller = BaseGameController::gameController;
  if (controller && controller->services.sound) controller->services.sound->PlaySound(kCue);
  // A cycle of no length would play the cue every frame; the loader refuses one, this only guards a later change.
  const ParticleEffect* particles = kickstartParticleL.Get();
  timer_ = particles && particles->duration > 0 ? particles->duration : 1.f;
}

}  // namespace gf
