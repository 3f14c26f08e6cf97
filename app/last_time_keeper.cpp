/*
 * Saves the borrowed clock's time on pause and quit; resuming or a null clock saves nothing.
 */
#include "app/last_time_keeper.h"

#include "engine/services/system_trusted_clock.h"

namespace gf {

void LastTimeKeeper::OnApplicationPause(bool paused) {
  if (paused && clock) clock->SaveLastTime();
}

void LastTimeKeeper::OnApplicationQuit() {
  if (clock) clock->SaveLastTime();
}

}  // namespace gf
