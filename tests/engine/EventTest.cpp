/*
 * Checks what happens when listeners change an event while it is being raised: a removal counts at
 * once, an addition from the next raise on.
 */
#include <gtest/gtest.h>

#include "engine/Event.h"

namespace {

TEST(EventTest, ListenersRunInOrderAndRemovalTakesEffectDuringARaise) {
  engine::Event<int> event;
  event.Invoke(1);  // no listeners: nothing happens
  std::vector<std::string> calls;
  engine::ListenerId second = 0, added = 0;
  event.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    // second is still waiting for its turn in this raise, so removing it here must keep "second 2"
    // out of the list.
    event.Remove(second);
    added = event.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
  });
  second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
  event.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "third 2"}));
  calls.clear();
  event.Clear();
  EXPECT_FALSE(event.HasListeners());
  event.Invoke(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_NE(added, 0u);
}

TEST(EventTest, AListenerAddedWhileRaisingWaitsForTheNextRaise) {
  engine::Event<> event;
  int late = 0;
  bool once = false;
  event.Add([&] {
    // Guarded by once, so the second raise finds exactly one late listener.
    if (!once) event.Add([&] { ++late; });
    once = true;
  });
  event.Invoke();
  EXPECT_EQ(late, 0);
  event.Invoke();
  EXPECT_EQ(late, 1);
}

}  // namespace
