// Libraries opened on first need: a missing one is reported, not fatal, and a present one gives
// its functions.
#include "engine/core/LateLibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(LateLibrary, AMissingLibraryOrFunctionIsReportedAndYieldsNothing) {
    eng::LateLibrary missing({"libno-such-thing.so.9", "no-such-thing.dll"});
    double (*f)(double) = reinterpret_cast<double (*)(double)>(1);
    EXPECT_FALSE(missing.Find("cos", f));
    EXPECT_EQ(f, nullptr);
    EXPECT_FALSE(missing.Open());
    EXPECT_NE(missing.error().find("no-such-thing"), std::string::npos) << missing.error();
}

#if defined(__linux__)
TEST(LateLibrary, AFoundLibraryGivesItsFunctions) {
    // The maths library: on every Linux machine, loaded already, harmless to open again.
    eng::LateLibrary maths({"libno-such-thing.so.9", "libm.so.6"});
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(maths.Find("cos", cosine)) << maths.error();
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    int (*nothing)() = nullptr;
    EXPECT_FALSE(maths.Find("no_such_function_here", nothing));
    EXPECT_EQ(nothing, nullptr);
    EXPECT_TRUE(maths.Open());  // still open
}
#endif

}  // namespace
