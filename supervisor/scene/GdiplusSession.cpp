/*
 * Starts GDI+ when constructed and shuts it down on destruction, using the token that the start
 * returned.
 */
#include "GdiplusSession.h"

#include "GdiplusApi.h"

#include "common/Exception.h"

#include <string>

GdiplusSession::GdiplusSession()
{
    const Gdiplus::GdiplusStartupInput input;
    const Gdiplus::Status status = Gdiplus::GdiplusStartup(&token_, &input, nullptr);
    if (status != Gdiplus::Ok) {
        const std::string code = std::to_string(static_cast<int>(status));
        // Throwing from the constructor means the destructor never runs, so a failed start is
        // never followed by GdiplusShutdown.
        throw Exception(u"Exception", u"GDI+ could not be started (status " +
                                          std::u16string(code.begin(), code.end()) + u").");
    }
}

GdiplusSession::~GdiplusSession()
{
    Gdiplus::GdiplusShutdown(token_);
}
