#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gf {

class ParticleEffect;

// Plays the "Kickstart" cue as soon as its object shows, then once per cycle of its particle effect while it
// stays shown.
class KickstartSound : public Component {
 public:
  static constexpr std::string_view kCue = "Kickstart";

  // Scene-set: its duration is the time between two plays.
  Ref<ParticleEffect> kickstartParticleL;

 protected:
  void OnEnable() override { timer_ = 0; }
  void Update() override;

 private:
  float timer_ = 0;
};

}  // namespace gf
