#pragma once
// Waits for a condition while the event loop turns, then checks it with
// GoogleTest. (Qt's own QTRY_ macros report to Qt's test log only, so a
// GoogleTest run would pass whatever they found.)
#include <gtest/gtest.h>

#include "tests/support/wait.h"

namespace lunesk {

// One turn of the event loop, deferred deletions included, and a short
// pause: the step Eventually takes between checks in a GUI test.
void TurnEventLoop();

#define EXPECT_EVENTUALLY(condition) \
  EXPECT_TRUE(Eventually([&] { return static_cast<bool>(condition); }, kPatience, TurnEventLoop)) << #condition

#define ASSERT_EVENTUALLY(condition) \
  ASSERT_TRUE(Eventually([&] { return static_cast<bool>(condition); }, kPatience, TurnEventLoop)) << #condition

#define EXPECT_EVENTUALLY_EQ(actual, expected)                                          \
  do {                                                                                  \
    (void)Eventually([&] { return (actual) == (expected); }, kPatience, TurnEventLoop); \
    EXPECT_EQ(actual, expected);                                                        \
  } while (0)

#define ASSERT_EVENTUALLY_EQ(actual, expected)                                          \
  do {                                                                                  \
    (void)Eventually([&] { return (actual) == (expected); }, kPatience, TurnEventLoop); \
    ASSERT_EQ(actual, expected);                                                        \
  } while (0)

}  // namespace lunesk
