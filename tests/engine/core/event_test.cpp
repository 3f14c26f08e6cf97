/*
 * Exercises event subscriptions: a listener stays subscribed until its Connection is disconnected
 * or destroyed, and the listener list may change in the middle of a raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/event.h"

namespace gf {
namespace {

TEST(Event, ListenersRunInOrderAndConnectionsUnsubscribeOnDestruction) {
  Event<int> event;
  std::vector<int> seen;
  Connection first = event.Subscribe([&](int v) { seen.push_back(v); });
  {
    Connection second = event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Invoke(1);
  }
  event.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
}

TEST(Event, UnsubscribingAndSubscribingWhileRaisingIsSafe) {
  Event<> event;
  std::vector<std::string> seen;
  // The connections live outside the listener because it reaches them by reference while the event
  // is being raised.
  Connection later;
  Connection self;
  Connection added;
  self = event.Subscribe([&] {
    seen.push_back("self");
    self.Disconnect();   // removes itself mid-raise
    later.Disconnect();  // removes a listener not yet called
    added = event.Subscribe([&] { seen.push_back("added"); });
  });
  later = event.Subscribe([&] { seen.push_back("later"); });
  event.Invoke();
  EXPECT_EQ(seen, std::vector<std::string>{"self"}) << "removed listeners are skipped, new ones wait";
  event.Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"self", "added"}));
}

TEST(Event, RemoveAllListenersDuringARaiseAndEventDyingBeforeItsConnections) {
  auto event = std::make_unique<Event<>>();
  int calls = 0;
  Connection a = event->Subscribe([&] {
    ++calls;
    // The second listener has not been reached yet, so this drops it from the raise in progress.
    // The second Invoke then finds nobody, which leaves calls at 1.
    event->RemoveAllListeners();
  });
  Connection b = event->Subscribe([&] { ++calls; });
  event->Invoke();
  event->Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event->ListenerCount(), 0u);
  Connection c = event->Subscribe([] {});
  // The connection outlives its event here and has to notice that by itself.
  event.reset();
  EXPECT_FALSE(c.Connected());
  c.Disconnect();  // must not touch the dead event
}

}  // namespace
}  // namespace gf
