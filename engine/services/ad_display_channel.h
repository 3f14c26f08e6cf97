#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ad_network.h"

namespace gf {

// Carries an ad network's display states to its listener in the frames they are due, in the order they were
// reported, so that nothing reaches the game from inside the call that caused it.
class AdDisplayChannel {
 public:
  void SetListener(AdNetwork::DisplayListener listener) { listener_ = std::move(listener); }

  // Queues a state for the first delivery at or after dueFrame; then runs after the state was delivered
  // (a show's completion), even when no listener is set.
  void Report(std::string_view state, int64_t dueFrame, std::function<void()> then = {});

  // Delivers every state due by this frame. States reported while delivering wait for their own due frame,
  // so a listener that fetches or shows again is answered in a later delivery.
  void Deliver(int64_t frame);

  size_t PendingCount() const { return pending_.size(); }

 private:
  struct Entry {
    std::string state;
    int64_t dueFrame;
    std::function<void()> then;
  };
  AdNetwork::DisplayListener listener_;
  std::vector<Entry> pending_;
};

}  // namespace gf
