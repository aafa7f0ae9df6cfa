#pragma once

// Date-times in the OLE Automation form: days since 30 December 1899 00:00,
// the fraction giving the time of day. The show request carries one.

struct LocalDateTime {
    int year;
    unsigned month; // 1 to 12
    unsigned day;   // 1 to 31
    unsigned hour;
    unsigned minute;
    unsigned second;
    unsigned millisecond;
};

// Before 30 December 1899 the form counts the days down from zero while the
// time of day still counts up: 29 December 1899 06:00 is -1.25, not -0.75.
double oleAutomationDate(const LocalDateTime& when);

#ifdef _WIN32
// The local date and time now, to the millisecond.
double currentOleAutomationDate();
#endif
