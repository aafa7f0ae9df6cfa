// A program's Windows resources, read back from the test program that carries
// the same ones: the application icon, the version information and the
// manifest's effects.
#include "ExpectedResources.h"

#include "supervisor/scene/DibFormat.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cwctype>
#include <string>
#include <vector>

namespace {

constexpr int applicationIcon = 1;

struct Pixel {
    std::uint8_t blue, green, red, alpha;
};

// An icon's colour picture, top row first, read through GDI as any program
// showing it would.
std::vector<Pixel> iconPixels(HICON icon, int side)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return {};
    std::vector<Pixel> pixels(static_cast<std::size_t>(side) * side);
    BITMAPINFO format = topDown32BitFormat(side, side);
    const HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, info.hbmColor, 0, side, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return rows == side ? pixels : std::vector<Pixel>{};
}

TEST(Resources, TheApplicationIconIsTheMarkOnATransparentGroundAtEverySize)
{
    for (const int side : {16, 24, 32, 48, 256}) {
        SCOPED_TRACE(testing::Message() << side << " pixels");
        const auto icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(applicationIcon), IMAGE_ICON, side, side, 0));
        ASSERT_NE(icon, nullptr);
        const std::vector<Pixel> pixels = iconPixels(icon, side);
        DestroyIcon(icon);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(side) * side);
        const auto at = [&](double x, double y) {
            return pixels[static_cast<std::size_t>(y * side) * side + static_cast<std::size_t>(x * side)];
        };

        EXPECT_EQ(at(0, 0).alpha, 0) << "the corners are transparent";
        EXPECT_EQ(at(0.97, 0.97).alpha, 0);
        const Pixel disc = at(0.5, 0.86); // below the letter, inside the rim
        EXPECT_EQ(disc.alpha, 255);
        EXPECT_GT(disc.blue, disc.red + 40) << "the disc is blue";
        const Pixel stem = at(0.37, 0.5);
        EXPECT_EQ(stem.alpha, 255);
        EXPECT_GT(stem.red, 200) << "the letter is white";
    }
    // As the tray icon loads it.
    const HICON shared = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(applicationIcon));
    EXPECT_NE(shared, nullptr);
}

std::wstring versionString(const std::vector<unsigned char>& block, const wchar_t* name)
{
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0)
        return L"(missing)";
    return static_cast<const wchar_t*>(value);
}

TEST(Resources, TheVersionInformationNamesTheProgramAndItsVersion)
{
    wchar_t path[MAX_PATH] = {};
    ASSERT_NE(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    ASSERT_NE(size, 0u);
    std::vector<unsigned char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(PELLORIN_VERSION_MAJOR << 16 | PELLORIN_VERSION_MINOR));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(PELLORIN_VERSION_PATCH << 16));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    const std::wstring version = std::to_wstring(PELLORIN_VERSION_MAJOR) + L"." +
                                 std::to_wstring(PELLORIN_VERSION_MINOR) + L"." +
                                 std::to_wstring(PELLORIN_VERSION_PATCH) + L".0";
    EXPECT_EQ(versionString(block, L"FileVersion"), version);
    EXPECT_EQ(versionString(block, L"ProductVersion"), version);
    EXPECT_EQ(versionString(block, L"ProductName"), L"Quillmere Pellorin");
    EXPECT_EQ(versionString(block, L"FileDescription"), expectedResources.fileDescription);
    EXPECT_EQ(versionString(block, L"InternalName"), expectedResources.internalName);
    EXPECT_EQ(versionString(block, L"OriginalFilename"), expectedResources.originalFilename);
}

TEST(Resources, TheManifestAsksForTheUsersOwnRightsCommonControls6AndDpiAwareness)
{
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(found, nullptr);
    const auto* text = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    const std::string manifest(text, SizeofResource(nullptr, found));
    EXPECT_NE(manifest.find(R"(level="asInvoker")"), std::string::npos);

    // Windows read the rest of it: this process is DPI aware and has the
    // version 6 common controls.
    EXPECT_TRUE(IsProcessDPIAware());
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&classes));
    // The common controls this program is bound to, not whichever copy of
    // comctl32.dll happens to be loaded too.
    HMODULE commonControls = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(&InitCommonControlsEx)),
                                   &commonControls));
    // Version 6 lives in the side-by-side store under its assembly's name;
    // without the manifest the older copy in the system folder is bound.
    wchar_t file[MAX_PATH] = {};
    ASSERT_NE(GetModuleFileNameW(commonControls, file, MAX_PATH), 0u);
    std::wstring path(file);
    for (wchar_t& c : path)
        c = static_cast<wchar_t>(towlower(c));
    EXPECT_NE(path.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6."), std::wstring::npos)
        << "bound to " << testing::PrintToString(path);
}

} // namespace
