#pragma once

#include <basetsd.h>

// GDI+ for the whole process: started when this object is made, shut down
// when it goes. Make one in the program's entry before any window is created,
// and keep it until every window and every GDI+ object is gone.
class GdiplusSession {
public:
    // Raises Exception when GDI+ cannot be started.
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    ULONG_PTR token_ = 0;
};
