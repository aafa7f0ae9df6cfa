#include "SceneFont.h"

#include "supervisor/runtime/UniqueHandle.h"

#include <array>

namespace {

constexpr wchar_t sceneFace[] = L"Tahoma";

// The face that Windows' own font mapper puts in Tahoma's place; GDI+ does not
// substitute faces itself.
std::array<wchar_t, LF_FACESIZE> substituteFace()
{
    std::array<wchar_t, LF_FACESIZE> name{};
    LOGFONTW wanted{};
    wanted.lfHeight = -11;
    wanted.lfCharSet = DEFAULT_CHARSET;
    wanted.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lstrcpynW(wanted.lfFaceName, sceneFace, LF_FACESIZE);
    const UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    const UniqueGdiObject<HFONT> font(CreateFontIndirectW(&wanted));
    if (font && dc) {
        const HGDIOBJ previous = SelectObject(dc.get(), font.get());
        GetTextFaceW(dc.get(), LF_FACESIZE, name.data());
        SelectObject(dc.get(), previous);
    }
    return name;
}

} // namespace

std::unique_ptr<Gdiplus::Font> makeSceneFont(float pixels, INT style)
{
    // A font keeps its own copy of its family, so the family may go.
    const auto fontOf = [&](const wchar_t* face) -> std::unique_ptr<Gdiplus::Font> {
        const Gdiplus::FontFamily family(face);
        if (family.GetLastStatus() != Gdiplus::Ok)
            return nullptr;
        return std::make_unique<Gdiplus::Font>(&family, pixels, style, Gdiplus::UnitPixel);
    };
    if (auto font = fontOf(sceneFace))
        return font;
    if (auto font = fontOf(substituteFace().data()))
        return font;
    return std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), pixels, style,
                                           Gdiplus::UnitPixel);
}
