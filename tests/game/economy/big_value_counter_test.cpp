/*
 * Checks how a counter turns a new value into events: a general change first, then up or down. A
 * fixture writes each event with its formatted value into a journal, so one comparison covers the
 * kind, the amount and the order. Setting, adding and subtracting all lead to one virtual step
 * that receives the direction, and a subclass records what reaches it. The last test lets a
 * listener change the counter while its events are still being raised.
 */
#include "game/economy/big_value_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace gf {
namespace {

// A counter on a scene object with a journal of every event it raises, in order.
class CounterFixture : public ::testing::Test {
 protected:
  // The scene is declared above the counter, so it exists when the reference is bound. The
  // subscriptions wait for the constructor body, when the journal they write to has been built.
  CounterFixture() : counter(scene.CreateObject("score").AddComponent<BigValueCounter>()) {
    connections.push_back(counter.onValueChanged.Subscribe([this](const BigValue& v) { Note("changed", v); }));
    connections.push_back(counter.onValueUp.Subscribe([this](const BigValue& v) { Note("up", v); }));
    connections.push_back(counter.onValueDown.Subscribe([this](const BigValue& v) { Note("down", v); }));
  }
  void Note(const char* event, const BigValue& value) {
    journal.push_back(std::string(event) + " " + value.ValueString(NumberCulture::English()));
  }

  Scene scene;
  BigValueCounter& counter;
  std::vector<Connection> connections;
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(CounterFixture, StartsAtZeroAndRaisesTwoEventsPerChange) {
  EXPECT_EQ(counter.LastValue(), BigValue(0));
  EXPECT_TRUE(counter.SetValue(BigValue(1500)));
  EXPECT_EQ(journal, (Journal{"changed 1.50K", "up 1.50K"}));
  journal.clear();
  EXPECT_TRUE(counter.SetValue(BigValue(20)));
  EXPECT_EQ(journal, (Journal{"changed 20", "down 20"}));
  const BigValue& read = counter;
  EXPECT_EQ(read, BigValue(20)) << "the counter reads as its value";
}

TEST_F(CounterFixture, SettingTheSameValueRaisesNothing) {
  counter.SetValue(BigValue(7));
  journal.clear();
  EXPECT_FALSE(counter.SetValue(BigValue(7)));
  EXPECT_FALSE(counter.HandleValue(BigValue(7)));
  EXPECT_TRUE(journal.empty());
  // Equal as a number but not as fields is a change (down: it does not compare above).
  counter.SetValue(BigValue::FromFields(5, 3));
  journal.clear();
  // In scientific form 5000 becomes 5 at exponent 3, which ties with the old value, so it is not
  // higher and counts as down. The exact field comparison still sees a change, hence two events.
  EXPECT_TRUE(counter.SetValue(BigValue::FromFields(5000, 0)));
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(CounterFixture, AddAndSubtractTakeTheirDirectionFromTheSign) {
  struct Step {
    bool add;
    double amount;
    Journal expected;
  };
  // The steps share one counter, so the expected texts follow the running balance: 0, 250, 200,
  // 200, -100, 2000. Adding -50 is a fall and subtracting -2100 is a rise, while a zero amount
  // raises nothing.
  const Step steps[] = {
      {true, 0, {}},
      {true, 250, {"changed 250", "up 250"}},
      {true, -50, {"changed 200", "down 200"}},
      {false, 0, {}},
      {false, 300, {"changed -100", "down -100"}},  // the counter never refuses: balances may go negative
      {false, -2100, {"changed 2.00K", "up 2.00K"}},
  };
  for (const Step& step : steps) {
    journal.clear();
    if (step.add)
      counter.Add(BigValue(step.amount));
    else
      counter.Subtract(BigValue(step.amount));
    EXPECT_EQ(journal, step.expected) << (step.add ? "Add " : "Subtract ") << step.amount;
  }
}

// Presentation subclasses take over the change through the virtual step.
class RecordingCounter : public BigValueCounter {
 public:
  std::vector<bool> directions;

 protected:
  bool DoHandleValue(const BigValue& value, bool higher) override {
    // The direction is noted before the base step runs, and the base result is passed on so that
    // the counter still takes the value.
    directions.push_back(higher);
    return BigValueCounter::DoHandleValue(value, higher);
  }
};

TEST(BigValueCounter, EveryChangePassesThroughTheVirtualStep) {
  Scene scene;
  auto& counter = scene.CreateObject("animated").AddComponent<RecordingCounter>();
  counter.SetValue(BigValue(10));
  counter.Add(BigValue(5));
  counter.Subtract(BigValue(20));
  counter.Subtract(BigValue(0));
  // The balance goes 10, 15, -5, which gives up, up, down. Subtracting zero is no change and does
  // not reach the virtual step, so there is no fourth entry.
  EXPECT_EQ(counter.directions, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(counter.LastValue(), BigValue(-5));
}

TEST_F(CounterFixture, ListenersMaySetTheCounterAgain) {
  // A listener that clamps the balance at zero: the second change runs inside the first one's events.
  connections.push_back(counter.onValueDown.Subscribe([this](const BigValue& v) {
    // The guard also ends the recursion: going from -3 to 0 is a rise, so the nested call raises
    // up and does not enter this down listener again.
    if (v < BigValue(0)) counter.SetValue(BigValue(0));
  }));
  counter.SetValue(BigValue(5));
  journal.clear();
  counter.Subtract(BigValue(8));
  EXPECT_EQ(counter.LastValue(), BigValue(0));
  // The fixture's own down listener was subscribed earlier and notes -3 before the clamp runs,
  // which is why the nested pair comes last.
  EXPECT_EQ(journal, (Journal{"changed -3", "down -3", "changed 0", "up 0"}));
}

}  // namespace
}  // namespace gf
