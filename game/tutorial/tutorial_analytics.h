#pragma once

#include <string_view>

namespace gf {

class GameController;

// Sends a tutorial funnel event through the controller's analytics, when there are both.
void SendTutorialEvent(const GameController* controller, std::string_view eventId);

}  // namespace gf
