#pragma once

// QTest's QTRY_ macros report a time-out to QTest's own result log and then return from the
// function: under GoogleTest the test goes on to pass. Including this header (after or instead of
// <QTest>) gives the same macros with the same waiting, failing the GoogleTest test on a time-out.
// The default wait is longer than QTest's five seconds: a loaded machine under the sanitizers is
// slow, and only a failure waits it out.

#include <QTest>
#include <gtest/gtest.h>

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                  \
    ASSERT_TRUE(QTest::qWaitFor([&]() { return static_cast<bool>(expr); }, (timeout)))          \
        << "timed out waiting for: " #expr
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 15000)
#define QTRY_COMPARE_WITH_TIMEOUT(expr, expected, timeout)                                       \
    do {                                                                                         \
        (void)QTest::qWaitFor([&]() { return (expr) == (expected); }, (timeout));                \
        ASSERT_TRUE((expr) == (expected)) << "timed out waiting for: " #expr " == " #expected;  \
    } while (false)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 15000)
