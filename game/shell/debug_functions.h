#pragma once

#include "engine/core/component.h"

namespace gf {

// A development build's buttons for looking under the hood.
class DebugFunctions : public Component {
 public:
  // Opens the ad-mediation SDK's test screen when the current game controller's ad controller is the mediated
  // one; otherwise does nothing (logged).
  void OpenAdMediationScreen();
};

}  // namespace gf
