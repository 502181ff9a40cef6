#pragma once
// Waits for a condition while the event loop turns, then checks it with
// GoogleTest. (Qt's own QTRY_ macros report to Qt's test log only, so a
// GoogleTest run would pass whatever they found.)
#include <gtest/gtest.h>

#include <QTest>

constexpr int kEventuallyMs = 5000;

#define EXPECT_EVENTUALLY(condition) \
  EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, kEventuallyMs)) << #condition

#define ASSERT_EVENTUALLY(condition) \
  ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, kEventuallyMs)) << #condition

#define EXPECT_EVENTUALLY_EQ(actual, expected)                                   \
  do {                                                                           \
    (void)QTest::qWaitFor([&] { return (actual) == (expected); }, kEventuallyMs); \
    EXPECT_EQ(actual, expected);                                                 \
  } while (0)

#define ASSERT_EVENTUALLY_EQ(actual, expected)                                   \
  do {                                                                           \
    (void)QTest::qWaitFor([&] { return (actual) == (expected); }, kEventuallyMs); \
    ASSERT_EQ(actual, expected);                                                 \
  } while (0)
