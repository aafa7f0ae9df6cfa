// Ends at once with the exit code its one argument gives (2 without one), so
// that the Wine runner's tests can see a program's exit code come through.
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    return argc == 2 ? static_cast<int>(std::wcstol(argv[1], nullptr, 10)) : 2;
}
