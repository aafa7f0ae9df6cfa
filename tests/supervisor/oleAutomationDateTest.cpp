/*
 * Checks that oleAutomationDate turns a local date and time into days counted from midnight on 30
 * December 1899, with the time of day as the fraction. Each result must be within a tenth of a
 * millisecond.
 */
#include "supervisor/instance/oleAutomationDate.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char* why;
    LocalDateTime when;
    double expected;
};

// One millisecond as a fraction of a day: 1 / (24 × 3600 × 1000).
constexpr double millisecond = 1.0 / 86'400'000;

// For example, 1 March 1900 is 2 + 31 + 28 = 61 days on. Before the epoch the whole days are
// negative and the time adds to their size, so 29 December at 06:00 is -1 - 0.25 = -1.25.
const DateCase dateCases[] = {
    {"the epoch", {1899, 12, 30, 0, 0, 0, 0}, 0.0},
    {"noon of the epoch", {1899, 12, 30, 12, 0, 0, 0}, 0.5},
    {"the next day", {1899, 12, 31, 0, 0, 0, 0}, 1.0},
    {"1900 was no leap year", {1900, 3, 1, 0, 0, 0, 0}, 61.0},
    {"2000 was one", {2000, 3, 1, 0, 0, 0, 0}, 36586.0},
    {"a time of day to the millisecond", {2026, 12, 17, 18, 30, 15, 250},
     46373.0 + (18 * 3600 + 30 * 60 + 15.25) / 86'400},
    {"one millisecond", {1899, 12, 30, 0, 0, 0, 1}, millisecond},
    {"the last millisecond of a day", {2026, 1, 1, 23, 59, 59, 999}, 46023.0 + 1 - millisecond},
    {"before the epoch the days count down, the time still up", {1899, 12, 29, 6, 0, 0, 0}, -1.25},
    {"midnight before the epoch", {1899, 12, 28, 0, 0, 0, 0}, -2.0},
};

TEST(OleAutomationDate, CountsDaysFrom30December1899WithTheTimeAsFraction)
{
    for (const DateCase& c : dateCases)
        EXPECT_NEAR(oleAutomationDate(c.when), c.expected, millisecond / 10) << c.why;
}

} // namespace
