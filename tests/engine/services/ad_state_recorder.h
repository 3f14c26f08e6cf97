#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/services/ad_network.h"

namespace gf::test {

// Listens to an ad network and writes down every display state with the frame it arrived in.
struct AdStateRecorder {
  struct Entry {
    int64_t frame;
    std::string state;
    std::string tag;
  };
  explicit AdStateRecorder(const Scene& scene) : scene(scene) {}

  const Scene& scene;
  std::vector<Entry> entries;

  AdNetwork::DisplayListener Listener() {
    return [this](std::string_view state, std::string_view tag) {
      entries.push_back({scene.Time().frameCount, std::string(state), std::string(tag)});
    };
  }
  std::vector<std::string> States() const {
    std::vector<std::string> states;
    for (const auto& entry : entries) states.push_back(entry.state);
    return states;
  }
  // The states that arrived since the last call.
  std::vector<std::string> TakeStates() {
    std::vector<std::string> states = States();
    entries.clear();
    return states;
  }
};

}  // namespace gf::test
