/*
 * Turns a local calendar date-time into an OLE Automation day count, with chrono's civil calendar
 * giving the whole days.
 */
#include "oleAutomationDate.h"

#include <chrono>

double oleAutomationDate(const LocalDateTime& when)
{
    using namespace std::chrono;
    constexpr sys_days epoch = year{1899} / December / 30;
    const sys_days date = year{when.year} / month{when.month} / day{when.day};
    const double days = static_cast<double>((date - epoch).count());
    constexpr double millisecondsPerDay = 24.0 * 60 * 60 * 1000;
    const double timeOfDay =
        (((when.hour * 60.0 + when.minute) * 60.0 + when.second) * 1000.0 + when.millisecond) / millisecondsPerDay;
    // Day zero takes the adding branch: 30 Dec 1899 18:00 gives 0.75, 1 Jan 1900 12:00 gives 2.5.
    return days >= 0 ? days + timeOfDay : days - timeOfDay;
}
