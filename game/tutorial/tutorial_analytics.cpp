/*
 * Passes tutorial event ids on to the analytics service, and drops them silently when there is no
 * controller or no service.
 */
#include "game/tutorial/tutorial_analytics.h"

#include "engine/services/analytics.h"
#include "game/core/game_controller.h"

namespace gf {

void SendTutorialEvent(const GameController* controller, std::string_view eventId) {
  if (controller && controller->services.analytics) controller->services.analytics->SendDesignEvent(eventId);
}

}  // namespace gf
