// Entry of every test program, native and Windows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

bool onlyLists(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Text mode would turn every "\n" into CR LF, and CMake's test discovery
    // keeps the CR in each case name: every filter would then match nothing.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (result == 0 && !onlyLists(argc, argv) &&
        testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fputs("No test ran: the filter matched no case.\n", stderr);
        return 1;
    }
    return result;
}
