#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace gf {

// A named milestone or action, its parts joined by colons: "RunsPlayed:0", "RewardedVideos:Complete:Frenzy".
struct DesignEvent {
  std::string eventId;
  bool operator==(const DesignEvent&) const = default;
};

enum class ResourceFlow { Source, Sink };

// A change of a currency balance: gained from a source or spent on a sink, of `amount` units, for the given item.
struct ResourceEvent {
  ResourceFlow flow = ResourceFlow::Source;
  std::string currency;
  float amount = 0;
  std::string itemType;
  std::string itemId;
  bool operator==(const ResourceEvent&) const = default;
};

using AnalyticsEvent = std::variant<DesignEvent, ResourceEvent>;

// The analytics-events service. Sending never fails as far as the game is concerned: a sink that cannot record
// logs it and drops the event.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void SendDesignEvent(std::string_view eventId) = 0;
  virtual void SendResourceEvent(const ResourceEvent& event) = 0;
};

// "source" or "sink", as the event files write it.
std::string_view ResourceFlowName(ResourceFlow flow);

// The event as one line of JSON without a line break: {"type":"design","eventId":"RunsPlayed:0"} or
// {"type":"resource","flow":"source","currency":"Gems","amount":25.0,"itemType":"GemVideoAd","itemId":"GemVideoAd"}.
std::string ToJsonLine(const AnalyticsEvent& event);

}  // namespace gf
