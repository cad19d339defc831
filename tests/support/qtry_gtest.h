#pragma once

// QTest's QTRY_* macros report a failure to QTest's own log and return, which
// GoogleTest never sees. Every test gets these versions instead, which fail
// the test the usual way. Force-included before any test source.
#include <QTest>
#include <gtest/gtest.h>

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                          \
    ASSERT_TRUE(QTest::qWaitFor([&]() { return bool(expr); }, timeout)) << "timed out waiting for " #expr
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5000)
#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                                             \
    do {                                                                                                 \
        (void)QTest::qWaitFor([&]() { return (actual) == (expected); }, timeout);                            \
        ASSERT_EQ(actual, expected);                                                                     \
    } while (false)
#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
