#pragma once

#include <vector>

#include "engine/services/analytics.h"

namespace gf {

// Sends every event to each of its sinks in turn: the run's events go both to the save folder's file and to the
// recorder the report lists them from.
class AnalyticsFanOut final : public Analytics {
 public:
  // Borrowed; the sink must outlive this.
  void Add(Analytics& sink) { sinks_.push_back(&sink); }

  void SendDesignEvent(std::string_view eventId) override;
  void SendResourceEvent(const ResourceEvent& event) override;

 private:
  std::vector<Analytics*> sinks_;
};

}  // namespace gf
