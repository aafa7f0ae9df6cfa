/*
 * Checks that an Exception keeps the class name and message it was given, along with the address
 * where it was raised.
 */
#include "common/Exception.h"

#include <gtest/gtest.h>

namespace {

// noinline keeps the throw inside this function's own code, which the 512-byte window below relies
// on.
[[gnu::noinline]] void raiseHere() { throw Exception(u"ETest", u"raised"); }

TEST(Exception, CarriesItsClassNameMessageAndTheAddressOfTheRaise)
{
    try {
        raiseHere();
        FAIL() << "nothing raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.ClassName(), u"ETest");
        EXPECT_EQ(e.Message(), u"raised");
        // The raise lies inside raiseHere, after its first instruction.
        const auto at = reinterpret_cast<std::uintptr_t>(e.Address());
        const auto start = reinterpret_cast<std::uintptr_t>(&raiseHere);
        EXPECT_GT(at, start);
        EXPECT_LT(at, start + 512);
    }
}

} // namespace
